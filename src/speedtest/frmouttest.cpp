/*
 * Runs one timed typing session at a time in a single large box and hands the time and character
 * count to the result window. buttonClicked leads to startTest, which waits for the ready prompt,
 * starts the clock and opens the box; onChange then keeps the count current until endTest stops
 * the clock and stores the result. m_running and m_ending decide which of these steps may run, and
 * m_selfEdit keeps the window's own edits out of the count.
 */
#include "speedtest/frmouttest.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

#include "services/picturelib.h"
#include "services/sound.h"
#include "core/inputbox.h"
#include "core/picturebox.h"
#include "shell/ready.h"
#include "speedtest/litbutton.h"
#include "speedtest/scoring.h"
#include "speedtest/testrst.h"
#include "shell/drawnbutton.h"
#include "shell/statuswidgets.h"


frmOutTest::frmOutTest(QWidget* parent) : PracticeWindow(parent) {
    setObjectName(QStringLiteral("frmOutTest"));
    setWindowTitle(QStringLiteral("外部对照测试"));
    setMouseTracking(true);

    const QPixmap background = FormPicture(QStringLiteral("frmOutTest"));
    if (!background.isNull()) {
        FormCanvas::ExtendBackground(this, background);
        FormCanvas::of(this)->drawPixmap(QPoint(0, 0), background);
    }
    resize(background.isNull() ? QSize(625, 370) : background.size());

    Text2 = new InputBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMultiLine(true);
    Text2->setFrameShape(QFrame::NoFrame);  // the background draws the frame
    Text2->setGeometry(97, 26, 508, 324);
    Text2->setToolTip(QStringLiteral("用户输入区"));
    Text2->setBoxFont(chineseFont(16));
    // The box stays disabled until startTest enables it, so nothing can be typed before the clock
    // runs.
    Text2->setEnabled(false);
    Text2->setTabMovesFocus(false);  // Tab never takes the focus out of the typing box
    connect(Text2, &InputBox::KeyPress, this, [this](KeyStroke& k) { onKeyPress(k); });
    connect(Text2, &InputBox::Change, this, [this] { onChange(); });

    Label2 = MakeStatusLabel(this, 14, 178, 78);
    Label3 = MakeStatusLabel(this, 14, 226, 78);

    // The start/end button holds its start picture and lights only under the pointer.
    m_button = MakeLitButton(this, kButtonSpot, QStringLiteral("start3"), QStringLiteral("开始测试"),
                             QStringLiteral("Picture2"));
    Picture2 = m_button->litPicture();
    connect(m_button, &DrawnButton::clicked, this, [this] {
        m_button->leave();
        buttonClicked();
    });
}

void frmOutTest::opened() {
    QPointer<frmOutTest> self(this);
    if (useWubiInputMethod()) {
        Label2->clear();
        Label3->clear();
        Text2->setEnabled(false);
        return;
    }
    if (!self)
        return;
    // Cleared before closing, so startTest refuses to run from here on.
    m_usable = false;
    if (isVisible())
        closeWindow();
}

void frmOutTest::closing() { m_running = false; }

void frmOutTest::buttonClicked() {
    if (m_running)
        endTest();
    else
        startTest();
}

void frmOutTest::startTest() {
    if (m_running || !m_usable)
        return;
    QPointer<frmOutTest> self(this);
    // The clock starts only after this returns, so the wait at the prompt is not timed. The window
    // may be destroyed meanwhile, hence the check of self before any member is touched.
    ShowReady();
    if (!self)
        return;
    startClock();
    Label2->setText(QStringLiteral("00:00"));
    m_running = true;
    PaintBoxBitmap(Picture2, QStringLiteral("start4"));
    Picture2->setToolTip(QStringLiteral("结束测试"));
    // A new test starts on an empty box: text of the last test never counts again.
    {
        // While this guard lives onChange returns at once, so emptying the box plays no typing
        // sound; the count label is therefore set to 0 by hand below.
        const SelfEdit edit(m_selfEdit);
        Text2->clear();
    }
    Label3->setText(QStringLiteral("0"));
    Text2->setEnabled(true);
    Text2->setFocus();
}

// m_running stays true while the result is shown, so a click on the button meanwhile comes here
// and is turned away by m_ending instead of starting a new test.
void frmOutTest::endTest() {
    if (!m_running || m_ending)
        return;
    m_ending = true;
    // Taken first, so the work below adds nothing to the measured time.
    const QTime end = CurrentTime();
    Text2->setEnabled(false);
    stopClock();
    PaintBoxBitmap(Picture2, QStringLiteral("start3"));
    Picture2->setToolTip(QStringLiteral("开始测试"));
    const int count = CountTypedChars(Text2->text());
    Label3->setText(QString::number(count));
    // With no sample to compare against, every typed character counts as correct: 120 characters
    // are passed as 120 correct of 120 typed.
    FillTestResult(clockStart(), end, count, count, QString());
    QPointer<frmOutTest> self(this);
    ShowTestResult(this);
    if (!self)
        return;
    m_running = false;
    m_ending = false;
}

void frmOutTest::onKeyPress(KeyStroke& k) {
    if (k.ascii == 9) {  // Tab types nothing and keeps the focus in the box
        k.swallowed = true;
        return;
    }
    // Ctrl+Enter ends the test (Shift and Alt do not matter); Enter alone starts a new line.
    if (k.ascii == 13 && (k.modifiers & Qt::ControlModifier)) {
        k.swallowed = true;
        endTest();
    }
}

// The whole text is recounted on each change, so deleting lowers the count and pasting raises it
// by more than one.
void frmOutTest::onChange() {
    if (m_selfEdit.busy())
        return;
    PlayEffect(QStringLiteral("sound\\type.wav"));
    Label3->setText(QString::number(CountTypedChars(Text2->text())));
}

void frmOutTest::clockTick() { Label2->setText(elapsedText()); }
