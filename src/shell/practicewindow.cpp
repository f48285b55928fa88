#include "shell/practicewindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPointer>
#include <QTimer>

#include "core/clock.h"
#include "core/settings.h"
#include "core/typingfigures.h"
#include "services/inputmethod.h"
#include "services/sound.h"
#include "shell/mainwindow_access.h"
#include "shell/wubi98install.h"
#include "wubicode/wubidata.h"

PracticeWindow::PracticeWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { clockTick(); });
}

PracticeWindow::~PracticeWindow() = default;

bool PracticeWindow::clockRunning() const { return Timer1->isActive(); }

void PracticeWindow::startClock() {
    m_clockStart = CurrentTime();
    m_carried = 0;
    m_counting = true;
    m_paused = false;
    Timer1->start();
}

void PracticeWindow::stopClock() {
    Timer1->stop();
    if (m_counting)
        m_carried = elapsedSeconds();
    m_counting = false;
    m_paused = false;
}

void PracticeWindow::pauseClock() {
    if (!m_counting)
        return;
    stopClock();
    m_paused = true;
}

void PracticeWindow::resumeClock() {
    if (!m_paused)
        return;
    m_paused = false;
    m_clockStart = CurrentTime();
    m_counting = true;
    Timer1->start();
}

qint64 PracticeWindow::elapsedSeconds() const {
    if (!m_counting)
        return m_carried;
    return m_carried + ElapsedSeconds(m_clockStart, CurrentTime());
}

void PracticeWindow::closeWindow() { CloseWindow(this); }

QString PracticeWindow::elapsedText() const { return ElapsedText(elapsedSeconds()); }

static QFont boxFont(const QString& family, int pixelSize) {
    QFont f;
    QStringList families;
    if (!family.trimmed().isEmpty())
        families << family.trimmed();
    families << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("Noto Sans CJK SC");
    f.setFamilies(families);
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    return f;
}

QFont PracticeWindow::chineseFont(int pixelSize) { return boxFont(Settings.SysPara.FontC, pixelSize); }
QFont PracticeWindow::englishFont(int pixelSize) { return boxFont(Settings.SysPara.FontE, pixelSize); }

bool PracticeWindow::useWubiInputMethod() {
    // The 98 tables prefer a 98 input method and, without any Wubi one, offer to install it.
    const bool wb98 = LoadedWubiVersion() == 98;
    if (ActivateWubiInputMethod(wb98 ? 98 : 86))
        return true;
    if (wb98)
        OfferWubi98InputMethod(this);
    else
        ReportNoWubiInputMethod(this);
    return false;
}

void PracticeWindow::useEnglishLayout() { SelectInputMethod(QStringLiteral("English")); }

void PracticeWindow::startMusic(const QString& file) { PlayMusic(file); }

void PracticeWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_openedScheduled)
        return;
    m_openedScheduled = true;
    // After the first paint, so that whatever opened() tells the user comes over the window.
    QPointer<PracticeWindow> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && !self->m_closed) {
            self->m_hasOpened = true;
            self->opened();
        }
    });
}

void PracticeWindow::closeEvent(QCloseEvent* e) {
    if (!m_closed) {
        m_closed = true;
        stopClock();
        closing();
    }
    QWidget::closeEvent(e);
}
