// The program's clock. Every window and rule reads the time of day and the date through
// these, so tests can set the clock.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/testanswers.h"

// Time of day, whole seconds (milliseconds dropped).
QTime CurrentTime();
// Today's date.
QDate CurrentDate();
// Tests set the clock: each answer is "now" (core/testanswers.h; tests/common TestClock).
TestAnswers<QDateTime>& ClockAnswers();
