/*
 * Lays out the shared article window and carries a lesson through it: LoadLesson fills the
 * reference box, highlightAt and showProgress follow the typing, and endOfLessonChoice decides
 * what comes next. The loaded lesson is the state they share, and its ok flag or its length
 * decides whether highlighting, progress and saving do anything. Changes the window makes to the
 * input box itself run under a SelfEdit guard, so that they can be told from the user's typing.
 * Lesson positions count from 1, positions in the boxes from 0.
 */
#include "articles/articlewindow.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPaintEvent>
#include <cmath>

#include "core/inputbox.h"
#include "core/settings.h"
#include "core/typingfigures.h"
#include "services/picturelib.h"
#include "shell/mainwindow_access.h"
#include "shell/statuswidgets.h"
#include "shell/typebox.h"

namespace {
// The status strip picture and the places on it (pixels from its top-left corner).
constexpr int kStripWidth = 635;
constexpr int kStripHeight = 44;
constexpr int kLabelTop = 12;
const QRect kCaptionPlace(10, kLabelTop, 74, 20);
const QRect kTipPlace(92, kLabelTop, 76, 20);
const QRect kAccuracyPlace(238, kLabelTop, 66, 20);
const QRect kBarPlace(356, 16, ArticleWindow::kBarLength, 12);
const QRect kTimePlace(574, kLabelTop, 54, 20);
constexpr int kMargin = 10;

const QColor kBackground(0xFF, 0xF7, 0xE8);
const QColor kBarColour(192, 192, 255);
const QColor kProblemColour(0x9E, 0x2A, 0x20);
} // namespace

ArticleWindow::ArticleWindow(ArticleLanguage language, QWidget* parent)
    : PracticeWindow(parent), m_language(language) {
    m_strip = FormPicture(QStringLiteral("articlestrip"));

    const QFont boxFont = language == ArticleLanguage::Chinese ? chineseFont(18) : englishFont(16);

    Text1 = new InputBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setBackgroundColor(QColor(0xFF, 0xFD, 0xF6));
    Text1->setBoxFont(boxFont);

    Text2 = new InputBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("用户输入区，行末回车换行"));
    Text2->setBoxFont(boxFont);
    // Focus given to the window lands in the input box; the reference box takes none, so typing
    // has one target.
    setFocusProxy(Text2);

    Label1 = MakeStatusLabel(this, 0, 0, kCaptionPlace.width());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label4 = MakeStatusLabel(this, 0, 0, kTipPlace.width());
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label5 = MakeStatusLabel(this, 0, 0, kAccuracyPlace.width());
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    QPalette barPalette = Shape1->palette();
    barPalette.setColor(QPalette::Window, kBarColour);
    Shape1->setPalette(barPalette);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Created after Shape1, this label is stacked above it, which keeps the progress text readable
    // over the filled part of the bar.
    Label3 = MakeStatusLabel(this, 0, 0, kBarPlace.width());
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label2 = MakeStatusLabel(this, 0, 0, kTimePlace.width());
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);

    setMinimumSize(kStripWidth, 300);
    resize(635, 400);
    showProgress(0);
}

// --- layout and picture -----------------------------------------------------------------

void ArticleWindow::layoutControls() {
    const int w = width(), h = height();
    const int stripTop = h - kStripHeight - 4;
    // At a height of 400 the strip starts at 352 and the boxes share 332 pixels: the reference box
    // gets 192, the gap 8 and the input box 132, ending at 342.
    const int boxesHeight = stripTop - 2 * kMargin;
    const int referenceHeight = boxesHeight * 58 / 100;
    Text1->setGeometry(kMargin, kMargin, w - 2 * kMargin, referenceHeight);
    Text2->setGeometry(kMargin, kMargin + referenceHeight + 8, w - 2 * kMargin, boxesHeight - referenceHeight - 8);

    // paintEvent works out the same corner for the picture; change both together or the labels
    // slide off their places.
    const QPoint strip((w - kStripWidth) / 2, stripTop);
    Label1->move(strip + kCaptionPlace.topLeft());
    Label4->move(strip + kTipPlace.topLeft());
    Label5->move(strip + kAccuracyPlace.topLeft());
    Shape1->move(strip + kBarPlace.topLeft());
    // Only the height is set here: the width is the progress itself and belongs to showProgress.
    Shape1->resize(Shape1->width(), kBarPlace.height());
    Label3->setGeometry(QRect(strip + QPoint(kBarPlace.left(), kLabelTop), QSize(kBarPlace.width(), 20)));
    Label2->move(strip + kTimePlace.topLeft());
}

void ArticleWindow::resizeEvent(QResizeEvent* e) {
    PracticeWindow::resizeEvent(e);
    layoutControls();
}

void ArticleWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), kBackground);
    if (!m_strip.isNull())
        p.drawPixmap((width() - kStripWidth) / 2, height() - kStripHeight - 4, m_strip);
}

// --- lessons ----------------------------------------------------------------------------

void ArticleWindow::LoadLesson() {
    const ArticleSettings s = settings();
    m_lesson = LoadLessonText(m_language, s.LessonType, s.Lesson);
    // The guard lasts to the end of the function, so it covers both the new reference text and the
    // clearing of the input box.
    const SelfEdit edit(m_selfEdit);
    Text1->clearHighlight();
    if (m_lesson.ok) {
        // An earlier failed load may have left the box in the problem colour.
        Text1->setTextColor(Qt::black);
        Text1->setText(m_lesson.text);
    } else {
        Text1->setTextColor(kProblemColour);
        Text1->setText(m_lesson.problem);
        Text2->clear();
        Text2->setEnabled(false);
        showProgress(0);  // no lesson, no progress
    }
}

void ArticleWindow::NextLesson() {
    settings().Lesson = NextLessonNumber(settings().Lesson);
    LoadLesson();
}

void ArticleWindow::endOfLessonChoice() {
    BoxPicture = QStringLiteral("YRN");
    BoxResult = 7;
    // The window may be destroyed while the box is open; the pointer then turns null, and no
    // member may be touched after that.
    QPointer<ArticleWindow> self(this);
    const int answer = ShowTypeBox();
    if (!self)
        return;
    // 2 closes the window and 6 moves on to the next lesson; any other answer, 7 included, loads
    // the same lesson again.
    if (answer == 2) {
        CloseWindow(this);
        return;
    }
    if (answer == 6)
        NextLesson();
    else
        LoadLesson();
    // This runs even when the load above failed, so an override must cope with having no lesson.
    restartLesson();
}

void ArticleWindow::showCaption() { Label1->setText(LessonCaption(settings().Lesson)); }

QString ArticleWindow::highlightAt(int position) {
    const int length = HighlightLength(settings().CursorTip);
    // A position past the end, as after the last character, clears the highlight. With a length of
    // 2, position 5 covers indexes 4 and 5, while the lesson's last position returns one
    // character.
    if (!m_lesson.ok || length == 0 || position < 1 || position > m_lesson.length()) {
        Text1->clearHighlight();
        return QString();
    }
    Text1->setHighlight(position - 1, length);
    Text1->ensureVisible(position - 1);
    return m_lesson.text.mid(position - 1, length);
}

void ArticleWindow::showProgress(int done) {
    const int length = m_lesson.length();
    // An empty lesson leaves here, before the divisions by its length.
    if (length <= 0) {
        Label3->clear();
        Shape1->resize(0, kBarPlace.height());
        Shape1->hide();
        return;
    }
    Label3->setText(PercentText(double(done) / length * 100));
    // 50 of 400 characters give 26 of the 208 pixels. 1 of 1000 rounds to 0, and the bar is then
    // hidden rather than drawn without width.
    const int bar = int(std::lround(double(done) * kBarLength / length));
    Shape1->resize(qMax(0, bar), kBarPlace.height());
    Shape1->setVisible(bar > 0);
}

// isVisible is also false while the window itself is not shown, so the result is 0 then, whatever
// the progress.
int ArticleWindow::barLength() const { return Shape1->isVisible() ? Shape1->width() : 0; }

void ArticleWindow::clearInput() {
    const SelfEdit edit(m_selfEdit);
    Text2->clear();
}

void ArticleWindow::caretToEnd() {
    if (Text2->selLength() == 0 && Text2->selStart() == Text2->length())
        return;
    const SelfEdit edit(m_selfEdit);
    Text2->setSelStart(Text2->length());
}

void ArticleWindow::saveResume() {
    const ArticleSettings s = settings();
    if (s.ContinueLast == 0 || !m_lesson.ok)
        return;
    // The position means something only within its lesson, so the two keys are written together.
    WriteSetting(s.section, QStringLiteral("CurWord"), qint64(s.CurWord));
    WriteSetting(s.section, QStringLiteral("Lesson"), s.Lesson);
}
