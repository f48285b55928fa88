// The least a program can do that starts as this one must: a 391 × 181 splash window is shown
// and painted with one line of Chinese, then a main window of the program's size with a
// Chinese menu bar is built and shown, then the splash closes. No settings, tables, pictures
// or tool bar. The start-up benchmark times it beside the bare window and the program, so
// the figures show how much of the program's start-up is its own work and how much comes
// with any window that shows Chinese after a splash. Linked with Qt Widgets alone; ends as
// soon as the main window is exposed, printing one line.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWindow>

#include "exitwhenexposed.h"

namespace {

class Splash : public QWidget {
public:
    Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setFixedSize(391, 181);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 244, 230));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("正在启动……"));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto* splash = new Splash;
    splash->show();
    QApplication::processEvents();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("键途"));
    window.resize(643, 498);
    for (const char* title : {"五笔练习", "英文练习", "打字测试", "打字游戏", "系统设置", "帮助"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    window.winId();
    ExitWhenExposed watch;  // the main window's exposure, not the splash's
    watch.watch(window.windowHandle());
    app.installEventFilter(&watch);
    window.show();
    QApplication::processEvents();
    splash->close();
    delete splash;
    return app.exec();
}
