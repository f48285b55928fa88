#include "speedtest/frmouttest.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "services/inputmethod.h"
#include "services/picturelib.h"
#include "services/sound.h"
#include "shell/formregistry.h"
#include "core/inputbox.h"
#include "shell/mainwindow_access.h"
#include "core/picturebox.h"
#include "shell/ready.h"
#include "core/settings.h"
#include "speedtest/scoring.h"
#include "speedtest/testrst.h"
#include "shell/statuswidgets.h"

JIANTU_REGISTER_FORM("frmOutTest", frmOutTest);

namespace {


} // namespace


frmOutTest::frmOutTest(QWidget* parent) : QWidget(parent) {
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
    QFont font(Settings.SysPara.FontC);
    font.setPixelSize(16);
    Text2->setBoxFont(font);
    Text2->setEnabled(false);
    connect(Text2, &InputBox::KeyPress, this, [this](KeyStroke& k) { onKeyPress(k); });
    connect(Text2, &InputBox::Change, this, [this] { onChange(); });

    Label2 = MakeStatusLabel(this, 14, 178, 78);
    Label3 = MakeStatusLabel(this, 14, 226, 78);

    // 1. Not running; the button holds its start picture and hides until the pointer comes.
    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->move(kButtonSpot);
    Picture2->setCursor(Qt::PointingHandCursor);
    Picture2->setToolTip(QStringLiteral("开始测试"));
    PaintBoxBitmap(Picture2, QStringLiteral("start3"));
    Picture2->hide();
    m_buttonHover = new HoverPicture(Picture2, kButtonSpot);
    connect(Picture2, &PictureBox::clicked, this, [this] {
        Picture2->hide();
        buttonClicked();
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmOutTest::onTick);
}

void frmOutTest::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_opened)
        return;
    m_opened = true;
    // 2. Once the window has been painted: this test cannot be used without the Wubi input
    // method, so without one the user is told and the window closes.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        checkInputMethod();
    });
}

void frmOutTest::checkInputMethod() {
    QPointer<frmOutTest> self(this);
    if (SelectWubiInputMethod(this)) {
        Label2->clear();
        Label3->clear();
        Text2->setEnabled(false);
        return;
    }
    if (!self)
        return;
    m_usable = false;
    if (isVisible())
        CloseWindow(this);
}

void frmOutTest::closeEvent(QCloseEvent* e) {
    Timer1->stop();  // a running test is dropped without a result
    m_running = false;
    QWidget::closeEvent(e);
}

void frmOutTest::mouseMoveEvent(QMouseEvent* e) {
    m_buttonHover->update(e->position().toPoint());
    QWidget::mouseMoveEvent(e);
}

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
    ShowReady();
    if (!self)
        return;
    Timer1->start();
    Label2->setText(QStringLiteral("00:00"));
    m_start = CurrentTime();
    m_running = true;
    PaintBoxBitmap(Picture2, QStringLiteral("start4"));
    Picture2->setToolTip(QStringLiteral("结束测试"));
    // A new test starts on an empty box: text of the last test never counts again.
    ++m_selfEdit;
    Text2->clear();
    --m_selfEdit;
    Label3->setText(QStringLiteral("0"));
    Text2->setEnabled(true);
    Text2->setFocus();
}

void frmOutTest::endTest() {
    if (!m_running || m_ending)
        return;
    m_ending = true;
    const QTime end = CurrentTime();
    Text2->setEnabled(false);
    Timer1->stop();
    PaintBoxBitmap(Picture2, QStringLiteral("start3"));
    Picture2->setToolTip(QStringLiteral("开始测试"));
    const int count = CountTypedChars(Text2->text());
    Label3->setText(QString::number(count));
    FillTestResult(m_start, end, count, count, QString());
    QPointer<frmOutTest> self(this);
    ShowTestResult(this);
    if (!self)
        return;
    m_running = false;
    m_ending = false;
}

void frmOutTest::onKeyPress(KeyStroke& k) {
    // Ctrl+Enter ends the test (Shift and Alt do not matter); Enter alone starts a new line.
    if (k.ascii == 13 && (k.modifiers & Qt::ControlModifier)) {
        k.swallowed = true;
        endTest();
    }
}

void frmOutTest::onChange() {
    if (m_selfEdit > 0)
        return;
    PlayEffect(QStringLiteral("sound\\type.wav"));
    Label3->setText(QString::number(CountTypedChars(Text2->text())));
}

void frmOutTest::onTick() {
    Label2->setText(ElapsedText(m_start, CurrentTime()));
}
