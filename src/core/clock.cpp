/*
 * Takes the time and date from the test answers while those are answering, otherwise from the
 * system clock.
 */
#include "core/clock.h"

TestAnswers<QDateTime>& ClockAnswers() {
    static TestAnswers<QDateTime> answers;
    return answers;
}

static QDateTime now() {
    auto& answers = ClockAnswers();
    return answers.answering() ? answers.answer() : QDateTime::currentDateTime();
}

QTime CurrentTime() {
    const QTime t = now().time();
    return QTime(t.hour(), t.minute(), t.second());
}

QDate CurrentDate() { return now().date(); }
