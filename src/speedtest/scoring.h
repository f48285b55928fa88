// Rules of the speed tests: the line-by-line comparison against a sample and the record of
// the last finished test that the result window reads. No widgets here: the test windows own the
// boxes and call these rules from their event handlers.
//
// Positions in this file count from 1, as in the comparison rules; an InputBox position is
// one less.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVector>
#include <QtGlobal>
#include <functional>

#include "core/clock.h"
#include "core/typingfigures.h"

// ---------------------------------------------------------------------------------------
// Line comparison of the internal test.

// The typed and correct counts of one test. 16-bit: a sample holds at most 32767 characters.
struct TypingCounters {
    qint16 typed = 0;
    qint16 correct = 0;
};

// One compared character: its position in the line (from 1) and whether it equals the
// sample character there.
struct CharMark {
    int position = 0;
    bool match = false;
};

struct NewInputResult {
    QVector<CharMark> marks;  // in increasing position; the caller colours and plays each
    int cut = 0;              // characters cut off the end (input longer than the sample)
};

// One sample line with its input line.
class ComparisonLine {
public:
    ComparisonLine() = default;
    // A new line: sample trimmed of leading and trailing spaces, empty input, next position
    // 1, previous length 0.
    explicit ComparisonLine(const QString& sampleLine) { reset(sampleLine); }
    void reset(const QString& sampleLine);
    // Restarts typing on the line as it stands: next position 1, previous length 0
    // (the window's "line n+1 gets next position 1 and previous length 0").
    void restart() { nextPosition = 1; previousLength = 0; }

    QString sample;          // trimmed sample line
    QString input;           // what the line holds now
    int nextPosition = 1;    // from 1; sample length + 1 when complete
    int previousLength = 0;  // input length when last processed

    bool complete() const { return nextPosition > sample.size(); }
    int sampleLength() const { return int(sample.size()); }

    // New input: the input box of this line now holds boxText, grown by typing, a paste or
    // an input-method commit. Text beyond the sample's length is cut off and never counted;
    // afterwards `input` is the text the box must hold (the caller sets it when cut > 0) and
    // the caret goes to its end. Every newly arrived character is counted and compared.
    NewInputResult newInput(const QString& boxText, TypingCounters& counters);

    // Backspace on this line, all three steps; `input` loses its last character.
    // An empty input changes nothing.
    void backspace(TypingCounters& counters);

    // Backspace at the start of the next line: this line (the previous one) becomes current,
    // its next position goes to its last character, and that character is deleted, with the
    // counters as for Backspace. The caller checks that the next line was not the first of
    // its page; on the first line of a page Backspace at position 1 does nothing.
    void backspaceFromNextLine(TypingCounters& counters);

    // The same two operations split the way the input box delivers them: the key-down part
    // (move the next position, take back a correct character while it is still there), then
    // the deletion seen in the change event with the text the box now holds (typed count
    // lowered, previous length updated).
    void backspaceKeyDown(TypingCounters& counters);
    void backspaceFromNextLineKeyDown(TypingCounters& counters);
    void deletionDone(const QString& boxText, TypingCounters& counters);
};

// ---------------------------------------------------------------------------------------
// The outcome of the last finished test; filled by the test window, read by the result
// window. Overwritten by each finished test.
struct TestResultRecord {
    QString speedText;       // SpeedText(...), no unit
    QString typedCountText;  // typed count, plain decimal
    QString accuracyText;    // AccuracyText(...); empty for the external test
    QTime endTime;           // time of day the test ended
    QDate endDate;           // date the test ended
};
extern TestResultRecord TestResult;

// End of a test: fills TestResult from the clock and the counts. speedCount is the correct
// count (internal test) or the typed count (external test); the elapsed seconds run from
// start to end (see ElapsedSeconds); the end date is CurrentDate(). The caller then shows
// the result window (ShowTestResult in speedtest/testrst.h).
void FillTestResult(const QTime& start, const QTime& end, int speedCount, int typedCount,
                    const QString& accuracyText);
