// The two game windows driven as a user would: the buttons, the keys and commits, the end of
// a game with the picture message box, and the timers.
#include <QtTest>
#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "core/picturebox.h"
#include "core/random.h"
#include "core/settings.h"
#include "games/frmgameapp.h"
#include "games/frmgamemou.h"
#include "services/picturelib.h"
#include "shell/formregistry.h"
#include "shell/typebox.h"
#include "testenv.h"
#include "typing.h"
#include "wubicode/wubidata.h"

namespace {

// Searches the whole tree of children, so timers owned by nested widgets are found too. A running
// timer without an object name adds an empty string, which still makes the list non-empty, so the
// isEmpty() checks hold for it as well.
QStringList activeTimers(QObject* w) {
    QStringList names;
    for (QTimer* t : w->findChildren<QTimer*>())
        if (t->isActive()) names << t->objectName();
    return names;
}

// The picture a box shows, compared with a library picture.
bool shows(PictureBox* box, const QString& name) {
    // Both sides become QImage because QImage compares pixel by pixel, while QPixmap has no
    // comparison of contents.
    return box->image().toImage() == LibraryBitmap(name).toImage();
}

} // namespace

// Qt Test calls init() and cleanup() around every test slot, so the members below are rebuilt each
// time. The tests mostly call the tick methods themselves, which moves a game by a known number of
// steps whatever the speed of the machine.
class GameWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void init() {
        // The folder must exist before the table is written, and the table must be written before
        // LoadWubiTables() reads it. These three characters are the ones the Chinese apple test
        // later accepts.
        m_folder = std::make_unique<TestProgramFolder>(true);
        m_folder->writeFile("wb86.dat", QByteArrayLiteral("吕k0h2k0 扩rypy 国l0g0y0i3 "));
        Settings.WuBi.Wb86 = 1;
        QVERIFY(LoadWubiTables());
        m_messages = std::make_unique<MessageRecorder>();
        m_asked.clear();
        // With 2 the game stays stopped after the box; with 6 a new one starts. Tests that set 6
        // rely on this line to put 2 back for the next test.
        m_answer = 2;
        // The answer is read when the box asks, not when the handler is installed, so a test can
        // change m_answer between two games. The picture names pile up in the order the boxes were
        // asked.
        m_typeBox.emplace(TypeBoxAnswers(), [this](const TypeBoxQuestion& q) {
            m_asked << q.picture;
            return m_answer;
        });
        // Seeding again here makes a test's random draws independent of the tests that ran before
        // it.
        m_random.emplace(RandomAnswers(), SeededRandom(3));
    }
    // Runs after a failed test as well. The services are installed again because
    // moleChineseNeedsWubi() replaces them, and the folder goes last, after the objects that were
    // set up on top of it.
    void cleanup() {
        m_typeBox.reset();
        m_random.reset();
        m_messages.reset();
        InstallQuietServices();
        m_folder.reset();
    }

    void opensFromTheMenuNames() {
        QVERIFY(FormRegistered("frmGameApp"));
        QVERIFY(FormRegistered("frmGameMou"));
        std::unique_ptr<QWidget> w(CreateForm("frmGameApp", nullptr));
        QVERIFY(qobject_cast<frmGameApp*>(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("吃苹果"));
        // Nothing runs before a game.
        QVERIFY(activeTimers(w.get()).isEmpty());
    }

    void appleLetterGame() {
        // The settings are filled in before the window is built, since the interval and the time
        // shown below are checked before any click.
        Settings.GameApp.Style = 0;
        Settings.GameApp.CharNums = 3;
        Settings.GameApp.Speed = 50;
        Settings.GameApp.GameTime = 1;
        frmGameApp w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.Timer_move->interval(), 100);
        QCOMPARE(w.Text1->text(), QStringLiteral("1"));
        QVERIFY(w.Pg2->isVisible() && !w.Pg3->isVisible());

        // A time limit that is not a positive whole number is refused before the game.
        for (const char* bad : {"0", "x", "-1"}) {
            // Every refused start leaves one message, which is why three bad values must give
            // exactly three entries.
            w.Text1->setText(QString::fromLatin1(bad));
            w.clickStart();
            QVERIFY(!w.gameRunning());
        }
        QCOMPARE(m_messages->entries.size(), 3);
        QVERIFY(m_messages->entries[0].text.contains(QStringLiteral("限时")));
        // Two minutes are 120 seconds, so a single clock tick further down must show 01:59.
        w.Text1->setText(QStringLiteral("2"));
        w.clickStart();
        QVERIFY(w.gameRunning());
        QVERIFY(!w.Text1->isEnabled());
        QVERIFY(!w.Pg2->isVisible() && w.Pg3->isVisible() && w.Pic_apple->isVisible());
        QVERIFY(shows(w.Pic_start, "pps2") && w.Pic_start->isVisible());
        QVERIFY(w.Timer_spare->isActive() && w.Timer_move->isActive());

        w.spareTick();
        QCOMPARE(w.Lb_time->text(), QStringLiteral("01:59"));
        for (int t = 0; t < 3; ++t) w.moveTick();
        const AppleSlot& s = w.game().slot(0);
        QVERIFY(w.Pic_char[0]->isVisible());
        // A slot keeps a shown position, shownTop, apart from the top that the pause check below
        // reads; the picture must follow shownTop.
        QCOMPARE(w.Pic_char[0]->pos(), QPoint(s.left, s.shownTop));
        // The picture number is the letter's distance from A: an apple with C shows apple2.
        QVERIFY(shows(w.Pic_char[0], QStringLiteral("apple%1").arg(s.ch.ch.unicode() - u'A')));
        // Keys go to the game, lower case eats capitals; the eaten apple stays on show.
        QTest::keyClick(&w, s.ch.ch.toLower().toLatin1());
        // Both keys are meant to miss, giving one hit in three presses, or 33.33%. This counts on
        // the seed: if an apple in play carried Z, the third key would be a second hit.
        QTest::keyClick(&w, '7');
        QTest::keyClick(&w, 'z');
        QCOMPARE(w.Lb_Ok->text(), QStringLiteral("1"));
        QCOMPARE(w.Lb_Rate->text(), QStringLiteral("33.33%"));
        QVERIFY(w.Pic_char[0]->isVisible() && shows(w.Pic_char[0], "applel1"));

        // Pause freezes the clock and the apples; keys still count.
        w.clickPause();
        // The tooltip names what the next click will do, so it reads "continue" while the game is
        // paused.
        QCOMPARE(w.pauseToolTip(), QStringLiteral("继续"));
        QVERIFY(shows(w.Pic_pause, "pps4"));
        QVERIFY(!w.Timer_spare->isActive() && !w.Timer_move->isActive());
        QVERIFY(w.Timer_wolf->isActive() && w.Timer_apple->isActive());
        const int top = w.game().slot(1).top;
        // A stopped timer alone would not pass this check: the tick is called directly, so
        // moveTick() itself has to respect the pause.
        w.moveTick();
        QCOMPARE(w.game().slot(1).top, top);
        w.clickPause();
        QCOMPARE(w.pauseToolTip(), QStringLiteral("暂停"));
        QVERIFY(w.Timer_move->isActive());

        w.clickStop();
        QVERIFY(!w.gameRunning());
        QVERIFY(activeTimers(&w).isEmpty());
        for (int i = 0; i < 3; ++i) QVERIFY(!w.Pic_char[i]->isVisible());
        QVERIFY(shows(w.Pic_start, "pps1"));
    }

    void appleLostAfterTheSeventhWolfAndWon() {
        Settings.GameApp.Style = 0;
        Settings.GameApp.CharNums = 1;
        Settings.GameApp.Speed = 100;
        frmGameApp w;
        w.show();
        // Speed 100 gives 2 ms where speed 50 gave 100 ms in the test before, so a higher speed
        // means a shorter interval.
        QCOMPARE(w.Timer_move->interval(), 2);
        w.Text1->setText(QStringLiteral("1"));
        w.clickStart();
        w.Timer_move->stop();  // the test moves the apples itself
        w.Timer_spare->stop();
        int wolves = 0;
        // The limit of 5000 ends the loop even if the game is never lost. The clock moves once in
        // 50 steps, so the sixtieth second of this one-minute game would fall at t = 2950; the
        // loss has to come before that.
        for (int t = 0; t < 5000 && !w.game().losing(); ++t) {
            if (t % 50 == 0) w.spareTick();
            w.moveTick();
            // Counted afresh on each pass, so that after the loop the variable holds the number of
            // wolves at the moment of losing.
            wolves = 0;
            for (PictureBox* p : w.Pic_wolf) wolves += p->isVisible();
            if (!w.game().losing()) QVERIFY(wolves <= 6);
        }
        QVERIFY(w.game().losing());
        QCOMPARE(wolves, 7);
        QVERIFY(w.Pic_eat->isVisible() && w.Timer_eat->isActive());
        QVERIFY(!w.Timer_move->isActive() && !w.Timer_wolf->isActive());
        // Losing is a phase of its own: the game timers have stopped, but Timer_eat still has to
        // run its animation before the box asks. This wait runs the event loop that the animation
        // needs.
        QTRY_COMPARE_WITH_TIMEOUT(m_asked, QStringList{"applefai"}, 5000);
        QCOMPARE(w.Pic_eat->y(), w.Pic_apple->y());
        QVERIFY(shows(w.Pic_eat, "applea4"));
        QVERIFY(!w.gameRunning());
        QVERIFY(activeTimers(&w).isEmpty());

        // A new game wins when the time is up; the first answer plays again.
        m_answer = 6;
        w.clickStart();
        for (PictureBox* p : w.Pic_wolf) QVERIFY(!p->isVisible());
        QVERIFY(!w.Pic_eat->isVisible());
        // Sixty ticks use up the one minute. The box is answered within the last tick, so the next
        // game is already running, with a full clock, when the checks follow.
        for (int sec = 0; sec < 60; ++sec) w.spareTick();
        QCOMPARE(m_asked, (QStringList{"applefai", "applewin"}));
        QVERIFY(w.gameRunning());
        QCOMPARE(w.Lb_time->text(), QStringLiteral("01:00"));
        w.clickStop();
    }

    void appleChineseApples() {
        Settings.GameApp.Style = 1;
        Settings.GameApp.CharNums = 2;
        frmGameApp w;
        w.show();
        w.clickStart();
        w.spareTick();
        // Enough steps for both slots to have received a character; the two commits below depend
        // on that.
        for (int t = 0; t < 20; ++t) w.moveTick();
        const QChar a = w.game().slot(0).ch.ch, b = w.game().slot(1).ch.ch;
        QVERIFY(QStringLiteral("吕扩国").contains(a));
        // The blank apple with its code printed on it.
        QVERIFY(!shows(w.Pic_char[0], "applenul"));
        // The same size but different pixels show that the code was drawn on the blank picture.
        QCOMPARE(w.Pic_char[0]->size(), LibraryBitmap("applenul").size());
        // Two characters committed at once are handled one by one.
        CommitText(&w, QString(a) + QString(b));
        // The expectation covers both draws: two apples with the same character are to give one
        // hit, two different ones give two. The presses are 2 in either case.
        QCOMPARE(w.game().hits(), a == b ? 1 : 2);
        QCOMPARE(w.game().presses(), 2);
        w.clickStop();
    }

    void moleGame() {
        Settings.GameMou.Style = 0;
        Settings.GameMou.CharNums = 2;
        Settings.GameMou.Speed = 100;
        Settings.GameMou.OverTime = 4;
        frmGameMou w;
        w.show();
        // The same speed value means 500 ms here and 2 ms in the apple game; the two windows have
        // their own scales.
        QCOMPARE(w.Timer_move->interval(), 500);
        w.Text1->setText(QStringLiteral("1"));
        w.clickStart();
        QVERIFY(w.ds3->isVisible() && !w.ds2->isVisible());
        w.moveTick();
        w.moveTick();
        w.moveTick();  // no third mole with CharNums 2
        QCOMPARE(w.game().molesUp(), 2);
        // Taken as a copy, because the letter and the hole are still needed after the mole has
        // been hit and its slot has changed.
        const MoleSlot first = w.game().slot(0);
        // Pictures are indexed by hole, countdown timers by slot. Mixing the two up would look at
        // the wrong mole.
        QVERIFY(w.Pic_char[first.hole]->isVisible());
        QVERIFY(w.Timer_mouse[0]->isActive() && w.Timer_mouse[1]->isActive());
        QVERIFY(!w.Timer_mouse[2]->isActive());

        // Pausing stops every countdown.
        w.clickPause();
        QVERIFY(activeTimers(&w).isEmpty());
        w.clickPause();

        QTest::keyClick(&w, first.ch.ch.toLower().toLatin1());
        QCOMPARE(w.Lb_Ok->text(), QStringLiteral("1"));
        QCOMPARE(w.Lb_Rate->text(), QStringLiteral("100.00%"));
        QVERIFY(shows(w.Pic_char[first.hole], "mymousemouse3"));
        QVERIFY(!w.Timer_mouse[0]->isActive());
        // The hole stays taken while the picture of the hit mole is on show. Once that is hidden,
        // the hole goes to the end of the free list.
        QVERIFY(!w.game().freeHoles().contains(first.hole));
        QTRY_VERIFY(!w.Pic_char[first.hole]->isVisible());
        QCOMPARE(w.game().freeHoles().last(), first.hole);

        // The second mole escapes after its four seconds and eats the first flower.
        const int hole = w.game().slot(1).hole;
        for (int t = 0; t < 4; ++t) w.moleTick(1);
        QVERIFY(!w.Pic_char[hole]->isVisible());
        QVERIFY(w.Pic_wolf[0]->isVisible() && !w.Pic_wolf[1]->isVisible());
        QVERIFY(!w.Timer_mouse[1]->isActive());

        // Seven more escapes lose the game; the flowers stay eaten until the next start.
        for (int n = 0; n < 7; ++n) {
            w.moveTick();
            // After an escape one slot is free again and moveTick() may fill either, so the loop
            // looks for a slot in use. With the escape above, the seven rounds make eight, which
            // fills Pic_wolf[0] to Pic_wolf[7].
            int slot = w.game().slot(0).isFree() ? 1 : 0;
            for (int t = 0; t < 4; ++t) w.moleTick(slot);
        }
        QCOMPARE(m_asked, QStringList{"mousefai"});
        QVERIFY(!w.gameRunning());
        QVERIFY(activeTimers(&w).isEmpty());
        QVERIFY(w.Pic_wolf[7]->isVisible());
        m_answer = 6;
        for (int s = 0; s < 60; ++s) w.spareTick();
        QVERIFY(!w.gameRunning());  // the clock does nothing while no game runs
        w.clickStart();
        QVERIFY(!w.Pic_wolf[0]->isVisible());
        for (int s = 0; s < 60; ++s) w.spareTick();
        QCOMPARE(m_asked, (QStringList{"mousefai", "mousewin"}));
        QVERIFY(w.gameRunning());
        w.clickStop();
    }

    void moleChineseNeedsWubi() {
        Settings.GameMou.Style = 1;
        Settings.GameMou.CharNums = 3;
        {
            frmGameMou w;
            // The window lives on the stack, so it must not delete itself when closed.
            w.setAttribute(Qt::WA_DeleteOnClose, false);
            w.show();
            QTest::qWait(20);
            QVERIFY(m_messages->entries.isEmpty());
            w.clickStart();
            for (int t = 0; t < 3; ++t) w.moveTick();
            QString all;
            for (int i = 0; i < 3; ++i) all += w.game().slot(i).ch.ch;
            CommitText(&w, all);
            QCOMPARE(w.game().hits(), 3);
            w.clickStop();
        }
        // From here on the Wubi input method counts as not installed. cleanup() brings it back.
        InstallQuietServices(false);
        auto* w = new frmGameMou;
        // This window may delete itself on closing. The guard then turns null, and it is tested
        // first below so that w is not used after deletion; deleting a null pointer does nothing.
        QPointer<frmGameMou> guard(w);
        w->show();
        QTRY_VERIFY(guard.isNull() || !w->isVisible());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("没有安装五笔输入法！")});
        delete guard.data();
        // The apple game stays open without the Wubi input method.
        Settings.GameApp.Style = 1;
        frmGameApp a;
        a.setAttribute(Qt::WA_DeleteOnClose, false);
        a.show();
        // The recorder still holds the message of the mole window, so the second entry is the one
        // from this window.
        QTRY_COMPARE(m_messages->entries.size(), 2);
        QVERIFY(a.isVisible());
    }

    // The mouse events go to the window and not to the pictures, so the window itself must work
    // out from the position what was meant, even when the picture there is hidden.
    void hoverRules() {
        Settings.GameApp.Style = 0;
        frmGameApp w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.Pic_start->geometry().center();
        const QPoint pause = w.Pic_pause->geometry().center();
        QTest::mouseMove(&w, start);
        QVERIFY(w.Pic_start->isVisible());
        QTest::mouseMove(&w, pause);
        QVERIFY(!w.Pic_start->isVisible() && !w.Pic_pause->isVisible());  // no game: no pause
        QTest::mouseClick(&w, Qt::LeftButton, {}, start);
        QVERIFY(w.gameRunning());
        // One pixel off the earlier point, so that the mouse position really changes.
        QTest::mouseMove(&w, pause + QPoint(1, 1));
        QVERIFY(w.Pic_start->isVisible() && w.Pic_pause->isVisible());
        QTest::mouseClick(&w, Qt::LeftButton, {}, pause + QPoint(1, 1));
        QCOMPARE(w.pauseToolTip(), QStringLiteral("继续"));
        QTest::mouseMove(&w, QPoint(300, 200));
        QVERIFY(!w.Pic_pause->isVisible() && w.Pic_start->isVisible());
        QTest::mouseClick(&w, Qt::LeftButton, {}, w.Pic_stop->geometry().center());
        QVERIFY(!w.gameRunning());
        // The same point as above, where Pic_start stayed visible during the game; with no game
        // running it must be hidden.
        QTest::mouseMove(&w, QPoint(300, 200));
        QVERIFY(!w.Pic_start->isVisible());
    }

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    QStringList m_asked;
    qint32 m_answer = 2;
    // Held in optionals so that init() can start a fresh scope for each test and cleanup() can end
    // it at a chosen point.
    std::optional<TestAnswers<qint32, TypeBoxQuestion>::Scope> m_typeBox;
    std::optional<TestAnswers<double>::Scope> m_random;
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(GameWindowsTest)
#include "tst_gamewindows.moc"
