/*
 * Runs a key-position drill from opening to closing. The constructor ties the lesson to one of two
 * pairs of progress fields in Settings, opened() puts up the first line, and moveOn() fetches a
 * further one whenever the base window reports Enter at the end of a line. closing() stores the
 * pair, if progress is to be kept, before the lesson is closed.
 */
#include "english/frmengchar.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include "core/apppaths.h"
#include "core/inputbox.h"
#include "core/settings.h"
#include "shell/mainwindow_access.h"


namespace {

// The lesson file named by a setting, always inside its folder of the program folder.
QString lessonName(const QString& folder, const QString& setting) {
    // Backslashes are turned first, because QFileInfo does not split at them on every platform.
    // "a\b\1.txt" becomes "a/b/1.txt" and leaves "1.txt".
    const QString file = QFileInfo(QString(setting).replace(u'\\', u'/')).fileName();
    return folder + QStringLiteral("/") + file;
}

} // namespace

bool frmEngChar::mainLesson() { return Settings.EngChar.Lesson == u"0.txt"; }

frmEngChar::frmEngChar(QWidget* parent) : frmEngChar(parent, QStringLiteral("frmEngChar")) {}

frmEngChar1::frmEngChar1(QWidget* parent) : frmEngChar(parent, QStringLiteral("frmEngChar1")) {
    // Has to follow the delegated constructor, which has already set the name "frmEngChar".
    setObjectName(QStringLiteral("frmEngChar1"));
}

// The base class is built before m_main exists, so the setting is asked again here. m_lesson
// dereferences both pointers and must stay declared after them.
frmEngChar::frmEngChar(QWidget* parent, const QString& background)
    : KeyDrillWindow(parent, background, mainLesson() ? KeyboardKind::Main : KeyboardKind::Keypad),
      m_main(mainLesson()),
      m_resumePos(mainLesson() ? &Settings.EngChar.CurWord : &Settings.EngChar.NumCurWord),
      m_score(mainLesson() ? &Settings.EngChar.WordNums : &Settings.EngChar.NumWordNums),
      m_lesson(*m_resumePos, *m_score, Settings.EngChar.ContinueLast != 0) {
    setObjectName(QStringLiteral("frmEngChar"));
    setWindowTitle(QStringLiteral("英文键位练习"));
    Text1->setGeometry(32, 14, 566, 24);
    text2->setGeometry(32, 37, 566, 24);
    Label1->setGeometry(89, 346, 480, 22);
    Label2->setGeometry(88, 322, 154, 22);
    Label3->setGeometry(533, 321, 72, 16);
}

frmEngChar::~frmEngChar() = default;

int frmEngChar::cursorTip() const { return Settings.EngChar.CursorTip; }

void frmEngChar::opened() {
    QPointer<frmEngChar> self(this);
    useEnglishLayout();
    startMusic();
    Label3->setText(QString::number(*m_score));
    const QString name = lessonName(QStringLiteral("english/character"), Settings.EngChar.Lesson);
    const KeyLine line = m_lesson.OpenKeyLesson(ProgramFile(name), name);
    // A message box runs its own event loop, in which the window can be destroyed; on false no
    // member may be touched.
    if (!showNotices(line.notices))
        return;
    Label1->setText(line.hint);
    showPracticeText(line.text);
    finishOpening();
}

void frmEngChar::moveOn() {
    if (!m_lesson.hasFile())
        return;  // no lesson file: the user has been told on opening
    const KeyLine line = m_lesson.NextKeyLine();
    // Refreshed before the end check, so the score is current even if the window closes next.
    Label3->setText(QString::number(*m_score));
    if (!showNotices(line.notices))
        return;
    // An empty text also ends the drill: with TypePos at 1 and length 0, Enter would count as
    // finishing it.
    if (line.over || line.text.isEmpty()) {
        CloseWindow(this);
        return;
    }
    Label1->setText(line.hint);
    showPracticeText(line.text);
}

void frmEngChar::closing() {
    if (Settings.EngChar.ContinueLast != 0) {
        // Uses the choice made at construction, so a lesson changed since then cannot send the
        // progress to the other pair.
        const bool main = m_main;
        WriteSetting(QStringLiteral("EngChar"), main ? QStringLiteral("CurWord") : QStringLiteral("NumCurWord"),
                     qint64(*m_resumePos));
        WriteSetting(QStringLiteral("EngChar"), main ? QStringLiteral("WordNums") : QStringLiteral("NumWordNums"),
                     qint64(*m_score));
    }
    m_lesson.close();
}
