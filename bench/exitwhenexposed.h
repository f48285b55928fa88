// For the start-up benchmark's yardsticks: ends the program, printing one line, as soon as
// its window (or, with none given, any window) is exposed on the screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>

class ExitWhenExposed : public QObject {
public:
    void watch(QWindow* window) { m_window = window; }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Expose || !o->isWindowType() || (m_window && o != m_window) ||
            !static_cast<QWindow*>(o)->isExposed())
            return false;
        QTimer::singleShot(0, qApp, [] {
            std::printf("shown\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    QWindow* m_window = nullptr;
};
