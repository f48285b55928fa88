// The rules of the two games, driven tick by tick with the seeded or scripted random numbers.
#include <QtTest>
#include <deque>
#include <optional>

#include "core/picturebox.h"
#include "core/random.h"
#include "core/settings.h"
#include "games/applegame.h"
#include "games/frmgameapp.h"
#include "games/frmgamemou.h"
#include "games/gamechars.h"
#include "games/molegame.h"
#include "services/picturelib.h"
#include "shell/typebox.h"
#include "testenv.h"
#include "wubicode/wubidata.h"

namespace {

// Plays the scripted numbers first, then a seeded generator.
struct ScriptedRandom {
    std::deque<double> script;
    std::function<double()> rest = SeededRandom(11);
    TestAnswers<double>::Scope scope{RandomAnswers(), [this] {
        if (script.empty()) return rest();
        const double r = script.front();
        script.pop_front();
        return r;
    }};
};

// Letter k ("A" + k) and column c of a 10-column board as random numbers.
double letter(int k) { return (k + 0.5) / 25.0; }
double column(int c) { return (c + 0.5) / 10.0; }

// Moves until an apple escapes (refilling the slot each second); returns the move result.
AppleGame::Move moveUntilEscape(AppleGame& g) {
    for (int t = 0; t < 2000; ++t) {
        if (t % 10 == 0 && g.slot(0).isFree())
            g.spareTick();
        const AppleGame::Move m = g.moveTick();
        if (!m.escaped.isEmpty())
            return m;
    }
    return {};
}

// What a game window shows while it asks whether to play again.
struct AskedWith {
    QString picture;
    QString lastSound;
    bool startLit = false;
    int piecesShown = 0;  // apples or moles on the board
};

// The apples or moles a game window shows.
template <typename Window>
int piecesShown(const Window& w) {
    int n = 0;
    for (PictureBox* p : w.Pic_char) n += p->isVisible();
    return n;
}

// Plays a one-minute game to its win with a piece on the board, answering the play-again
// question with `answer`; returns what the window showed while it asked (nothing when no
// piece came up).
template <typename Window>
AskedWith winAndAsk(Window& w, qint32 answer, const SoundRecorder& sounds) {
    AskedWith asked;
    TestAnswers<qint32, TypeBoxQuestion>::Scope box(TypeBoxAnswers(), [&](const TypeBoxQuestion& q) {
        asked.picture = q.picture;
        asked.lastSound = sounds.calls.isEmpty() ? QString() : sounds.calls.back().path;
        asked.startLit = w.Pic_start->isVisible() &&
                         w.Pic_start->image().toImage() == LibraryBitmap("pps2").toImage();
        asked.piecesShown = piecesShown(w);
        return answer;
    });
    w.Text1->setText(QStringLiteral("1"));
    w.clickStart();
    for (QTimer* t : w.template findChildren<QTimer*>()) t->stop();  // the test ticks itself
    w.spareTick();
    for (int t = 0; t < 200 && piecesShown(w) == 0; ++t) w.moveTick();
    if (piecesShown(w) == 0) return asked;
    for (int sec = 1; sec < 60; ++sec) w.spareTick();
    return asked;
}

} // namespace

class GameRulesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_random.emplace(RandomAnswers(), SeededRandom(5)); }
    void cleanup() { m_random.reset(); }

    void randomSeam() {
        m_random.emplace(RandomAnswers(), SeededRandom(42));
        const double a = RandomNumber(), b = RandomNumber();
        m_random.emplace(RandomAnswers(), SeededRandom(42));
        QCOMPARE(RandomNumber(), a);
        QCOMPARE(RandomNumber(), b);
        m_random.emplace(RandomAnswers(), [] { return 1.0; });  // out of range: still a valid draw
        QCOMPARE(RandomBelow(25), 24);
        m_random.reset();
        for (int i = 0; i < 1000; ++i) {
            const double r = RandomNumber();
            QVERIFY(r >= 0.0 && r < 1.0);
        }
    }

    void timeLimitAndTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");  // 0: refused
        QTest::newRow("plain") << "3" << 3;
        QTest::newRow("blanks") << " 12 " << 12;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("fraction") << "1.5" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("too long") << "1000" << 0;
        QTest::newRow("fullwidth") << "５" << 0;
    }
    void timeLimitAndTexts() {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(ParseGameMinutes(text).value_or(0), minutes);
    }

    void appleMoveInterval() {
        const int cases[][2] = {{1, 198}, {50, 100}, {90, 20}, {99, 2}, {100, 2}};
        for (const auto& c : cases)
            QCOMPARE(AppleGame::moveInterval(c[0]), c[1]);
        QCOMPARE(MoleGame::moveInterval(50), 750);
        QCOMPARE(MoleGame::moveInterval(100), 500);
    }

    void appleOneMinuteGameAndSteps() {
        AppleGame g(false, 3);
        g.start(1);
        AppleGame::Second s = g.spareTick();
        QCOMPARE(g.timeText(), QStringLiteral("00:59"));
        QCOMPARE(s.filled, (QVector<int>{0, 1, 2}));
        // New apples start below the board, one apple height apart, in distinct columns.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(g.slot(i).top, 303 + 50 * i);
            QCOMPARE(g.slot(i).step, 3);
            QCOMPARE(g.slot(i).left % 49, 0);
            QVERIFY(!g.slot(i).visible);
        }
        QVERIFY(g.slot(0).left != g.slot(1).left && g.slot(1).left != g.slot(2).left &&
                g.slot(0).left != g.slot(2).left);
        QVERIFY(g.slot(0).ch.ch != g.slot(1).ch.ch && g.slot(1).ch.ch != g.slot(2).ch.ch &&
                g.slot(0).ch.ch != g.slot(2).ch.ch);
        // A whole minute at speed 50 (ten moves a second), eating every apple at once.
        AppleGame p(false, 1);
        p.start(1);
        for (int sec = 59; sec > 0; --sec) {
            s = p.spareTick();
            QVERIFY(!s.won);
            QCOMPARE(p.secondsLeft(), sec);
            QCOMPARE(s.filled, QVector<int>{0});
            QCOMPARE(p.slot(0).step, sec % 5 == 0 ? 10 : 3);
            for (int t = 0; t < 10; ++t) {
                p.moveTick();
                if (t == 0) QCOMPARE(p.keyPress(p.slot(0).ch.ch), 0);
            }
        }
        QCOMPARE(p.hits(), 59);
        QCOMPARE(p.accuracyText(), QStringLiteral("100.00%"));
        QVERIFY(p.spareTick().won);
        QCOMPARE(p.timeText(), QStringLiteral("00:00"));
        QVERIFY(!p.running());
        QCOMPARE(p.keyPress(u'A'), -1);
        QCOMPARE(p.presses(), 59);
    }
    void appleRisesByStep() {
        AppleGame g(false, 1);
        g.start(1);
        g.spareTick();  // 59 left: step 3
        const int top = g.slot(0).top;
        g.moveTick();
        QCOMPARE(g.slot(0).top, top - 3);
        QVERIFY(!g.slot(0).visible);  // still below the board when it was moved
        g.moveTick();
        QVERIFY(g.slot(0).visible);
        QCOMPARE(g.slot(0).shownTop, top - 3);
    }

    void appleSeventhEscapeLoses() {
        AppleGame g(false, 1);
        g.start(10);
        for (int n = 1; n <= 6; ++n) {
            const AppleGame::Move m = moveUntilEscape(g);
            QCOMPARE(m.escaped.size(), 1);
            QCOMPARE(m.firstWolf, n - 1);
            QVERIFY(!m.lost);
            QCOMPARE(g.wolves(), n);
            QVERIFY(!g.losing());
        }
        const AppleGame::Move m = moveUntilEscape(g);
        QCOMPARE(m.firstWolf, 6);
        QVERIFY(m.lost);
        QCOMPARE(g.wolves(), 0);
        QVERIFY(g.losing() && g.running());
        // While the eater walks: no win, no new apples, no moves; keys still count.
        const int left = g.secondsLeft();
        QVERIFY(g.spareTick().filled.isEmpty());
        QCOMPARE(g.secondsLeft(), left - 1);
        g.keyPress(u'Q');
        QCOMPARE(g.presses(), 1);
        g.finishLoss();
        QVERIFY(!g.running());
    }

    void appleOnlyOnBoardAndOnce() {
        ScriptedRandom r;
        r.script = {letter(0), column(4)};
        AppleGame g(false, 1);
        g.start(1);
        g.spareTick();
        QCOMPARE(g.slot(0).ch.ch, QChar(u'A'));
        QCOMPARE(g.slot(0).left, 4 * 49);
        QCOMPARE(g.keyPress(u'a'), -1);  // still below the board
        g.moveTick();
        QCOMPARE(g.keyPress(u'b'), -1);
        QCOMPARE(g.keyPress(u'a'), 0);   // lower case eats the capital letter
        QVERIFY(g.slot(0).isFree() && g.slot(0).eaten);
        QCOMPARE(g.keyPress(u'A'), -1);  // the eaten apple is still on show but gone
        QCOMPARE(g.hits(), 1);
        QCOMPARE(g.presses(), 4);
        QCOMPARE(g.accuracyText(), QStringLiteral("25.00%"));
        g.keyPress(u'x');
        g.keyPress(u'y');
        // 2 hits of 3: start again and eat twice.
        r.script = {letter(2), column(0), letter(3), column(1)};
        AppleGame h(false, 2);
        h.start(1);
        h.spareTick();
        for (int t = 0; t < 40; ++t) h.moveTick();
        QVERIFY(h.keyPress(u'C') == 0 && h.keyPress(u'z') == -1 && h.keyPress(u'D') == 1);
        QCOMPARE(h.accuracyText(), QStringLiteral("66.67%"));
        // Escaped apples cannot be eaten either.
        AppleGame e(false, 1);
        r.script = {letter(5), column(0)};
        e.start(1);
        e.spareTick();
        moveUntilEscape(e);
        QCOMPARE(e.keyPress(u'F'), -1);
    }

    void appleRedrawsCollisions() {
        ScriptedRandom r;
        // Slot 1 draws slot 0's letter and column twice before it gets its own.
        r.script = {letter(7), column(2), letter(7), column(2), letter(7), letter(8), column(2), column(2), column(9)};
        AppleGame g(false, 2);
        g.start(1);
        g.spareTick();
        QCOMPARE(g.slot(1).ch.ch, QChar(u'I'));
        QCOMPARE(g.slot(1).left, 9 * 49);
        QVERIFY(r.script.empty());
    }

    void applePauseFreezes() {
        AppleGame g(false, 1);
        g.start(1);
        g.spareTick();
        g.setPaused(true);
        const int top = g.slot(0).top;
        g.moveTick();
        g.spareTick();
        QCOMPARE(g.slot(0).top, top);
        QCOMPARE(g.secondsLeft(), 59);
        for (int t = 0; t < 10; ++t) g.moveTick();
        g.keyPress(g.slot(0).ch.ch);  // keys count during a pause
        QCOMPARE(g.presses(), 1);
    }

    void moleEighthEscapeLoses() {
        MoleGame g(false, 1, 1);
        g.start(10);
        for (int n = 1; n <= 8; ++n) {
            QCOMPARE(g.moveTick(), 0);
            const MoleGame::MoleTick t = g.moleTick(0);
            QCOMPARE(t.kind, MoleGame::MoleTick::Escaped);
            QCOMPARE(t.flower, n - 1);
            QCOMPARE(t.lost, n == 8);
        }
        QCOMPARE(g.escapes(), 0);
        QVERIFY(!g.running());
    }

    void moleCountdownColours() {
        MoleGame g(false, 1, 6);
        g.start(1);
        QCOMPARE(g.moveTick(), 0);
        struct Step { int countdown; bool red; };
        const Step shown[] = {{6, false}, {5, false}, {4, false}, {3, true}, {2, true}, {1, true}};
        for (int tick = 0; tick < 6; ++tick) {
            QCOMPARE(g.slot(0).countdown, shown[tick].countdown);
            QCOMPARE(g.countdownRed(0), shown[tick].red);
            const auto t = g.moleTick(0);
            QCOMPARE(t.kind, tick < 5 ? MoleGame::MoleTick::CountedDown : MoleGame::MoleTick::Escaped);
        }
        // A short stay shows its first value in blue all the same.
        MoleGame s(false, 1, 3);
        s.start(1);
        s.moveTick();
        QVERIFY(!s.countdownRed(0));
        s.moleTick(0);
        QVERIFY(s.countdownRed(0));
    }

    void moleAtMostCharNumsOnePerTick() {
        MoleGame g(false, 5, 30);
        g.start(5);
        for (int tick = 1; tick <= 9; ++tick) {
            g.moveTick();
            QCOMPARE(g.molesUp(), qMin(tick, 5));
        }
        QSet<int> holes;
        QSet<QChar> letters;
        for (int i = 0; i < 5; ++i) {
            holes.insert(g.slot(i).hole);
            letters.insert(g.slot(i).ch.ch);
        }
        QCOMPARE(holes.size(), 5);
        QCOMPARE(letters.size(), 5);
        QCOMPARE(g.freeHoles().size(), 5);
        QVERIFY(g.slot(5).isFree());
    }

    void moleFreedHoleGoesLast() {
        ScriptedRandom r;
        // First mole: hole index 3 of 0..9, letter "B".
        r.script = {3.5 / 9, letter(1)};
        MoleGame g(false, 2, 30);
        g.start(1);
        QCOMPARE(g.moveTick(), 0);
        QCOMPARE(g.slot(0).hole, 3);
        QCOMPARE(g.freeHoles(), (QVector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9}));
        const MoleGame::Whack w = g.keyPress(u'b');
        QCOMPARE(w.slot, 0);
        QCOMPARE(w.hole, 3);
        QVERIFY(!g.freeHoles().contains(3));  // taken until the whacked mole has gone
        g.releaseHole(3);
        QCOMPARE(g.freeHoles(), (QVector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 3}));
        // The highest draw takes the entry before the last: never the freed hole.
        r.script = {0.999999, letter(2)};
        QCOMPARE(g.moveTick(), 0);
        QCOMPARE(g.slot(0).hole, 9);
        QCOMPARE(g.freeHoles().last(), 3);
        QCOMPARE(g.hits(), 1);
    }

    void molePauseFreezesEveryCountdown() {
        MoleGame g(false, 3, 5);
        g.start(1);
        for (int t = 0; t < 3; ++t) g.moveTick();
        g.setPaused(true);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(g.moleTick(i).kind, MoleGame::MoleTick::Nothing);
        QVERIFY(!g.spareTick());
        QCOMPARE(g.moveTick(), -1);
        for (int i = 0; i < 3; ++i) QCOMPARE(g.slot(i).countdown, 5);
        QCOMPARE(g.secondsLeft(), 60);
        g.setPaused(false);
        QCOMPARE(g.moleTick(2).kind, MoleGame::MoleTick::CountedDown);
    }

    void chineseFromBothTableForms() {
        const QString saved = WubiTableText;
        // "吕" with radical digits, "扩" with letters alone.
        WubiTableText = QStringLiteral("吕k0h2k0 扩rypy\r\n");
        ScriptedRandom r;
        // Places 1 and 9 of the text: "吕" and "扩".
        r.script = {0.0, 0.0, 8.0 / WubiTableText.size(), 8.0 / WubiTableText.size()};
        AppleGame a(true, 1);
        a.start(1);
        a.spareTick();
        QCOMPARE(a.slot(0).ch.ch, QChar(u'吕'));
        QCOMPARE(a.slot(0).ch.code, QStringLiteral("khk"));
        MoleGame m(true, 2, 9);
        m.start(1);
        m.moveTick();
        QCOMPARE(m.slot(0).ch.ch, QChar(u'扩'));
        QCOMPARE(m.slot(0).ch.code, QStringLiteral("rypy"));
        QCOMPARE(m.keyPress(u'吕').slot, -1);
        QCOMPARE(m.keyPress(u'扩').slot, 0);
        // A draw that lands on no character draws again.
        WubiTableText = QStringLiteral("吕k0h2k0") + QString(40, u' ');
        r.script = {0.99, 0.0};
        QCOMPARE(ChooseChineseChar().ch, QChar(u'吕'));
        WubiTableText.clear();  // no table: no apple rather than an empty one
        AppleGame e(true, 1);
        e.start(1);
        QVERIFY(e.spareTick().filled.isEmpty());
        WubiTableText = saved;
    }

    // The end of a won game in each window: the sound, then the question. The apple board
    // stays as the game ended while it is asked; the lawn is cleared and the start button
    // unlit first. "No" leaves either window stopped, "yes" plays again at once.
    void windowsAskToPlayAgainAfterAWin() {
        InstallQuietServices();
        TestProgramFolder folder(true);
        Settings.SysPara.MusicEffect = 1;
        Settings.GameApp.Style = 0;
        Settings.GameApp.CharNums = 1;
        Settings.GameMou.Style = 0;
        Settings.GameMou.CharNums = 1;
        Settings.GameMou.OverTime = 9;
        SoundRecorder sounds;
        for (const qint32 answer : {2, 6}) {
            frmGameApp apple;
            apple.show();
            const AskedWith a = winAndAsk(apple, answer, sounds);
            QCOMPARE(a.picture, QStringLiteral("applewin"));
            QVERIFY(a.lastSound.endsWith(QStringLiteral("win.wav")));
            QVERIFY(a.startLit);
            QCOMPARE(a.piecesShown, 1);

            frmGameMou mole;
            mole.show();
            const AskedWith m = winAndAsk(mole, answer, sounds);
            QCOMPARE(m.picture, QStringLiteral("mousewin"));
            QVERIFY(m.lastSound.endsWith(QStringLiteral("win.wav")));
            QVERIFY(!m.startLit);
            QCOMPARE(m.piecesShown, 0);

            for (GameWindow* w : {static_cast<GameWindow*>(&apple), static_cast<GameWindow*>(&mole)}) {
                QCOMPARE(w->gameRunning(), answer == 6);
                QCOMPARE(w->Pic_start->image().toImage(),
                         LibraryBitmap(answer == 6 ? "pps2" : "pps1").toImage());
            }
            for (PictureBox* p : apple.Pic_char) QVERIFY(!p->isVisible());
            for (PictureBox* p : mole.Pic_char) QVERIFY(!p->isVisible());
        }
    }

private:
    std::optional<TestAnswers<double>::Scope> m_random;
};

QTEST_MAIN(GameRulesTest)
#include "tst_gamerules.moc"
