// The learner's figures on small sessions whose figures are worked out by hand.
#include <QtTest>

#include "learner/figures.h"
#include "learner/resultline.h"
#include "wubicode/imetable.h"

namespace {

// The kind must be checked before the texts: a Backspace has two empty strings, which are equal,
// and would otherwise pass as a right key.
Keystroke key(qint64 ms, const QString& expected, const QString& typed, KeyKind kind = KeyKind::Key) {
    return Keystroke{ms, expected, typed, kind == KeyKind::Key || kind == KeyKind::ImeCommit
                                              ? expected == typed : false, kind};
}

// All sessions get the same start date, so the figures per day fall into a single entry. startMs
// is the moment from which the first key is timed.
SessionRecord session(PracticeKind kind, QVector<Keystroke> keys, qint64 startMs = 0) {
    SessionRecord s;
    s.info.form = QStringLiteral("frmTest");
    s.info.kind = kind;
    s.info.started = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    s.info.startMs = startMs;
    s.keys = std::move(keys);
    return s;
}

// English: a right, b wrong (v), Backspace, b, space, a, a pause, b, a wrong (s).
SessionRecord englishFixture() {
    // The gaps are chosen to matter: 6100 ms between 1600 and 7700 is the pause, the others are at
    // most 500 ms. The Backspace has its own time, so the b after it is measured from 700.
    return session(PracticeKind::EnglishArticle,
                   {key(200, "a", "a"), key(500, "b", "v"), key(700, "", "", KeyKind::Backspace),
                    key(1000, "b", "b"), key(1300, " ", " "), key(1600, "a", "a"),
                    key(7700, "b", "b"), key(7900, "a", "s")});
}

// Chinese 中国人民 through an input method: the word 中国 (two preedit keys and the space),
// 入 for 人 (a full code, committed by itself), taken back, 人 (one key and the space), 民.
SessionRecord chineseFixture() {
    // Preedit entries carry no expected text, so they count as keys and cannot be right or wrong.
    const auto pre = [](qint64 ms) { return key(ms, "", "k", KeyKind::ImePreedit); };
    // The Backspace and the Correction share one moment: the first is the key pressed, the second
    // records which text was taken back.
    return session(PracticeKind::ChineseArticle,
                   {pre(100), pre(200), key(400, "中国", "中国", KeyKind::ImeCommit),
                    pre(600), pre(700), pre(800), key(900, "人", "入", KeyKind::ImeCommit),
                    key(1100, "", "", KeyKind::Backspace), key(1100, "", "入", KeyKind::Correction),
                    pre(1300), key(1500, "人", "人", KeyKind::ImeCommit),
                    pre(1700), key(2000, "民", "民", KeyKind::ImeCommit)});
}

// 中 khk, 国 lgyi (shared with 囯, so not committed by itself), the word 中国 khlg, 人 w,
// 民 nav and its short code na.
WubiKeyCost costFixture() {
    // Under four keys a code needs a space to commit: 中 costs 4, 人 2 and 民 3 by its short code. A
    // full code of its own, such as khlg, costs 4; the shared lgyi costs 5.
    return WubiKeyCost({{"khk", "中", 0}, {"lgyi", "国", 2}, {"lgyi", "囯", 1}, {"khlg", "中国", 0},
                        {"w", "人", 0}, {"nav", "民", 0}, {"na", "民", 0}});
}

} // namespace

// The tests share no state; each builds its own sessions. A slot with a _data partner runs once
// for every row of it.
class FiguresTest : public QObject {
    Q_OBJECT
private slots:
    void englishKeysFingersAndBigrams();
    void movingAverageAndItsBest();
    void englishSession();
    void consistency_data();
    void consistency();
    void chineseSession();
    void fewestKeys_data();
    void fewestKeys();
    void chineseCharactersAndWubiAnswers();
    void fingerTable_data();
    void fingerTable();
    void resultLines();
    void emptySessionsGiveZeros();
};

void FiguresTest::englishKeysFingersAndBigrams() {
    const LearnerFigures f = ComputeFigures({englishFixture()});
    // A press is booked under the key that was expected, not the one struck. The final s therefore
    // raises the presses and misses of "a", and neither "s" nor "v" gets an entry, which leaves
    // three keys in all.
    const KeyStat a = f.keys.value("a"), b = f.keys.value("b"), space = f.keys.value(" ");
    QCOMPARE(a.presses, 3);
    QCOMPARE(a.misses, 1);
    QCOMPARE(a.missRate, 1.0 / 3);
    QCOMPARE(a.confusions, (QHash<QString, int>{{"s", 1}}));
    // 200 ms from the start, then 300 ms: 200 + 0.1 × (300 − 200).
    QCOMPARE(a.meanMs, 210.0);
    QCOMPARE(a.bestMs, 200.0);
    QCOMPARE(b.presses, 3);
    QCOMPARE(b.confusions, (QHash<QString, int>{{"v", 1}}));
    // 300 ms after the Backspace; the b after the pause has no time.
    QCOMPARE(b.timed, 1);
    QCOMPARE(b.meanMs, 300.0);
    QCOMPARE(space.presses, 1);
    QCOMPARE(space.misses, 0);
    QCOMPARE(f.keys.size(), 3);

    // The finger is also that of the expected key: s belongs to the ring finger, yet the miss
    // counts against the little finger that should have struck a.
    QCOMPARE(f.fingers.value(Finger::LeftPinky), (PressStat{3, 1, 1.0 / 3}));
    QCOMPARE(f.fingers.value(Finger::LeftIndex), (PressStat{3, 1, 1.0 / 3}));
    QCOMPARE(f.fingers.value(Finger::Thumb), (PressStat{1, 0, 0}));
    QCOMPARE(f.hands.value(Hand::Left), (PressStat{6, 2, 1.0 / 3}));
    QCOMPARE(f.hands.value(Hand::Either), (PressStat{1, 0, 0}));
    // A hand without presses has no entry at all, rather than one full of zeros.
    QVERIFY(!f.hands.contains(Hand::Right));

    // Right after right only: the Backspace and the wrong b break the pairs.
    QCOMPARE(f.bigrams.keys(), (QList<QString>{" a", "ab", "b "}));
    QCOMPARE(f.bigrams.value("b "), (BigramStat{1, 1, 300}));
    QCOMPARE(f.bigrams.value(" a"), (BigramStat{1, 1, 300}));
    QCOMPARE(f.bigrams.value("ab"), (BigramStat{1, 0, 0}));  // after the pause

    KeyStat many;
    many.confusions = {{"s", 2}, {"q", 5}, {"w", 2}, {"z", 1}};
    // The confusions sit in a hash without a fixed order, so equal counts need a rule: s comes
    // before w by name. The limit of three drops z.
    QCOMPARE(TopConfusions(many, 3), (QList<QPair<QString, int>>{{"q", 5}, {"s", 2}, {"w", 2}}));
}

void FiguresTest::movingAverageAndItsBest() {
    // x: 100, 200, 100 ms -> 100, 110, 109 (best 100). y: 1000, 200 -> 1000, 920 (best 920).
    // The second session carries x on: 300 ms -> 109 + 0.1 × 191 = 128.1.
    const SessionRecord first = session(PracticeKind::EnglishKeys,
        {key(100, "x", "x"), key(300, "x", "x"), key(400, "x", "x"), key(1400, "y", "y"),
         key(1600, "y", "y")});
    const SessionRecord second = session(PracticeKind::EnglishKeys, {key(300, "x", "x")});
    LearnerFigures f = ComputeFigures({first});
    QCOMPARE(f.keys.value("x").meanMs, 109.0);
    QCOMPARE(f.keys.value("x").bestMs, 100.0);
    QCOMPARE(f.keys.value("y").meanMs, 920.0);
    // The best is the lowest value the average has reached, not the fastest press; the 200 ms of
    // the second y only pulls the average down to 920.
    QCOMPARE(f.keys.value("y").bestMs, 920.0);
    // The figures are computed again from both sessions, in order, so the average goes on from
    // where the first one left it.
    f = ComputeFigures({first, second});
    QCOMPARE(f.keys.value("x").meanMs, 128.1);
    QCOMPARE(f.keys.value("x").bestMs, 100.0);

    // A session that starts at its first key gives that key no time.
    const SessionRecord fromFirstKey = session(PracticeKind::EnglishKeys,
        {key(5000, "x", "x"), key(5250, "x", "x")}, 5000);
    QCOMPARE(ComputeFigures({fromFirstKey}).keys.value("x").meanMs, 250.0);
}

void FiguresTest::englishSession() {
    const SessionFigures f = FiguresOfSession(englishFixture());
    QCOMPARE(f.ms, qint64(7900));
    QCOMPARE(f.keys, 8);
    // The eight keys without the Backspace. The wrong v still counts as typed and as an error
    // although it was taken back, so 5 of 7 are right.
    QCOMPARE(f.characters, 7);
    QCOMPARE(f.correctCharacters, 5);
    QCOMPARE(f.errors, 2);
    QCOMPARE(f.backspaces, 1);
    QCOMPARE(f.accuracy, 5.0 / 7);
    // 5 right characters in 7.9 s: 37.97 per minute, 7.59 words; 7 typed: 10.63 raw.
    QCOMPARE(qRound(f.cpm * 100), 3797);
    QCOMPARE(qRound(f.wpm * 100), 759);
    QCOMPARE(qRound(f.rawWpm * 100), 1063);
    // Characters per second 2, 3, 0, 0, 0, 0, 0, 2: c = 1.3325, consistency 0.53.
    QCOMPARE(qRound(f.consistency * 100), 53);
}

void FiguresTest::consistency_data() {
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("expected");
    QTest::newRow("even") << QVector<double>{5, 5, 5} << 100.0;
    QTest::newRow("one second") << QVector<double>{7} << 100.0;
    // c is the standard deviation divided by the mean, here 1 / 1, and the argument of tanh is c +
    // c³/3 + c⁵/5 = 1 + 0.3333 + 0.2. In the next row the mean is 2, so c is 0.5.
    QTest::newRow("c = 1") << QVector<double>{0, 2} << 8.90;     // 100 × (1 − tanh(1.5333))
    QTest::newRow("c = 0.5") << QVector<double>{1, 3} << 50.10;  // 100 × (1 − tanh(0.5479))
    // With a mean of zero, c cannot be computed. The result must be 0, although the values are
    // perfectly even.
    QTest::newRow("nothing typed") << QVector<double>{0, 0} << 0.0;
}

void FiguresTest::consistency() {
    QFETCH(QVector<double>, values);
    QFETCH(double, expected);
    QCOMPARE(qRound(Consistency(values) * 100), qRound(expected * 100));
}

void FiguresTest::chineseSession() {
    const WubiKeyCost table = costFixture();
    const SessionFigures f = FiguresOfSession(chineseFixture(), &table);
    QCOMPARE(f.ms, qint64(2000));
    // The Correction entry is no key press and is left out.
    QCOMPARE(f.keys, 12);          // 7 preedit changes, 4 commits, 1 Backspace
    QCOMPARE(f.backspaces, 1);
    QCOMPARE(f.corrections, 1);
    QCOMPARE(f.characters, 4);     // 5 committed, 1 taken back
    // The wrong 入 remains an error after it was put right, so accuracy is 3 of the 4 characters.
    QCOMPARE(f.errors, 1);
    QCOMPARE(f.keptText, QString("中国人民"));
    QCOMPARE(f.accuracy, 0.75);
    QCOMPARE(f.speed, 120.0);      // 4 characters in 2 s
    QCOMPARE(f.keysPerSecond, 6.0);
    // 12 keys for the 4 characters that were kept.
    QCOMPARE(f.codeLength, 3.0);
    // Taken off are the Backspace itself and the average of three keys for the one character that
    // was put in vain.
    QCOMPARE(f.keyAccuracy, 8.0 / 12);  // (12 − 1 − 1 × 3) / 12
    QCOMPARE(f.theoreticalCodeLength, 9.0 / 4);  // 中国 4 + 人 2 + 民 3
    // Without a table, 0 means that the figure is not known; the result line prints a dash for it.
    QCOMPARE(FiguresOfSession(chineseFixture()).theoreticalCodeLength, 0.0);
}

void FiguresTest::fewestKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keys");
    // The two characters alone would cost 4 + 5 = 9 keys.
    QTest::newRow("word beats its characters") << "中国" << 4;
    QTest::newRow("shared full code needs the space") << "国" << 5;
    QTest::newRow("shorter code of a character") << "民" << 3;
    // Made up of 2 + 4 + 3: the word has to be found in the middle of the text.
    QTest::newRow("character, word, character") << "人中国民" << 9;
    // 中 takes 4 and the other two take one each.
    QTest::newRow("punctuation and unknown characters: one key each") << "中，a" << 6;
    // The second character is a surrogate pair, two QChars. Counting QChars would give 4 in place
    // of 2 + 1.
    QTest::newRow("a character outside the basic plane is one key") << QString::fromUcs4(U"人𠀀") << 3;
    QTest::newRow("nothing") << "" << 0;
}

void FiguresTest::fewestKeys() {
    QFETCH(QString, text);
    QFETCH(int, keys);
    QCOMPARE(costFixture().fewestKeys(text), keys);
}

void FiguresTest::chineseCharactersAndWubiAnswers() {
    // Answers: the character asked and the code given.
    const SessionRecord wubi = session(PracticeKind::WubiDrill,
        {{1000, "工", "a", true, KeyKind::Key}, {2500, "了", "bb", false, KeyKind::Key},
         {3000, "了", "b", true, KeyKind::Key}});
    const LearnerFigures f = ComputeFigures({chineseFixture(), wubi});
    // Commit times shared out: 中国 200 ms for two; 入 for 人 100 ms; 人 200 ms; 民 300 ms.
    QCOMPARE(f.characters.value("中"), (CharStat{1, 0, 1, 100}));
    QCOMPARE(f.characters.value("国"), (CharStat{1, 0, 1, 100}));
    // Both commits for 人 are counted, the wrong one too, and their mean is (100 + 200) / 2. 入 gets
    // no entry since it was not the expected character.
    QCOMPARE(f.characters.value("人"), (CharStat{2, 1, 2, 150}));
    QCOMPARE(f.characters.value("民"), (CharStat{1, 0, 1, 300}));
    QCOMPARE(f.characters.size(), 4);
    QVERIFY(f.keys.isEmpty());  // input-method keys are no English keys

    QCOMPARE(f.wubi.value("工"), (WubiAnswerStat{1, 0, 1, 1000, {}}));
    // The wrong answer is timed as well: 1500 and 500 ms. This is a plain mean; the moving average
    // used for keys would give 1400.
    QCOMPARE(f.wubi.value("了"), (WubiAnswerStat{1, 1, 2, 1000, {{"bb", 1}}}));
    QCOMPARE(f.sessions.size(), 2);
    QCOMPARE(f.sessions[1].accuracy, 2.0 / 3);
    QCOMPARE(f.days.size(), 1);
    // The sums of both sessions: 2000 + 3000 ms, 12 + 3 keys, and 3 + 2 right out of 4 + 3
    // characters.
    QCOMPARE(f.days.first(), (DayFigures{QDate(2024, 3, 1), 2, 5000, 15, 5, 4 + 3}));
}

// Shifted signs must give the finger of the key they are on: % goes with 5 and | with the
// backslash. A character that is on no key has neither finger nor hand.
void FiguresTest::fingerTable_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<Finger>("finger");
    QTest::addColumn<Hand>("hand");
    QTest::newRow("a") << QChar('a') << Finger::LeftPinky << Hand::Left;
    QTest::newRow("Q shifted") << QChar('Q') << Finger::LeftPinky << Hand::Left;
    QTest::newRow("s") << QChar('s') << Finger::LeftRing << Hand::Left;
    QTest::newRow("3") << QChar('3') << Finger::LeftMiddle << Hand::Left;
    QTest::newRow("g") << QChar('g') << Finger::LeftIndex << Hand::Left;
    QTest::newRow("%") << QChar('%') << Finger::LeftIndex << Hand::Left;
    QTest::newRow("space") << QChar(' ') << Finger::Thumb << Hand::Either;
    QTest::newRow("h") << QChar('h') << Finger::RightIndex << Hand::Right;
    QTest::newRow(",") << QChar(',') << Finger::RightMiddle << Hand::Right;
    QTest::newRow("L") << QChar('L') << Finger::RightRing << Hand::Right;
    QTest::newRow("quote") << QChar('\'') << Finger::RightPinky << Hand::Right;
    QTest::newRow("|") << QChar('|') << Finger::RightPinky << Hand::Right;
    QTest::newRow("Chinese") << QChar(u'中') << Finger::None << Hand::None;
}

void FiguresTest::fingerTable() {
    QFETCH(QChar, key);
    QFETCH(Finger, finger);
    QFETCH(Hand, hand);
    QCOMPARE(FingerOf(key), finger);
    QCOMPARE(HandOf(FingerOf(key)), hand);
}

void FiguresTest::resultLines() {
    const WubiKeyCost table = costFixture();
    // The kind of the session decides which line is written. Key accuracy is a fraction, so 8 / 12
    // is printed as 66.67%.
    QCOMPARE(ResultLine(FiguresOfSession(chineseFixture(), &table)),
             QString("速度 120.00字/分 击键 6.00 码长 3.00 理论码长 2.25 字数 4 错字 1 回改 1 退格 1 "
                     "键准 66.67% 用时 0:02"));
    // Fields 6 and 7, counted from 0 between spaces, are the label and its value.
    QCOMPARE(ChineseResultLine(FiguresOfSession(chineseFixture())).section(' ', 6, 7),
             QString("理论码长 -"));
    // Consistency is already a percentage and is printed as it is, while accuracy is multiplied by
    // 100. The 7900 ms are cut to 7 seconds, not rounded up.
    QCOMPARE(ResultLine(FiguresOfSession(englishFixture())),
             QString("WPM 7.59 raw 10.63 accuracy 71.43% consistency 0.53% characters 7 errors 2 "
                     "time 0:07"));
    QCOMPARE(DurationText(59999), QString("0:59"));
    QCOMPARE(DurationText(61000), QString("1:01"));
    // From one hour on the hours are added and the minutes are padded to two digits.
    QCOMPARE(DurationText(3 * 3600000 + 5 * 60000 + 9000), QString("3:05:09"));
}

void FiguresTest::emptySessionsGiveZeros() {
    // An empty session has no time, keys or characters to divide by, so every ratio has to handle
    // zero. Both kinds are tried because each has figures of its own.
    for (PracticeKind kind : {PracticeKind::EnglishArticle, PracticeKind::ChineseArticle}) {
        const SessionFigures f = FiguresOfSession(session(kind, {}));
        QCOMPARE(f.ms, qint64(0));
        QCOMPARE(f.keys, 0);
        QVERIFY(!qIsNaN(f.accuracy) && !qIsNaN(f.wpm) && !qIsNaN(f.speed) && !qIsNaN(f.codeLength)
                && !qIsNaN(f.keyAccuracy) && !qIsNaN(f.keysPerSecond) && !qIsNaN(f.consistency));
        // Searching the text also catches bad values in printed figures that are not checked one
        // by one above.
        QVERIFY(!ResultLine(f).contains("nan") && !ResultLine(f).contains("inf"));
    }
}

// No widgets are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(FiguresTest)
#include "tst_figures.moc"
