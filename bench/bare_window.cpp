// A bare Qt widget window, the yardstick of the start-up benchmark: an empty window of the
// main window's size, shown; the process ends as soon as the window is exposed, printing
// one line. Linked with Qt Widgets alone.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {
class Watch : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Expose && o->isWindowType() && static_cast<QWindow*>(o)->isExposed())
            QTimer::singleShot(0, qApp, [] {
                std::printf("shown\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.resize(643, 498);
    Watch watch;
    app.installEventFilter(&watch);
    w.show();
    return app.exec();
}
