/*
 * Handles events in slices of up to 10 ms, sleeping 2 ms between; zero still runs one pass.
 */
#include "core/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

void PauseWithEvents(int milliseconds) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (t.elapsed() < milliseconds)
            QThread::msleep(2);
    } while (t.elapsed() < milliseconds);
}
