#include "speedtest/scoring.h"

#include <cmath>

TestResultRecord TestResult;

// ---------------------------------------------------------------------------------------
// Clock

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

// ---------------------------------------------------------------------------------------
// Counting and texts

int CountTypedChars(const QString& text) {
    int n = 0;
    for (QChar c : text)
        if (c != QChar(13) && c != QChar(10))
            ++n;
    return n;
}

static constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

qint64 ElapsedSeconds(const QTime& start, const QTime& end) {
    const qint64 s = QTime(0, 0).secsTo(start);
    qint64 e = QTime(0, 0).secsTo(end);
    if (e < s)
        e += kSecondsPerDay;  // the test ran past midnight
    return e - s;
}

double SpeedPerMinute(int count, qint64 seconds) {
    if (seconds < 1)
        seconds = 1;  // ended within the second it started
    return double(count) / double(seconds) * 60.0;
}

// Two decimals, rounded half away from zero; withLeadingZero writes "0" before the point
// below 1 ("##0.#0"), otherwise nothing ("###.#0").
static QString fixed2(double value, bool withLeadingZero) {
    if (!std::isfinite(value))
        value = 0;
    const qint64 cents = std::llround(std::fabs(value) * 100.0);
    const qint64 whole = cents / 100;
    const int frac = int(cents % 100);
    QString out;
    if (value < 0 && cents != 0)
        out += QLatin1Char('-');
    if (whole != 0 || withLeadingZero)
        out += QString::number(whole);
    out += QLatin1Char('.');
    out += QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
    return out;
}

QString SpeedText(double speed) { return fixed2(speed, false); }

QString PercentText(double percent) { return fixed2(percent, true) + QLatin1Char('%'); }

QString AccuracyText(int correct, int typed) {
    if (typed <= 0)
        return QString();
    return PercentText(double(correct) / double(typed) * 100.0);
}

static QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString ElapsedText(qint64 seconds) {
    seconds %= kSecondsPerDay;
    if (seconds < 0)
        seconds += kSecondsPerDay;
    return twoDigits(seconds / 60 % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

QString ElapsedText(const QTime& start, const QTime& now) {
    return ElapsedText(ElapsedSeconds(start, now));
}

QString MinutesSecondsText(qint64 seconds) {
    if (seconds < 0)
        seconds = 0;
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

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
