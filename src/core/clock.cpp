#include "core/clock.h"

static std::function<QDateTime()>& clockFunction() {
    static std::function<QDateTime()> now;
    return now;
}

static QDateTime now() {
    const auto& f = clockFunction();
    return f ? f() : QDateTime::currentDateTime();
}

QTime CurrentTime() {
    const QTime t = now().time();
    return QTime(t.hour(), t.minute(), t.second());
}

QDate CurrentDate() { return now().date(); }

void SetTestClock(std::function<QDateTime()> f) { clockFunction() = std::move(f); }
