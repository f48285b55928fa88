#include "speedtest/scoring.h"

TestResultRecord TestResult;

// ---------------------------------------------------------------------------------------
// Line comparison

static QString trimSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

void ComparisonLine::reset(const QString& sampleLine) {
    sample = trimSpaces(sampleLine);
    input.clear();
    nextPosition = 1;
    previousLength = 0;
}

NewInputResult ComparisonLine::newInput(const QString& boxText, TypingCounters& counters) {
    NewInputResult result;
    input = boxText;
    if (input.size() > sample.size()) {
        result.cut = int(input.size() - sample.size());
        input.truncate(sample.size());
    }
    if (input.isEmpty())
        nextPosition = 1;
    const int length = int(input.size());
    for (int p = previousLength + 1; p <= length; ++p) {
        ++nextPosition;
        ++counters.typed;
        const bool match = input.at(p - 1) == sample.at(p - 1);
        if (match)
            ++counters.correct;
        result.marks.push_back({p, match});
    }
    previousLength = length;
    return result;
}

// Takes back a correct character at the next position while it is still in the line.
static void takeBackCorrect(const ComparisonLine& line, TypingCounters& counters) {
    const int p = line.nextPosition;
    if (p >= 1 && p <= line.input.size() && p <= line.sample.size()
        && line.input.at(p - 1) == line.sample.at(p - 1) && counters.correct > 0)
        --counters.correct;
}

void ComparisonLine::backspaceKeyDown(TypingCounters& counters) {
    if (nextPosition > 1)
        --nextPosition;
    takeBackCorrect(*this, counters);
}

void ComparisonLine::backspaceFromNextLineKeyDown(TypingCounters& counters) {
    nextPosition = qMax(1, sampleLength());
    if (!input.isEmpty() && !sample.isEmpty() && input.back() == sample.back()
        && counters.correct > 0)
        --counters.correct;
}

void ComparisonLine::deletionDone(const QString& boxText, TypingCounters& counters) {
    input = boxText;
    if (counters.typed > 0)
        --counters.typed;
    previousLength = int(input.size());
}

void ComparisonLine::backspace(TypingCounters& counters) {
    if (input.isEmpty())
        return;  // nothing to delete: the box raises no change
    backspaceKeyDown(counters);
    deletionDone(input.left(input.size() - 1), counters);
}

void ComparisonLine::backspaceFromNextLine(TypingCounters& counters) {
    backspaceFromNextLineKeyDown(counters);
    if (!input.isEmpty())
        deletionDone(input.left(input.size() - 1), counters);
}

// ---------------------------------------------------------------------------------------
// End of a test

void FillTestResult(const QTime& start, const QTime& end, int speedCount, int typedCount,
                    const QString& accuracyText) {
    const qint64 seconds = ElapsedSeconds(start, end);
    TestResult.speedText = SpeedText(SpeedPerMinute(speedCount, seconds));
    TestResult.typedCountText = QString::number(qMax(0, typedCount));
    TestResult.accuracyText = accuracyText;
    TestResult.endTime = end;
    TestResult.endDate = CurrentDate();
}
