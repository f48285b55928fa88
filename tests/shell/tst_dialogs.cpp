// The ready prompt and the picture message box.
#include <QTimer>
#include <QtTest>

#include "core/messages.h"
#include "shell/frmabout.h"
#include "shell/ready.h"
#include "shell/typebox.h"
#include "testenv.h"

// Drives the message box, the ready prompt and the about window with synthetic input and checks
// how each one ends. A modal exec() blocks its caller, so the input is queued on zero-delay timers
// that fire inside the dialog's own event loop, with a three-second timer as a way out. The box
// takes its mode and gives back its answer through the same global, BoxResult, which runBox sets
// before each run and reads after it. Each test makes its own TestProgramFolder first; passing
// false gives the case where the picture library is missing.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void typeboxAnswers_data();
    void typeboxAnswers();
    void twoButtonModeIgnoresMiddle();
    void readyClosesOnEnterOnly();
    void withoutLibraryStillAnswers();
    void missingLibraryBoxStandsOverTheProgram();
    void aboutGrowsAndShrinks();
};

// Runs the box modally and acts on it from inside its event loop.
static qint32 runBox(qint32 mode, const std::function<void(typebox*)>& act) {
    BoxPicture = "YRN";
    // BoxResult carries the mode in and the answer out, so the previous answer must be overwritten
    // before each run.
    BoxResult = mode;
    typebox box;
    // Fires only once exec() runs the loop. With the box as context, a pending timer is dropped
    // when the box is destroyed.
    QTimer::singleShot(0, &box, [&] { act(&box); });
    QTimer::singleShot(3000, &box, [&] { box.done(-1); });  // never hang a test
    box.exec();
    return BoxResult;
}

void DialogsTest::typeboxAnswers_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::newRow("click first") << 7 << "click 60,70" << 6;
    QTest::newRow("click middle") << 7 << "click 140,80" << 7;
    QTest::newRow("click third") << 7 << "click 210,90" << 2;
    QTest::newRow("third in two-button mode") << 0 << "click 210,90" << 2;
    QTest::newRow("enter") << 0 << "enter" << 6;
    QTest::newRow("esc") << 7 << "esc" << 2;
    // The pointer rests on the third button, yet Enter still gives the first button's 6, not 2.
    QTest::newRow("enter over third button") << 7 << "hover 210,90 enter" << 6;
}

void DialogsTest::typeboxAnswers() {
    QFETCH(int, mode);
    QFETCH(QString, action);
    QFETCH(int, answer);
    TestProgramFolder folder;
    MessageRecorder messages;
    const qint32 got = runBox(mode, [&](typebox* box) {
        // The action is a small script: "hover 210,90 enter" splits into three parts, and hover
        // takes the coordinates with ++i, so the loop goes on at "enter".
        const QStringList parts = action.split(' ');
        for (int i = 0; i < parts.size(); ++i) {
            const QString& p = parts[i];
            if (p == "click" || p == "hover") {
                const QStringList xy = parts[++i].split(',');
                const QPoint at(xy[0].toInt(), xy[1].toInt());
                QTest::mouseMove(box, at);
                if (p == "click")
                    QTest::mouseClick(box, Qt::LeftButton, {}, at);
            } else if (p == "enter") {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (p == "esc") {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        }
    });
    QCOMPARE(got, answer);
    QVERIFY(messages.entries.isEmpty());
}

void DialogsTest::twoButtonModeIgnoresMiddle() {
    TestProgramFolder folder;
    BoxPicture = "YRN";
    BoxResult = 0;
    typebox box;
    // buttonAt gives 0 for no button, otherwise 1 to 3 from the left.
    QCOMPARE(box.buttonAt(QPoint(140, 80)), 0);
    QCOMPARE(box.buttonAt(QPoint(60, 70)), 1);
    QCOMPARE(box.buttonAt(QPoint(52, 70)), 0);  // bounds are exclusive
    QCOMPARE(box.buttonAt(QPoint(229, 94)), 3);
    // The same box now finds button 2, so the mode is read at each call and not kept from
    // construction.
    BoxResult = 7;
    QCOMPARE(box.buttonAt(QPoint(140, 80)), 2);
    BoxResult = 0;
    // A click on the middle region does not answer in two-button mode.
    const qint32 got = runBox(0, [](typebox* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(140, 80));
        // The answer 2 must come from this later Escape, which shows that the click left the box
        // open.
        QTimer::singleShot(50, b, [b] { QTest::keyClick(b, Qt::Key_Escape); });
    });
    QCOMPARE(got, 2);
}

void DialogsTest::readyClosesOnEnterOnly() {
    TestProgramFolder folder;
    MessageRecorder messages;
    ready r;
    bool stillOpenAfterEsc = false;
    QTimer::singleShot(0, &r, [&] {
        QTest::keyClick(&r, Qt::Key_Escape);
        QTest::keyClick(&r, Qt::Key_A);
        QTest::mouseClick(&r, Qt::LeftButton);
        // Kept in a flag and checked after exec(), because a failing QVERIFY here would leave only
        // the lambda, with the dialog still open.
        stillOpenAfterEsc = r.isVisible();
        QTest::keyClick(&r, Qt::Key_Return);
    });
    QTimer::singleShot(3000, &r, [&] { r.done(-1); });
    QCOMPARE(r.exec(), int(QDialog::Accepted));
    QVERIFY(stillOpenAfterEsc);
    QCOMPARE(r.size(), QSize(282, 45));
}

void DialogsTest::withoutLibraryStillAnswers() {
    TestProgramFolder folder(false);
    MessageRecorder messages;
    const qint32 got = runBox(7, [](typebox* b) { QTest::keyClick(b, Qt::Key_Return); });
    QCOMPARE(got, 6);
    QCOMPARE(messages.texts(), QStringList({"mybmp.dll文件不存在！", "mybmp.dll文件不存在！"}));
}

void DialogsTest::missingLibraryBoxStandsOverTheProgram() {
    TestProgramFolder folder(false);
    QWidget main;
    main.setObjectName("frmMain");
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QList<QWidget*> parents;
    {
        const auto answers = ScopedAnswers(MessageBoxAnswers(), [&](const MessageRequest& r) {
            parents << r.parent;
            return QMessageBox::Ok;
        });
        ready r;  // reads its picture while it is being built, before it is shown
    }
    // Checked first: a failure returns before parents[0] is read from an empty list.
    QCOMPARE(parents.size(), 1);
    QVERIFY(parents[0] == &main);
}

void DialogsTest::aboutGrowsAndShrinks() {
    TestProgramFolder folder;
    frmAbout about;
    QCOMPARE(about.widthTwips(), 0);
    const int startLeft = about.leftTwips();
    about.show();
    QTRY_VERIFY(!about.opening());
    // 11 steps of 500 twips reach just over 366 pixels; then the whole 392-pixel picture shows.
    QCOMPARE(about.widthTwips(), 392 * 15);
    // The left edge moves by half of each growth: 11 * 250 = 2750, then (5880 - 5500) / 2 = 190,
    // together 2940, half of 5880, so the window stays centred.
    QCOMPARE(about.leftTwips(), startLeft - 11 * 250 - (392 * 15 - 5500) / 2);
    QCOMPARE(about.width(), 392);
    // A close while wide is refused and starts the shrinking; it then closes by itself.
    QVERIFY(!about.close());
    QVERIFY(about.closingAnimation());
    QVERIFY(about.isVisible());
    QTRY_VERIFY(!about.isVisible());
    // Shrinking ends at 1 twip, not at the 0 the window had before it was shown.
    QCOMPARE(about.widthTwips(), 1);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
