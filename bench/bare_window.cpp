// A bare Qt widget window, the yardstick of the start-up benchmark: an empty window of the
// main window's size, shown; the process ends as soon as the window is exposed, printing
// one line. Linked with Qt Widgets alone.
#include <QApplication>
#include <QWidget>

#include "exitwhenexposed.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.resize(643, 498);
    ExitWhenExposed watch;
    app.installEventFilter(&watch);
    w.show();
    return app.exec();
}
