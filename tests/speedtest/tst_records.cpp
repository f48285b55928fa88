// The records store and the records viewer.
#include <QtTest>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

#include "core/apppaths.h"
#include "shell/mainwindow_access.h"
#include "core/picturebox.h"
#include "speedtest/frmtestrec.h"
#include "speedtest/records.h"
#include "testenv.h"

namespace {

// Builds a record from readable literals. The dates and times must match the two format strings
// exactly, zero padding included, because fromString gives an invalid QDate or QTime otherwise and
// raises no error.
TestRecord rec(const QString& name, const QString& speed, int count, const QString& rate,
               const QString& date, const QString& time) {
    TestRecord r;
    r.userName = name;
    r.speed = speed;
    r.wordNums = qint16(count);
    r.rate = rate;
    r.curDate = QDate::fromString(date, "yyyy-MM-dd");
    r.curTime = QTime::fromString(time, "HH:mm:ss");
    return r;
}

// Reduces the rows to their user names in the order read, so one comparison checks both which rows
// came back and how they were sorted.
QStringList names(const QVector<TestRecord>& rows) {
    QStringList out;
    for (const TestRecord& r : rows)
        out << r.userName;
    return out;
}

// Writes the rows through a store of its own that is gone on return, so callers read back through
// a fresh one. A failed QVERIFY2 leaves only this helper: the test is marked failed, but the
// calling function carries on.
void addAll(const QVector<TestRecord>& rows) {
    RecordsStore store;
    QVERIFY2(store.open(), qPrintable(store.errorText()));
    for (const TestRecord& r : rows)
        QVERIFY2(store.add(r), qPrintable(store.errorText()));
}

// Reads one grid column from top to bottom. A cell without an item counts as an empty string, so a
// blank row compares as "" whether or not the grid created items for it.
QStringList column(QTableWidget* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// A name with a quote and a statement separator. Pasted into SQL text it would end the string
// literal early; fourReads expects it back unchanged as an ordinary name.
const QString kHostile = QStringLiteral("'); drop table test; --");

}  // namespace

// There is no per-test setup. Each test that touches records creates its own TestProgramFolder
// first, before any store or viewer, because both work on the record.mdb in that folder.
class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallQuietServices(); }
    void fourReads();
    void storeFailures_data();
    void storeFailures();
    void viewerTwentyInternalTests();
    void viewerEmptyStore();
    void viewerExternalOnly();
    void viewerTabs();
    void viewerOpensFromTheMenu();
};

// Seven of the nine rows have a rate and count as internal, the two with a blank rate as external.
// Each read must return its own group in its own order.
void TestRecords::fourReads() {
    TestProgramFolder folder(false);
    const QVector<TestRecord> rows = {
        rec("A", "45.50", 50, "94.00%", "2024-03-01", "10:00:00"),
        rec("O'Brien", "9.50", 20, "90.00%", "2024-03-02", "09:00:00"),
        rec(kHostile, "10.00", 30, "100.00%", "2024-03-02", "08:00:00"),
        rec("Ext1", "120.00", 120, QString(), "2024-03-01", "11:00:00"),  // null: stored as ''
        rec("Ext2", ".50", 1, "   ", "2024-10-01", "12:00:00"),            // spaces: external
        rec("Tie", "45.50", 10, "50.00%", "2024-03-01", "10:00:00"),      // ties with A
        rec("Slow", ".50", 1, "100.00%", "2023-12-31", "23:59:59"),
        rec("Oct", "100.00", 100, "99.00%", "2024-10-01", "07:00:00"),   // after September by date
        rec("Sep", "9.99", 9, "99.00%", "2024-09-30", "23:00:00"),
    };
    addAll(rows);
    QVERIFY(QFile::exists(folder.file("record.mdb")));

    RecordsStore store;
    QVERIFY(store.open());
    QVector<TestRecord> got;

    QVERIFY(store.read(RecordsRead::InternalRecords, &got));
    // Newest first, by date and then time: O'Brien at 09:00 comes before the 08:00 row of the same
    // day. A and Tie share date and time and stay in the order they were added.
    QCOMPARE(names(got), (QStringList{"Oct", "Sep", "O'Brien", kHostile, "A", "Tie", "Slow"}));
    QCOMPARE(got[2].speed, QString("9.50"));
    QCOMPARE(got[2].wordNums, qint16(20));
    QCOMPARE(got[2].rate, QString("90.00%"));
    QCOMPARE(got[2].curDate, QDate(2024, 3, 2));
    QCOMPARE(got[2].curTime, QTime(9, 0, 0));

    // The same vector serves all four reads. The exact lists expected below mean that a read
    // replaces the old contents and does not append to them.
    QVERIFY(store.read(RecordsRead::InternalRanking, &got));
    // Speeds rank as numbers, although the records hold them as text. In text order "9.99" would
    // come before "45.50" and "100.00" would fall behind both.
    QCOMPARE(names(got), (QStringList{"Oct", "A", "Tie", kHostile, "Sep", "O'Brien", "Slow"}));

    QVERIFY(store.read(RecordsRead::ExternalRecords, &got));
    QCOMPARE(names(got), (QStringList{"Ext2", "Ext1"}));
    // A null and an empty QString compare equal, so this accepts either form.
    QCOMPARE(got[1].rate, QString(""));

    QVERIFY(store.read(RecordsRead::ExternalRanking, &got));
    QCOMPARE(names(got), (QStringList{"Ext1", "Ext2"}));
    // The speed comes back as it was written, with no leading zero added.
    QCOMPARE(got[1].speed, QString(".50"));
}

// A store that cannot be opened or written is reported, never silently dropped.
void TestRecords::storeFailures_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("record.mdb is a folder") << "folder";
    QTest::newRow("damaged file") << "damaged";
    QTest::newRow("locked by another program") << "locked";
    QTest::newRow("data folder cannot be made (a file is in its place)") << "readonly";
}

// Each data row sets up one obstacle, then all of them go through the same checks: the store must
// fail with an error text, and the viewer must still open.
void TestRecords::storeFailures() {
    QFETCH(QString, kind);
    TestProgramFolder folder;
    const QString path = folder.file("record.mdb");
    QString lockName;
    if (kind == "folder") {
        QDir().mkpath(path);
    } else if (kind == "damaged") {
        // SQLite may open such a file without complaint and notice the missing header only when it
        // first reads it.
        folder.writeFile("record.mdb", QByteArray(4096, 'x'));
    } else if (kind == "locked") {
        // Saved before the lock is taken, so the file already exists and the lock is the only
        // obstacle.
        addAll({rec("A", "1.00", 1, "", "2024-01-01", "01:00:00")});
        lockName = "locker";
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", lockName);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The transaction belongs to the connection, not to the temporary query, so the lock lasts
        // until the ROLLBACK at the end of the test.
        QVERIFY(QSqlQuery(db).exec("BEGIN EXCLUSIVE"));
    } else if (kind == "readonly") {
        folder.writeFile("data", "a file where the data folder should be");
        SetAppPath(folder.path(), folder.file("data"));
    }

    RecordsStore store;
    // Either step may be the one that fails, depending on the obstacle. add is not tried when open
    // has failed.
    const bool written = store.open() && store.add(rec("B", "2.00", 2, "", "2024-01-01", "02:00:00"));
    QVERIFY(!written);
    QVERIFY(!store.errorText().isEmpty());
    store.close();

    // The viewer tells it once and opens with headers and one empty row in each grid.
    {
        MessageRecorder messages;
        frmTestRec viewer;
        QVERIFY(messages.entries.isEmpty());  // told once the window is on the screen
        viewer.show();
        QTRY_COMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].title, QString("错误提示"));
        for (QTableWidget* grid : {viewer.MSFG1, viewer.MSFG2, viewer.MSFG3, viewer.MSFG4}) {
            QCOMPARE(grid->columnCount(), 6);
            QCOMPARE(grid->rowCount(), 1);
        }
    }

    if (!lockName.isEmpty()) {
        {
            // The handle lives in an inner block because removeDatabase must not run while a
            // QSqlDatabase copy of that connection is still in use.
            QSqlDatabase db = QSqlDatabase::database(lockName);
            QSqlQuery(db).exec("ROLLBACK");
            db.close();
        }
        QSqlDatabase::removeDatabase(lockName);
    }
}

void TestRecords::viewerTwentyInternalTests() {
    TestProgramFolder folder;
    QVector<TestRecord> rows;
    // Speed and time both rise with i, so U20 is the newest and also the fastest: 20 * 5.0 gives
    // "100.00", saved at 08:20. It must therefore lead both the record list and the ranking.
    for (int i = 1; i <= 20; ++i)  // saved oldest first; speeds 5.00 .. 100.00
        rows << rec(QString("U%1").arg(i), QString::number(i * 5.0, 'f', 2), i, "90.00%",
                    "2024-05-01", QTime(8, 0).addSecs(i * 60).toString("HH:mm:ss"));
    // The empty rate makes this an external record, so the internal grids keep to the twenty rows
    // above.
    rows << rec("Fast", "9.50", 9, "", "2024-05-02", "08:00:00");
    addAll(rows);

    MessageRecorder messages;
    frmTestRec viewer;
    QVERIFY(messages.entries.isEmpty());

    // The window has not been shown yet, so the grids must be filled by the constructor alone.
    QCOMPARE(viewer.MSFG1->rowCount(), 20);
    // The sequence numbers count down: the newest of 20 records gets 20, the oldest gets 1 in the
    // last row.
    QCOMPARE(viewer.MSFG1->item(0, 0)->text(), QString("20"));
    QCOMPARE(viewer.MSFG1->item(0, 1)->text(), QString("U20"));
    QCOMPARE(viewer.MSFG1->item(0, 2)->text(), QString("100.00字/分"));
    QCOMPARE(viewer.MSFG1->item(0, 5)->text(),
             ShortDateText(QDate(2024, 5, 1)) + "  " + LongTimeText(QTime(8, 20)));
    QCOMPARE(viewer.MSFG1->item(19, 0)->text(), QString("1"));

    // The ranking stops at 15 of the 20 records. Row 14 is place 15, and 20 - 14 = 6 makes it U6.
    QCOMPARE(viewer.MSFG3->rowCount(), 15);
    QCOMPARE(viewer.MSFG3->item(0, 0)->text(), QString("第1名"));
    QCOMPARE(viewer.MSFG3->item(0, 1)->text(), QString("U20"));
    QCOMPARE(viewer.MSFG3->item(14, 0)->text(), QString("第15名"));
    QCOMPARE(viewer.MSFG3->item(14, 1)->text(), QString("U6"));

    QCOMPARE(column(viewer.MSFG2, 1), QStringList{"Fast"});
    QCOMPARE(column(viewer.MSFG2, 4), QStringList{""});
    QCOMPARE(column(viewer.MSFG4, 0), QStringList{"第1名"});

    // Headers and alignments from the format strings.
    QCOMPARE(viewer.MSFG1->horizontalHeaderItem(0)->text(), QString(" 序列 "));
    QCOMPARE(viewer.MSFG4->horizontalHeaderItem(5)->text(), QString("         时间         "));
    // textAlignment also carries vertical flags, so the mask leaves only the horizontal part to
    // compare.
    QCOMPARE(Qt::Alignment(viewer.MSFG1->item(0, 2)->textAlignment()) & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QCOMPARE(Qt::Alignment(viewer.MSFG1->horizontalHeaderItem(2)->textAlignment())
                 & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(Qt::Alignment(viewer.MSFG2->item(0, 4)->textAlignment()) & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    QVERIFY(viewer.MSFG1->columnWidth(1) > viewer.MSFG1->columnWidth(3));
}

void TestRecords::viewerEmptyStore() {
    TestProgramFolder folder;
    MessageRecorder messages;
    frmTestRec viewer;
    QVERIFY(messages.entries.isEmpty());
    viewer.show();
    QTRY_COMPARE(messages.texts(), QStringList{"没有打字记录"});
    QVERIFY(viewer.MSFG1->isVisible());  // the message comes over the filled window
    QCOMPARE(messages.entries[0].title, QString("系统提示"));
    QCOMPARE(messages.entries[0].icon, QMessageBox::Information);
    for (QTableWidget* grid : {viewer.MSFG1, viewer.MSFG2, viewer.MSFG3, viewer.MSFG4})
        QCOMPARE(grid->rowCount(), 1);
    QVERIFY(QFile::exists(folder.file("record.mdb")));  // created on first use
}

void TestRecords::viewerExternalOnly() {
    TestProgramFolder folder;
    addAll({rec("E1", "30.00", 30, "", "2024-01-01", "01:00:00"),
            rec("E2", "60.00", 60, "", "2024-01-02", "01:00:00")});
    MessageRecorder messages;
    frmTestRec viewer;
    viewer.show();
    // The message appears even though two external records exist; it is the lack of internal ones
    // that brings it up.
    QTRY_COMPARE(messages.texts(), QStringList{"没有打字记录"});
    QCOMPARE(column(viewer.MSFG2, 0), (QStringList{"2", "1"}));
    QCOMPARE(column(viewer.MSFG2, 1), (QStringList{"E2", "E1"}));
    // In this case the external ranking keeps its single blank row, while the external record list
    // above is filled.
    QCOMPARE(viewer.MSFG4->rowCount(), 1);
    QCOMPARE(column(viewer.MSFG4, 1), QStringList{""});
}

void TestRecords::viewerTabs() {
    TestProgramFolder folder;
    MessageRecorder messages;
    frmTestRec viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(viewer.Picture1->width() > 0 && viewer.Picture1->height() > 0);

    // The order is the three tab pictures, then the four grids. isVisible is true only once the
    // window itself is shown, so this is called after show.
    auto shown = [&] {
        return QList<bool>{viewer.Picture1->isVisible(), viewer.Picture2->isVisible(),
                           viewer.Picture3->isVisible(), viewer.MSFG1->isVisible(),
                           viewer.MSFG2->isVisible(), viewer.MSFG3->isVisible(),
                           viewer.MSFG4->isVisible()};
    };
    QCOMPARE(viewer.selectedTab(), 1);
    QCOMPARE(shown(), (QList<bool>{true, false, false, true, false, false, false}));

    // A click on the image of the third tab reaches the window.
    QTest::mouseClick(&viewer, Qt::LeftButton, {}, QPoint(430, 20));
    QCOMPARE(viewer.selectedTab(), 3);
    // The third tab is the only one with two grids, the internal and the external ranking
    // together.
    QCOMPARE(shown(), (QList<bool>{false, false, true, false, false, true, true}));

    QTest::mouseClick(&viewer, Qt::LeftButton, {}, QPoint(216, 20));
    QCOMPARE(viewer.selectedTab(), 2);
    QCOMPARE(shown(), (QList<bool>{false, true, false, false, true, false, false}));

    // Edges of the spots are outside; so is the rest of the window.
    QCOMPARE(viewer.tabAt(QPoint(12, 20)), 0);
    QCOMPARE(viewer.tabAt(QPoint(13, 11)), 0);
    QCOMPARE(viewer.tabAt(QPoint(13, 12)), 1);
    // A click that hits no tab leaves the second one selected.
    QTest::mouseClick(&viewer, Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(viewer.selectedTab(), 2);
}

void TestRecords::viewerOpensFromTheMenu() {
    TestProgramFolder folder;
    addAll({rec("A", "30.00", 30, "90.00%", "2024-01-01", "01:00:00")});
    MessageRecorder messages;
    // QPointer turns null when the window is destroyed, which lets the end of the test check that
    // closing also deletes it.
    QPointer<QWidget> w = OpenPracticeWindow("frmTestRec");
    QVERIFY(qobject_cast<frmTestRec*>(w.data()));
    QCOMPARE(w->windowTitle(), QString("打字成绩"));
    QVERIFY(messages.entries.isEmpty());
    CloseWindow(w);
    // Waits with the event loop running, since the deletion may come only after CloseWindow has
    // returned.
    QTRY_VERIFY(w.isNull());
}

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
