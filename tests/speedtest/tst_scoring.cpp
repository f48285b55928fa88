// Comparison and scoring rules of the speed tests.
#include <QtTest>

#include "speedtest/scoring.h"
#include "testenv.h"

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void lineComparison_data();
    void lineComparison();
    void numberTexts();
    void endOfTest_data();
    void endOfTest();
    void clockDropsMilliseconds();
};

// A script of operations on one line: "+text" the box grows by text (typing, a paste or an
// input-method commit of several characters), "<" Backspace, "^" Backspace from the start of
// the next line (this line is the previous one). Marks of every comparison are collected as
// "<position><+|->".
void TestScoring::lineComparison_data() {
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("nextPosition");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("cut");

    QTest::newRow("abc against abd") << "abd" << QStringList{"+a", "+b", "+c"} << "abc" << 3 << 2
                                     << 4 << "1+2+3-" << 0;
    QTest::newRow("abd: backspace deletes the wrong c")
        << "abd" << QStringList{"+a", "+b", "+c", "<"} << "ab" << 2 << 2 << 3 << "1+2+3-" << 0;
    QTest::newRow("abd: then d completes the line")
        << "abd" << QStringList{"+a", "+b", "+c", "<", "+d"} << "abd" << 3 << 3 << 4
        << "1+2+3-3+" << 0;
    QTest::newRow("deleting a correct character lowers both")
        << "abc" << QStringList{"+ab", "<"} << "a" << 1 << 1 << 2 << "1+2+" << 0;
    QTest::newRow("deleting a wrong character lowers typed only")
        << "abc" << QStringList{"+ax", "<"} << "a" << 1 << 1 << 2 << "1+2-" << 0;
    QTest::newRow("two characters committed with one place left")
        << "中文" << QStringList{"+中", "+文字"} << "中文" << 2 << 2 << 3 << "1+2+" << 1;
    QTest::newRow("commit past the end, first one wrong")
        << "中文" << QStringList{"+中", "+字文"} << "中字" << 2 << 1 << 3 << "1+2-" << 1;
    QTest::newRow("paste longer than the whole line")
        << "ab" << QStringList{"+abcdef"} << "ab" << 2 << 2 << 3 << "1+2+" << 4;
    QTest::newRow("backspace on an empty line changes nothing")
        << "ab" << QStringList{"<", "<"} << "" << 0 << 0 << 1 << "" << 0;
    QTest::newRow("backspace down to empty, typed stops at 0")
        << "ab" << QStringList{"+a", "<", "<"} << "" << 0 << 0 << 1 << "1+" << 0;
    QTest::newRow("inner spaces count, outer spaces are not part of the line")
        << "  a b  " << QStringList{"+a b"} << "a b" << 3 << 3 << 4 << "1+2+3+" << 0;
    QTest::newRow("case and full width differ")
        << "Aa" << QStringList{"+aａ"} << "aａ" << 2 << 0 << 3 << "1-2-" << 0;
    QTest::newRow("back from the next line takes back a correct last character")
        << "ab" << QStringList{"+ab", "^"} << "a" << 1 << 1 << 2 << "1+2+" << 0;
    QTest::newRow("back from the next line over a wrong last character")
        << "ab" << QStringList{"+ax", "^"} << "a" << 1 << 1 << 2 << "1+2-" << 0;
    QTest::newRow("back from the next line, then retype")
        << "ab" << QStringList{"+ax", "^", "+b"} << "ab" << 2 << 2 << 3 << "1+2-2+" << 0;
}

void TestScoring::lineComparison() {
    QFETCH(QString, sample);
    QFETCH(QStringList, ops);

    ComparisonLine line(sample);
    TypingCounters counters;
    QString marks;
    int cut = 0;
    for (const QString& op : ops) {
        if (op.startsWith('+')) {
            const NewInputResult r = line.newInput(line.input + op.mid(1), counters);
            for (const CharMark& m : r.marks)
                marks += QString::number(m.position) + (m.match ? "+" : "-");
            cut += r.cut;
        } else if (op == "<") {
            line.backspace(counters);
        } else if (op == "^") {
            line.backspaceFromNextLine(counters);
        }
    }
    QTEST(line.input, "input");
    QTEST(int(counters.typed), "typed");
    QTEST(int(counters.correct), "correct");
    QTEST(line.nextPosition, "nextPosition");
    QTEST(marks, "marks");
    QTEST(cut, "cut");
    QCOMPARE(line.previousLength, int(line.input.size()));
    QCOMPARE(line.complete(), line.nextPosition > line.sample.size());
}

void TestScoring::numberTexts() {
    struct Case { QString got, want; };
    const Case cases[] = {
        // free-text count
        {QString::number(CountTypedChars("ab\r\nc")), "3"},
        {QString::number(CountTypedChars("\r\n\r\n")), "0"},
        {QString::number(CountTypedChars("中 文")), "3"},
        // speed "###.#0"
        {SpeedText(SpeedPerMinute(45, 60)), "45.00"},
        {SpeedText(SpeedPerMinute(1, 120)), ".50"},
        {SpeedText(SpeedPerMinute(0, 60)), ".00"},
        {SpeedText(SpeedPerMinute(120, 60)), "120.00"},
        {SpeedText(1234.567), "1234.57"},
        {SpeedText(0.005), ".01"},
        {SpeedText(-0.5), "-.50"},
        // accuracy "##0.#0%"
        {AccuracyText(47, 50), "94.00%"},
        {AccuracyText(1, 3), "33.33%"},
        {AccuracyText(2, 3), "66.67%"},
        {AccuracyText(0, 5), "0.00%"},
        {AccuracyText(5, 5), "100.00%"},
        {AccuracyText(0, 0), ""},  // not computed: the display keeps its last text
        // elapsed display
        {ElapsedText(0), "00:00"},
        {ElapsedText(59 * 60 + 59), "59:59"},
        {ElapsedText(3600), "00:00"},
        {ElapsedText(3600 + 2 * 60 + 5), "02:05"},
        {ElapsedText(QTime(23, 59, 30), QTime(0, 0, 10)), "00:40"},
        {MinutesSecondsText(75), "01:15"},
        {MinutesSecondsText(6000), "100:00"},
    };
    for (const Case& c : cases)
        QCOMPARE(c.got, c.want);
}

void TestScoring::endOfTest_data() {
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<int>("speedCount");
    QTest::addColumn<int>("typedCount");
    QTest::addColumn<QString>("accuracy");
    QTest::addColumn<QString>("speedText");

    QTest::newRow("internal, one minute") << QTime(10, 0, 0) << QTime(10, 1, 0) << 47 << 50
                                          << "94.00%" << "47.00";
    QTest::newRow("external, 120 in a minute") << QTime(9, 0, 0) << QTime(9, 1, 0) << 120 << 120
                                               << "" << "120.00";
    QTest::newRow("ended within its first second: counted over one second")
        << QTime(10, 0, 0) << QTime(10, 0, 0) << 5 << 5 << "100.00%" << "300.00";
    QTest::newRow("past midnight") << QTime(23, 59, 30) << QTime(0, 0, 30) << 60 << 60 << ""
                                   << "60.00";
    QTest::newRow("over an hour") << QTime(8, 0, 0) << QTime(10, 0, 0) << 120 << 130 << "92.31%"
                                  << "1.00";
}

void TestScoring::endOfTest() {
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(int, speedCount);
    QFETCH(int, typedCount);
    QFETCH(QString, accuracy);

    {
        TestClock clock(QDateTime(QDate(2024, 3, 9), QTime(0, 0, 31)));
        TestResult = TestResultRecord();
        FillTestResult(start, end, speedCount, typedCount, accuracy);
    }

    QTEST(TestResult.speedText, "speedText");
    QCOMPARE(TestResult.typedCountText, QString::number(typedCount));
    QCOMPARE(TestResult.accuracyText, accuracy);
    QCOMPARE(TestResult.endTime, end);
    QCOMPARE(TestResult.endDate, QDate(2024, 3, 9));
}

void TestScoring::clockDropsMilliseconds() {
    {
        TestClock clock(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999)));
        QCOMPARE(CurrentTime(), QTime(23, 59, 59));
        QCOMPARE(CurrentDate(), QDate(2023, 12, 31));
    }
    QVERIFY(qAbs(CurrentTime().secsTo(QTime::currentTime())) <= 1
            || CurrentTime().hour() == 0);
}

QTEST_MAIN(TestScoring)
#include "tst_scoring.moc"
