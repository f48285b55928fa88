#include "shell/frmabout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "services/picturelib.h"
#include "shell/mainwindow_access.h"

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr int kWidth = 392;  // as laid out: the width of its picture
constexpr int kHeight = 180;
} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName("frmAbout");
    setModal(true);
    setFixedHeight(kHeight);

    auto* credit = new QLabel(QStringLiteral("键途 —— 英文指法 · 五笔 86/98 · 速度测试 · 打字游戏"), this);
    credit->setObjectName("creditLabel");
    credit->setGeometry(14, 140, 246, 36);
    credit->setWordWrap(true);
    credit->setStyleSheet("color: #3a3a3a; background: transparent;");

    Command1 = new QPushButton(QStringLiteral("确定"), this);
    Command1->setObjectName("Command1");
    // The opening stops once the window is wider than 366 pixels: everything sits inside that.
    Command1->setGeometry(272, kHeight - 38, 84, 28);
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);

    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    connect(Timer2, &QTimer::timeout, this, &frmAbout::openStep);
    connect(Timer3, &QTimer::timeout, this, &frmAbout::closeStep);

    // Loading: width 0, left edge at the middle of the screen, then grow.
    Timer3->stop();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    m_widthTwips = 0;
    m_leftTwips = screenRect.width() / 2 * kTwipsPerPixel;
    const QWidget* main = MainWindow();
    const QRect around = main ? main->frameGeometry() : screenRect;
    m_topPixels = around.center().y() - kHeight / 2;
    applyGeometry();
    Timer2->setInterval(1);
    Timer2->start();
}

bool frmAbout::opening() const { return Timer2->isActive(); }
bool frmAbout::closingAnimation() const { return Timer3->isActive(); }

void frmAbout::applyGeometry() {
    const int w = qMax(1, m_widthTwips / kTwipsPerPixel);
    setFixedWidth(w);
    move(m_leftTwips / kTwipsPerPixel, m_topPixels);
}

void frmAbout::openStep() {
    m_leftTwips -= 250;
    m_widthTwips += 500;
    applyGeometry();
    if (m_widthTwips > 366 * kTwipsPerPixel) {
        Timer2->stop();
        // The last step shows the whole picture, right border included, still centred.
        m_leftTwips -= (kWidth * kTwipsPerPixel - m_widthTwips) / 2;
        m_widthTwips = kWidth * kTwipsPerPixel;
        applyGeometry();
    }
}

void frmAbout::closeStep() {
    m_leftTwips += 200;
    if (m_widthTwips >= 401) {
        m_widthTwips -= 500;
        applyGeometry();
    } else {
        m_widthTwips = 1;
        applyGeometry();
        Timer3->stop();
        m_closingAllowed = true;
        close();
    }
}

void frmAbout::closeEvent(QCloseEvent* e) {
    // While the window is wider than 20 twips a close is refused and the shrinking starts.
    if (!m_closingAllowed && m_widthTwips > 20) {
        e->ignore();
        Timer2->stop();
        if (!Timer3->isActive()) {
            Timer3->setInterval(1);
            Timer3->start();
        }
        return;
    }
    QDialog::closeEvent(e);
    done(QDialog::Accepted);
}

void frmAbout::reject() { close(); }

void frmAbout::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    applyGeometry();
}

void frmAbout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap pm = FormPicture("about");
    if (pm.isNull())
        p.fillRect(rect(), QColor(250, 244, 230));
    else
        p.drawPixmap(0, 0, pm);
}
