// The program's clock. Every window and rule reads the time of day and the date through
// these, so tests can set the clock.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

// Time of day, whole seconds (milliseconds dropped).
QTime CurrentTime();
// Today's date.
QDate CurrentDate();
// Replaces the clock: the function returns "now". nullptr restores the system clock.
void SetTestClock(std::function<QDateTime()> now);
