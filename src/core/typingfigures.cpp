/*
 * Turns counts and times of day into the figures shown as text. Speeds and percentages all pass
 * through fixed2(), so they round alike, and clock differences pass through ElapsedSeconds(),
 * which handles midnight. Nothing is kept between calls.
 */
#include "core/typingfigures.h"

#include <cmath>

int CountTypedChars(const QString& text) {
    int n = 0;
    for (QChar c : text)
        if (c != QChar(13) && c != QChar(10))
            ++n;
    return n;
}

static constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// From 23:59:50 to 00:00:10, e becomes 10 + 86400 and the result is 20. Equal times give 0, not a
// whole day.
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
    // Rounding to whole hundredths before splitting lets a carry reach the whole part: 0.999 gives
    // 100 and so "1.00". The sign is written separately, and -0.001 rounds to 0 and gets no minus.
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
    // The remainder of a negative number is negative in C++: -5 becomes 86395, shown as "59:55".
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
