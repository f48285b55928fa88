// For the package check and the start-up benchmark only: with JIANTU_EXIT_WHEN_SHOWN set in
// the environment the program prints where it found its files and the main window's title
// once that window is mapped, and ends with code 0. A modal message box at start-up (a
// missing file, a Wubi table that cannot be read) ends it with code 3 and the box's text
// instead. Users never set this variable; the program has no command-line switches.
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

#include "core/apppaths.h"
#include "services/mediamodule.h"

namespace {

QWidget* mappedMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMain") && w->isVisible() && w->windowHandle() &&
            w->windowHandle()->isExposed())
            return w;
    return nullptr;
}

void checkStartUp(QTimer* timer) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        std::fprintf(stderr, "jiantu: modal window at start-up: %s %s\n",
                     qPrintable(modal->windowTitle()), box ? qPrintable(box->text()) : "");
        std::fflush(stderr);
        ::_exit(3);
    }
    // Only from the main event loop, so that exit() ends the program.
    if (QThread::currentThread()->loopLevel() != 1)
        return;
    QWidget* main = mappedMainWindow();
    if (!main || !timer->isActive())
        return;
    timer->stop();
    // The window system shows the title followed by the application's display name
    // when one is set (it is the application name otherwise).
    std::printf("title=[%s]\ndisplayname=%s\nprogram=%s\ndata=%s\n",
                qPrintable(main->windowTitle()),
                qPrintable(QGuiApplication::applicationDisplayName()), qPrintable(AppPath()),
                qPrintable(DataPath()));
    // JIANTU_EXIT_WHEN_SHOWN=media: also whether the sound and speech module loads.
    if (qgetenv("JIANTU_EXIT_WHEN_SHOWN") == "media")
        std::printf("media=%s\n", Media() ? "loaded" : "missing");
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

// Looks again as soon as a window is exposed (the start-up benchmark times this), and every
// 50 ms besides, for a message box that holds the start-up up.
class ExposeWatcher : public QObject {
public:
    explicit ExposeWatcher(QTimer* timer) : QObject(qApp), m_timer(timer) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Expose && o->isWindowType())
            QTimer::singleShot(0, m_timer, [t = m_timer] { checkStartUp(t); });
        return false;
    }
private:
    QTimer* m_timer;
};

void watchStartUp() {
    if (!qEnvironmentVariableIsSet("JIANTU_EXIT_WHEN_SHOWN"))
        return;
    auto* timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer] { checkStartUp(timer); });
    timer->start();
    qApp->installEventFilter(new ExposeWatcher(timer));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchStartUp)
