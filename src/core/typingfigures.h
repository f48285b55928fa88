// Figures every typing window shows: counts, speed, percentages and times as text, and the
// colour and sound that mark a typed character right or wrong. No widgets here.
#pragma once

#include <QColor>
#include <QString>
#include <QTime>
#include <QtGlobal>

// Number of characters of text other than CR (13) and LF (10).
int CountTypedChars(const QString& text);

// Whole seconds from start to end (times of day). A test that runs past midnight has an
// end time below its start time; it is counted as ending on the next day.
qint64 ElapsedSeconds(const QTime& start, const QTime& end);

// Characters per minute: count / seconds * 60. A test that ended within the second it
// started (seconds <= 0) is counted over one second.
double SpeedPerMinute(int count, qint64 seconds);

// Speed text, pattern "###.#0": two decimals, no digit before the point below 1.
// 45 -> "45.00", 0.5 -> ".50", 0 -> ".00", -0.5 -> "-.50". Never carries the unit.
QString SpeedText(double speed);

// Percentage text, pattern "##0.#0" and "%": 94 -> "94.00%", 0 -> "0.00%".
QString PercentText(double percent);

// Accuracy text of correct out of typed characters: PercentText(correct / typed * 100).
// Empty when typed <= 0; the windows then keep the text they show.
QString AccuracyText(int correct, int typed);

// Elapsed display of the comparison tests: the last five characters of "hh:mm:ss", that is
// minutes and seconds; hours are dropped (3725 s -> "02:05", 3600 s -> "00:00").
QString ElapsedText(qint64 seconds);
// The elapsed display between start and now (times of day), as the 1000 ms tick shows it.
QString ElapsedText(const QTime& start, const QTime& now);

// Elapsed display of free input: whole minutes with at least two digits, ":", seconds with
// two digits (75 -> "01:15", 6000 -> "100:00").
QString MinutesSecondsText(qint64 seconds);

// Colours and effects that mark a typed character.
inline QColor MarkColor(bool match) { return match ? QColor(0, 0, 0) : QColor(255, 0, 0); }
inline QString MarkEffect(bool match) {
    return match ? QStringLiteral("sound\\type.wav") : QStringLiteral("sound\\cw.wav");
}
