/*
 * Runs the word drill: opened() builds the range caption and fetches the first word, and moveOn()
 * fetches the next one each time the base window reports a finished word. Both hand the word to
 * showWord(), which puts up the meaning, speaks the word if wanted and starts the typing. The
 * position and the count live in Settings.EngWord, which showCount() and closing() read directly.
 */
#include "english/frmengword.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include "core/apppaths.h"
#include "core/inputbox.h"
#include "core/settings.h"
#include "services/speech.h"
#include "shell/mainwindow_access.h"


frmEngWord::frmEngWord(QWidget* parent)
    : KeyDrillWindow(parent, QStringLiteral("frmEngWord"), KeyboardKind::Main),
      m_list(Settings.EngWord.CurWord, Settings.EngWord.WordNums) {
    setObjectName(QStringLiteral("frmEngWord"));
    setWindowTitle(QStringLiteral("英文单词练习"));
    Text1->setGeometry(21, 9, 210, 24);
    text2->setGeometry(20, 46, 252, 24);
    // Read-only and without focus, so that typing stays in text2.
    Text3 = new InputBox(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setMultiLine(false);
    Text3->setFrameShape(QFrame::NoFrame);
    Text3->setReadOnly(true);
    Text3->setFocusPolicy(Qt::NoFocus);
    Text3->setBoxFont(chineseFont(15));
    Text3->setGeometry(343, 27, 236, 24);
    // Labels sized to their text.
    Label1->move(89, 345);
    Label2->move(88, 322);
    Label3->move(542, 322);
}

frmEngWord::~frmEngWord() = default;

int frmEngWord::cursorTip() const { return Settings.EngWord.CursorTip; }

static void setSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    // The labels are only moved, never given a size, so a longer text would be cut off without
    // this.
    label->adjustSize();
}

// Replaces the base version, which sets the text without resizing the label.
void frmEngWord::clockTick() { setSizedText(Label2, elapsedText()); }

void frmEngWord::showCount() { setSizedText(Label3, QString::number(Settings.EngWord.WordNums)); }

void frmEngWord::showWord(const WordItem& item) {
    Text3->setText(item.meaning);
    if (Settings.EngWord.Speech != 0 && !item.word.isEmpty())
        Speak(item.word, kSpeechRate);
    showPracticeText(item.word);
}

void frmEngWord::opened() {
    QPointer<frmEngWord> self(this);
    useEnglishLayout();
    startMusic();
    const SettingsRecord& s = Settings;
    // For the range a to c the caption is the library name followed by "（从a到c）".
    setSizedText(Label1, WordLibraryName(s.EngWord.Lesson) + QStringLiteral("（从") + s.EngWord.StartChar +
                             QStringLiteral("到") + s.EngWord.EndChar + QStringLiteral("）"));
    showCount();
    setSizedText(Label2, QString());
    // Only the file name is kept, so "x\y.txt" is opened as "english/word/y.txt".
    const QString file = QFileInfo(QString(s.EngWord.Lesson).replace(u'\\', u'/')).fileName();
    const QString name = QStringLiteral("english/word/") + file;
    const WordItem first = m_list.OpenWordList(ProgramFile(name), name, s.EngWord.StartChar, s.EngWord.EndChar,
                                               s.EngWord.ContinueLast != 0);
    // False means the window was destroyed while a message was up, so nothing of it may be used
    // afterwards.
    if (!showNotices(first.notices))
        return;
    showWord(first);
    // Comes last, so the clock does not run while messages are being read.
    finishOpening();
}

void frmEngWord::moveOn() {
    if (!m_list.hasFile())
        return;  // no library: the user has been told on opening
    const WordItem next = m_list.NextWord();
    // Must follow NextWord() to show the count as it stands after the move, including when the
    // list is over.
    showCount();
    if (!showNotices(next.notices))
        return;
    if (next.over || next.word.isEmpty()) {
        CloseWindow(this);
        return;
    }
    showWord(next);
}

void frmEngWord::closing() {
    // With continuing off, the stored position and count are left as they were.
    if (Settings.EngWord.ContinueLast != 0) {
        WriteSetting(QStringLiteral("EngWord"), QStringLiteral("CurWord"), qint64(Settings.EngWord.CurWord));
        WriteSetting(QStringLiteral("EngWord"), QStringLiteral("WordNums"), qint64(Settings.EngWord.WordNums));
    }
    m_list.close();
}
