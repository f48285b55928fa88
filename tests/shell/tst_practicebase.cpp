// The practice-window base and the drawn buttons every window uses.
#include <QSignalSpy>
#include <QtTest>

#include "core/clock.h"
#include "core/picturebox.h"
#include "shell/drawnbutton.h"
#include "shell/practicewindow.h"
#include "testenv.h"

namespace {
// The `using` lines make the protected clock calls public, and the overrides only count what the
// base calls. The tests drive the base through this class and read the counters, with no real
// practice behind it.
class ProbeWindow : public PracticeWindow {
public:
    int openedCount = 0, closingCount = 0, ticks = 0;
    bool clockStoppedWhenClosing = false;
    using PracticeWindow::startClock;
    using PracticeWindow::stopClock;
    using PracticeWindow::pauseClock;
    using PracticeWindow::resumeClock;
protected:
    void opened() override { ++openedCount; }
    void closing() override {
        ++closingCount;
        // Sampled inside the hook because the order matters: the base has to stop the clock before
        // it calls closing(). A check made after close() could not tell which came first.
        clockStoppedWhenClosing = !clockRunning();
    }
    void clockTick() override { ++ticks; }
};
} // namespace

class PracticeBaseTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void openedOnceAfterShowClosingOnce();
    void notOpenedWhenClosedBeforeFirstPaint();
    void clockTextAcrossMidnight();
    void clockLeavesOutPausesAndFreezesWhenStopped();
    void buttonLightsInsideExclusiveBounds();
    void buttonClicksAndPointer();
    void disabledButtonIgnoresMouse();
};

void PracticeBaseTest::openedOnceAfterShowClosingOnce() {
    // On the heap, because the window deletes itself when closed. The QPointer turns null at that
    // moment and so shows the deletion.
    auto* w = new ProbeWindow;
    QPointer<ProbeWindow> guard(w);
    w->show();
    QCOMPARE(w->openedCount, 0);  // not before the window has been painted
    QTRY_COMPARE(w->openedCount, 1);
    // A second show paints the window again. The count must stay at 1, so opened() belongs to the
    // first paint and not to each show.
    w->hide();
    w->show();
    QCoreApplication::processEvents();
    QCOMPARE(w->openedCount, 1);
    // The clock must be running here, otherwise clockStoppedWhenClosing would be true without the
    // base having stopped anything.
    w->startClock();
    w->close();
    QCOMPARE(w->closingCount, 1);
    QVERIFY(w->clockStoppedWhenClosing);
    QTRY_VERIFY(guard.isNull());  // practice windows delete themselves on close
}

void PracticeBaseTest::notOpenedWhenClosedBeforeFirstPaint() {
    ProbeWindow w;
    // This window lives on the stack, so deletion on close has to be off. With it on, the event
    // loop below would delete memory that was never allocated with new.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.close();
    // Gives a queued opened() call time to arrive. Without the wait a count of 0 would prove
    // nothing.
    QTest::qWait(20);
    // No input method or music for a window that is already gone (no message over nothing).
    QCOMPARE(w.openedCount, 0);
    // closing() comes even when opened() never did, so an override may not rely on what opened()
    // sets up.
    QCOMPARE(w.closingCount, 1);
}

void PracticeBaseTest::clockTextAcrossMidnight() {
    // Ten seconds before midnight, so 75 seconds later it is 00:01:05 on the next day. Subtracting
    // times of day alone would give 65 - 86390, a negative number; the date has to take part.
    TestClock clock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 50)));
    ProbeWindow w;
    QCOMPARE(w.elapsedText(), QStringLiteral("00:00"));
    w.startClock();
    clock.pass(75);
    QCOMPARE(w.elapsedSeconds(), 75);
    QCOMPARE(w.elapsedText(), QStringLiteral("01:15"));
}

void PracticeBaseTest::clockLeavesOutPausesAndFreezesWhenStopped() {
    TestClock clock;
    ProbeWindow w;
    w.resumeClock();  // nothing to resume
    QVERIFY(!w.clockRunning());
    w.startClock();
    clock.pass(30);
    w.pauseClock();
    QVERIFY(w.clockPaused() && !w.clockRunning());
    clock.pass(60);  // the pause does not count
    QCOMPARE(w.elapsedSeconds(), 30);
    w.resumeClock();
    QVERIFY(!w.clockPaused() && w.clockRunning());
    // Resuming moves the start to the present moment. The 30 seconds from before the pause are
    // kept apart from it and added, so 45 more give 75, or 01:15.
    QCOMPARE(w.clockStart(), clock.now.time());
    clock.pass(45);
    QCOMPARE(w.elapsedText(), QStringLiteral("01:15"));
    w.stopClock();
    clock.pass(10);
    QCOMPARE(w.elapsedSeconds(), 75);
    w.startClock();  // a new start counts from nothing
    QCOMPARE(w.elapsedSeconds(), 0);
}

void PracticeBaseTest::buttonLightsInsideExclusiveBounds() {
    QWidget window;
    window.resize(200, 100);
    DrawnButton b(&window, QRect(10, 10, 40, 20));
    QPixmap lit(40, 20);
    lit.fill(Qt::red);
    b.setLitPicture(lit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    struct Case { QPoint p; bool lit; };
    // The rectangle has its edges at x 10 and 50 and y 10 and 30, and a point on an edge is
    // outside. So (11, 11) and (49, 29) light the button, while x = 10, x = 50 and y = 30 do not.
    // QRect::contains would accept x = 10.
    const Case cases[] = {{{10, 15}, false}, {{11, 11}, true}, {{49, 29}, true},
                          {{50, 20}, false}, {{30, 30}, false}, {{30, 20}, true}};
    for (const Case& c : cases) {
        QTest::mouseMove(&window, c.p);
        QCOMPARE(b.isLit(), c.lit);
        QCOMPARE(b.litPicture()->isVisible(), c.lit);
    }
}

void PracticeBaseTest::buttonClicksAndPointer() {
    QWidget window;
    window.resize(200, 100);
    DrawnButton a(&window, QRect(0, 0, 50, 50));
    DrawnButton b(&window, QRect(50, 0, 50, 50));
    QSignalSpy clicksA(&a, &DrawnButton::clicked), clicksB(&b, &DrawnButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&window, QPoint(20, 20));
    QCOMPARE(window.cursor().shape(), Qt::PointingHandCursor);
    // Straight from one button to its neighbour: the pointer stays the hand.
    QTest::mouseMove(&window, QPoint(70, 20));
    QVERIFY(!a.isLit());
    QVERIFY(b.isLit());
    // If the button being left put the arrow back after its neighbour had set the hand, the arrow
    // would show here.
    QCOMPARE(window.cursor().shape(), Qt::PointingHandCursor);
    // Both clicks hit b, yet only the left one may count, which makes the expected total 1.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(70, 20));
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(70, 20));
    QCOMPARE(clicksB.count(), 1);
    QCOMPARE(clicksA.count(), 0);
    QTest::mouseMove(&window, QPoint(150, 80));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

void PracticeBaseTest::disabledButtonIgnoresMouse() {
    QWidget window;
    window.resize(100, 100);
    DrawnButton b(&window, QRect(0, 0, 50, 50));
    QSignalSpy clicks(&b, &DrawnButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&window, QPoint(20, 20));
    // The pointer is already inside, so the button is lit now. Disabling has to put the light out
    // by itself, since no mouse move follows.
    b.setEnabled(false);
    QVERIFY(!b.isLit());
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(clicks.count(), 0);
}

QTEST_MAIN(PracticeBaseTest)
#include "tst_practicebase.moc"
