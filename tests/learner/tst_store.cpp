// The learner's store and recorder: keys written in batches and read back whole, the figures
// rebuilt from the file, failures told once with nothing lost, a damaged file set aside.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "core/settings.h"
#include "learner/figures.h"
#include "learner/learnerstore.h"
#include "learner/recorder.h"
#include "wubicode/imetable.h"
#include "testenv.h"

namespace {

// The tests record sessions through a LearnerStore or a KeystrokeRecorder, then open the database
// again with a fresh store and compare what comes back. In the recorder, beginSession() gives an
// id, recordKey() holds keys in memory under it, and the timer, flush() or endSession() writes
// them in a batch. Faults are provoked by an answer hook, an impossible path, overwritten bytes or
// a second connection's lock; notices and pending counts then show what the recorder made of them.
// init() gives each test a new folder, so dbPath() starts without a file.
SessionInfo info(PracticeKind kind, const QString& lesson = QStringLiteral("1.txt")) {
    return SessionInfo{QStringLiteral("frmTest"), kind, lesson,
                       QDateTime(QDate(2024, 3, 1), QTime(10, 0)), -1};
}

// A few sessions of every sort of key: texts of one and more characters, a character
// outside the basic plane, every kind of key.
QVector<SessionRecord> fixtureSessions() {
    SessionRecord english;
    english.info = info(PracticeKind::EnglishArticle);
    // Key times below are already relative to the start, so the start is 0 in place of the -1 that
    // info() sets.
    english.info.startMs = 0;
    // The fields are time, expected text, typed text, correctness and kind. The b is missed at
    // 300, erased at 450 and typed right at 600; a pause of 8400 ms follows.
    english.keys = {{120, "a", "a", true, KeyKind::Key}, {300, "b", "n", false, KeyKind::Key},
                    {450, "", "", false, KeyKind::Backspace}, {600, "b", "b", true, KeyKind::Key},
                    {9000, " ", " ", true, KeyKind::Key}, {9100, "c", "c", true, KeyKind::Key}};
    SessionRecord chinese;
    chinese.info = info(PracticeKind::ChineseArticle, QStringLiteral("春"));
    chinese.info.startMs = 0;
    // Two keys of an unfinished input, k and kh, come before the commit of a two-character word.
    // The backspace and the correction both carry time 800, so reading back must keep their order
    // without help from the time.
    chinese.keys = {{100, "", "k", false, KeyKind::ImePreedit}, {200, "", "kh", false, KeyKind::ImePreedit},
                    {400, "中国", "中国", true, KeyKind::ImeCommit},
                    {700, "人", "入", false, KeyKind::ImeCommit},
                    {800, "", "", false, KeyKind::Backspace}, {800, "", "入", false, KeyKind::Correction},
                    {1000, QString::fromUcs4(U"𠀀"), QString::fromUcs4(U"𠀀"), true, KeyKind::ImeCommit}};
    SessionRecord wubi;
    wubi.info = info(PracticeKind::WubiDrill);
    // One day later than the other two sessions, so that the day totals span two dates.
    wubi.info.started = wubi.info.started.addDays(1);
    wubi.info.startMs = 0;
    // The typed field holds a code rather than a character: a gives 工, while bnh for 了 is marked
    // wrong.
    wubi.keys = {{1500, "工", "a", true, KeyKind::Key}, {4000, "了", "bnh", false, KeyKind::Key}};
    return {english, chinese, wubi};
}

// Reads through a store of its own, so the result comes from the file and not from a recorder's
// memory. A failed open gives an empty list; callers compare the size first, since a failed
// QCOMPARE leaves the test before back[0] is touched.
QVector<SessionRecord> readAll(const QString& path) {
    LearnerStore store;
    if (!store.open(path))
        return {};
    QVector<SessionRecord> sessions;
    store.loadAll(&sessions);
    return sessions;
}

// Keys as stored: the fields the window gave (times relative to the first read back).
QVector<Keystroke> keysOf(const QVector<SessionRecord>& sessions, int i) {
    // A missing session gives an empty list, so callers can check the key count directly without
    // indexing past the end.
    return i < sessions.size() ? sessions[i].keys : QVector<Keystroke>();
}

} // namespace

// Qt Test runs init() before each slot, so no test depends on the file another one left.
class StoreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keysComeBackAndGiveTheSameFigures();
    void recorderWritesInBatches();
    void switchedOffRecordsNothing();
    void failingWritesAreToldOnceAndNothingIsLost();
    void unopenableFileLetsPracticeGoOn();
    void damagedFileIsSetAside();
    void damageFoundWhileWritingIsSetAside();
    void twoCopiesKeepTheirKeys();
    void lockedFileIsToldAndWaitedOut();
    void schemaIsMigratedForward();
    void deleteAllKeepsOpenSessions();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    // Usable only after init() has filled m_folder.
    QString dbPath() const { return m_folder->file("learner.db"); }
};

void StoreTest::init() {
    m_folder = std::make_unique<TestProgramFolder>(false);
    QCOMPARE(Settings.Learner.Record, qint16(1));  // on by default
}

// Writes each fixture session in two parts, reads all of them back with another store, and
// compares first the records, then the figures computed from both sides.
void StoreTest::keysComeBackAndGiveTheSameFigures() {
    QVector<SessionRecord> sessions = fixtureSessions();
    {
        // The block closes this store before readAll() opens the same file.
        LearnerStore store;
        QVERIFY2(store.open(), qPrintable(store.error()));
        // open() was given no path here, while readAll() below uses dbPath(); finding the sessions
        // there shows that both name the same file.
        QCOMPARE(store.path(), LearnerStore::defaultPath());
        // Two batches for each session, the second ending it.
        for (SessionRecord& s : sessions) {
            s.result = "成绩 " + s.info.lesson;
            s.ended = true;
            // The copy is cut to the first half of the keys. For the English session that is 3 of
            // 6, for the Chinese one 3 of 7, for the Wubi one 1 of 2.
            SessionRecord half = s;
            half.keys.resize(s.keys.size() / 2);
            // An item names the session, the index of the first key to write and whether this
            // batch ends the session.
            const StoreBatchItem first{&half, 0, false};
            QVERIFY(store.write({&first, 1}));
            // The first write put the session's id into the copy. It must be carried over to s, or
            // the second batch would not be known as a continuation of the same session.
            s.id = half.id;
            // Starts at the first key not yet written: index 3 for the English session, which
            // leaves keys 3 to 5.
            const StoreBatchItem second{&s, int(half.keys.size()), true};
            QVERIFY2(store.write({&second, 1}), qPrintable(store.error()));
        }
    }
    const QVector<SessionRecord> back = readAll(dbPath());
    QCOMPARE(back.size(), sessions.size());
    for (int i = 0; i < sessions.size(); ++i) {
        QCOMPARE(back[i].info, sessions[i].info);
        QCOMPARE(back[i].keys, sessions[i].keys);
        QCOMPARE(back[i].result, sessions[i].result);
        QVERIFY(back[i].ended);
    }
    // The codes cover the word and the single character of the Chinese fixture. One table serves
    // both computations, so a difference can only come from the sessions.
    const WubiKeyCost table(QList<ImeTableEntry>{{"khlg", "中国", 0}, {"w", "人", 0}});
    const LearnerFigures fromMemory = ComputeFigures(sessions, &table);
    const LearnerFigures fromFile = ComputeFigures(back, &table);
    // The parts are compared one by one first, so that a failure names the part that differs; the
    // whole comparison after them covers the remaining fields.
    QCOMPARE(fromFile.keys, fromMemory.keys);
    QCOMPARE(fromFile.characters, fromMemory.characters);
    QCOMPARE(fromFile.wubi, fromMemory.wubi);
    QCOMPARE(fromFile.bigrams, fromMemory.bigrams);
    QCOMPARE(fromFile.sessions, fromMemory.sessions);
    QVERIFY(fromFile == fromMemory);

    // The per-day totals written at each end agree with the days rebuilt from the keys.
    LearnerStore store;
    QVERIFY(store.open(dbPath()));
    QVector<DayTotal> totals;
    QVERIFY(store.loadDayTotals(&totals));
    QMap<QDate, DayFigures> summed;
    for (const DayTotal& t : totals) {
        // operator[] makes an empty entry for a day met for the first time; later rows of that
        // day, one for each kind, are added to it.
        DayFigures& d = summed[t.day];
        d.date = t.day;
        d.sessions += t.sessions;
        d.ms += t.ms;
        d.keys += t.keys;
        d.correctKeys += t.correct;
        d.characters += t.characters;
    }
    QCOMPARE(summed, fromMemory.days);
    QCOMPARE(totals.size(), 3);  // two kinds on the first day, one on the next
}

// Follows one session from its first held key through a timed batch to its end, looking at the
// memory and the file after each step.
void StoreTest::recorderWritesInBatches() {
    KeystrokeRecorder own(dbPath());
    // Under a scope holding a null pointer, two calls of Learner() must still give one and the
    // same recorder. The rest of the test uses its own recorder, which writes to dbPath().
    BackendSlot<KeystrokeRecorder>::Scope slot(LearnerSlot(), nullptr);
    QCOMPARE(&Learner(), &Learner());
    KeystrokeRecorder& rec = own;
    const auto id = rec.beginSession(info(PracticeKind::EnglishKeys));
    QVERIFY(id != 0);
    rec.recordKey(id, 10000, "f", "f", true);
    rec.recordKey(id, 10200, "j", "k", false);
    rec.recordKey(id, 10100, "j", "j", true);  // a late report keeps the order of time
    QCOMPARE(rec.pendingKeys(), 3);
    QVERIFY(!QFile::exists(dbPath()));  // nothing written per key
    QCOMPARE(rec.session(id)->keys.size(), 3);
    // The late key at 10100 was put before the one at 10200, so the latter is now last. In memory
    // the times stay on the window's clock.
    QCOMPARE(rec.session(id)->keys[2].ms, qint64(10200));
    // The timer writes the batch.
    QTRY_COMPARE_WITH_TIMEOUT(rec.pendingKeys(), 0, 10000);
    QVector<SessionRecord> back = readAll(dbPath());
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].keys.size(), 3);
    QCOMPARE(back[0].keys[0].ms, qint64(0));  // the session started at its first key
    QVERIFY(!back[0].ended);

    // This key belongs to a session already in the file. The next batch must extend that session,
    // giving one session of four keys and not a second session.
    rec.recordKey(id, 10500, "k", "k", true);
    const SessionRecord ended = rec.endSession(id, "WPM 10");
    QCOMPARE(ended.keys.size(), 4);
    QCOMPARE(rec.pendingKeys(), 0);  // the end is written at once
    // Once ended, the id leads to no session, so late calls with it have nothing to change.
    QVERIFY(!rec.session(id));
    rec.recordKey(id, 10600, "l", "l", true);  // after the end: ignored
    QCOMPARE(rec.pendingKeys(), 0);
    back = readAll(dbPath());
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].keys.size(), 4);
    QCOMPARE(back[0].result, QString("WPM 10"));
    QVERIFY(back[0].ended);
    // Figures are compared rather than keys, because the stored times start at 0 while the
    // recorder was given times from 10000.
    QCOMPARE(ComputeFigures(back).sessions, ComputeFigures({ended}).sessions);
    QVERIFY(rec.takeNotices().isEmpty());
    QCOMPARE(rec.endSession(id).keys.size(), 0);  // ended twice: nothing
}

// Switching off in the middle of a session keeps what was recorded before and drops what comes
// after, without closing the session.
void StoreTest::switchedOffRecordsNothing() {
    KeystrokeRecorder rec(dbPath());
    const auto kept = rec.beginSession(info(PracticeKind::EnglishKeys));
    rec.recordKey(kept, 100, "a", "a", true);
    Settings.Learner.Record = 0;
    // Id 0 stands for no session; a window may go on passing it to recordKey(), as done two lines
    // below.
    QCOMPARE(rec.beginSession(info(PracticeKind::EnglishKeys)), KeystrokeRecorder::SessionId(0));
    rec.recordKey(kept, 200, "b", "b", true);
    rec.recordKey(0, 200, "b", "b", true);
    // Only the key at 100 is held: the one at 200 came while recording was off, and the one for id
    // 0 has no session.
    QCOMPARE(rec.pendingKeys(), 1);
    Settings.Learner.Record = 1;
    rec.endSession(kept);
    const QVector<SessionRecord> back = readAll(dbPath());
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].keys.size(), 1);
}

// A reason that repeats is told once, and the keys of the failed batches wait for the next write
// that succeeds.
void StoreTest::failingWritesAreToldOnceAndNothingIsLost() {
    KeystrokeRecorder rec(dbPath());
    const auto first = rec.beginSession(info(PracticeKind::EnglishKeys));
    rec.recordKey(first, 100, "a", "a", true);
    // Written before the fault begins, so the file already holds a whole session that the failures
    // must leave alone.
    rec.endSession(first);
    const auto second = rec.beginSession(info(PracticeKind::EnglishWords));
    {
        // The hook is asked with the name of an operation. A text makes that operation fail with
        // this reason; an empty string lets it go on, so opening still works here.
        auto full = ScopedAnswers(LearnerStoreFaults(), [](const QString& op) {
            return op == "write" ? QStringLiteral("磁盘已满") : QString();
        });
        rec.recordKey(second, 100, "x", "x", true);
        QVERIFY(!rec.flush());
        rec.recordKey(second, 200, "y", "u", false);
        QVERIFY(!rec.flush());
        rec.endSession(second, "line");
        // Two flushes and the end have failed by now, yet there is one notice. Taking the notices
        // also clears them, which the count of 1 at the end of the test relies on.
        QCOMPARE(rec.takeNotices(),
                 QStringList{"学习记录无法保存：磁盘已满，练习照常进行。"});
        // The session has ended, but its two keys are still held because the write at the end
        // failed too.
        QCOMPARE(rec.pendingKeys(), 2);
    }
    // The fault is gone with the block. This one flush must write both keys together with the
    // result and the end that could not be stored before.
    QVERIFY(rec.flush());
    QCOMPARE(rec.pendingKeys(), 0);
    QVector<SessionRecord> back = readAll(dbPath());
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0].keys.size(), 1);
    QCOMPARE(back[1].keys.size(), 2);
    QCOMPARE(back[1].result, QString("line"));
    QVERIFY(back[1].ended);

    // A new failure after a good write is told again.
    const auto third = rec.beginSession(info(PracticeKind::EnglishWords));
    rec.recordKey(third, 100, "x", "x", true);
    auto full = ScopedAnswers(LearnerStoreFaults(), [](const QString&) { return QStringLiteral("磁盘已满"); });
    QVERIFY(!rec.flush());
    QCOMPARE(rec.takeNotices().size(), 1);
}

// Every flush fails from the first key on, yet the session goes on in memory and endSession()
// returns it whole.
void StoreTest::unopenableFileLetsPracticeGoOn() {
    // A folder that is a file: the store cannot be made, whoever runs the test.
    m_folder->writeFile("notafolder", "x");
    KeystrokeRecorder rec(m_folder->file("notafolder/learner.db"));
    QStringList told;
    // With a handler set, notices arrive through it, and the test reads told instead of calling
    // takeNotices().
    rec.setNoticeHandler([&](const QString& text) { told << text; });
    const auto id = rec.beginSession(info(PracticeKind::ChineseArticle));
    for (int i = 0; i < 3; ++i) {
        rec.recordKey(id, 100 * i, "中", "中", true, KeyKind::ImeCommit);
        QVERIFY(!rec.flush());
    }
    const SessionRecord s = rec.endSession(id, "速度");
    QCOMPARE(s.keys.size(), 3);  // the window still gets its session for the result line
    QCOMPARE(told.size(), 1);
    // Only the beginning and the end of the notice are compared, which leaves the text between
    // them free to vary.
    QVERIFY2(told[0].startsWith("学习记录无法保存：无法打开记录文件"), qPrintable(told[0]));
    QVERIFY(told[0].endsWith("，练习照常进行。"));
}

// The bytes have no SQLite header, so the damage shows as soon as the file is used. A single
// flush() both sets the file aside and stores the key in a new one.
void StoreTest::damagedFileIsSetAside() {
    const QByteArray garbage = QByteArray("this is not a database ") + QByteArray(5000, '\x5a');
    m_folder->writeFile("learner.db", garbage);
    KeystrokeRecorder rec(dbPath());
    const auto id = rec.beginSession(info(PracticeKind::EnglishKeys));
    rec.recordKey(id, 100, "a", "a", true);
    QVERIFY(rec.flush());
    const QStringList notices = rec.takeNotices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].startsWith("学习记录文件已损坏，已改名为 learner.db.damaged-"), qPrintable(notices[0]));
    // The name ends in a part the test can't foresee, so the file is found by pattern; exactly one
    // must exist.
    const QStringList aside = QDir(m_folder->path()).entryList({"learner.db.damaged-*"});
    QCOMPARE(aside.size(), 1);
    QFile old(m_folder->file(aside[0]));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), garbage);  // kept as it was
    rec.endSession(id);
    QCOMPARE(keysOf(readAll(dbPath()), 0).size(), 1);
}

// The intact first page lets the file open, so the damage comes up only during the write. It
// therefore takes two flushes: the first fails and keeps the key, the second writes it to a new
// file.
void StoreTest::damageFoundWhileWritingIsSetAside() {
    {
        KeystrokeRecorder rec(dbPath());
        const auto id = rec.beginSession(info(PracticeKind::EnglishKeys));
        // Enough keys to spread the database over more than three pages of 4096 bytes, which the
        // size check below confirms. Destroying the recorder closes the connection, and SQLite
        // then folds its write-ahead log into the main file.
        for (int i = 0; i < 3000; ++i)
            rec.recordKey(id, 100 * i, "a", "a", true);
        rec.endSession(id);
    }
    // Every page but the first (the header and the schema) overwritten.
    QFile file(dbPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    QVERIFY(size > 3 * 4096);
    file.seek(4096);
    // Writing size - 4096 bytes from offset 4096 ends exactly at the old end, so the length of the
    // file doesn't change.
    file.write(QByteArray(size - 4096, '\x5a'));
    file.close();

    KeystrokeRecorder rec(dbPath());
    const auto id = rec.beginSession(info(PracticeKind::EnglishWords));
    rec.recordKey(id, 100, "b", "b", true);
    QVERIFY(!rec.flush());
    QVERIFY(rec.flush());
    const QStringList notices = rec.takeNotices();
    QCOMPARE(notices.size(), 2);
    QCOMPARE(notices[0], QString("学习记录无法保存：记录文件已损坏，练习照常进行。"));
    QVERIFY(notices[1].startsWith("学习记录文件已损坏，已改名为 learner.db.damaged-"));
    QCOMPARE(QDir(m_folder->path()).entryList({"learner.db.damaged-*"}).size(), 1);
    rec.endSession(id);
    // The new file holds only the key kept from the failed flush; the 3000 older ones went with
    // the file set aside.
    const QVector<SessionRecord> back = readAll(dbPath());
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].keys.size(), 1);
}

// Two recorders with connections of their own take turns on one file, as two running copies of the
// program would.
void StoreTest::twoCopiesKeepTheirKeys() {
    KeystrokeRecorder one(dbPath()), two(dbPath());
    const auto a = one.beginSession(info(PracticeKind::EnglishKeys, "one"));
    const auto b = two.beginSession(info(PracticeKind::EnglishWords, "two"));
    for (int i = 0; i < 30; ++i) {
        one.recordKey(a, 100 * i, "a", "a", true);
        two.recordKey(b, 100 * i, "b", "b", true);
        // True for i = 0, 7, 14, 21 and 28. The key at i = 29 is left for endSession() to write.
        if (i % 7 == 0) {
            QVERIFY(one.flush());
            QVERIFY(two.flush());
        }
    }
    one.endSession(a);
    two.endSession(b);
    const QVector<SessionRecord> back = readAll(dbPath());
    QCOMPARE(back.size(), 2);
    // The order of the two sessions isn't relied on; the lesson name tells which key text to
    // expect.
    for (const SessionRecord& s : back) {
        QCOMPARE(s.keys.size(), 30);
        QCOMPARE(s.keys.back().ms, qint64(2900));
        QCOMPARE(s.keys.front().expected, s.info.lesson == "one" ? QString("a") : QString("b"));
    }
}

void StoreTest::lockedFileIsToldAndWaitedOut() {
    KeystrokeRecorder rec(dbPath());
    const auto id = rec.beginSession(info(PracticeKind::EnglishKeys));
    rec.recordKey(id, 100, "a", "a", true);
    // Creates the file and its tables before the second connection takes the lock.
    QVERIFY(rec.flush());
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "locker");
        other.setDatabaseName(dbPath());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("BEGIN IMMEDIATE"));  // another program holds the write lock
        rec.recordKey(id, 200, "b", "b", true);
        QVERIFY(!rec.flush());
        QCOMPARE(rec.takeNotices(),
                 QStringList{"学习记录无法保存：记录文件正被另一个程序占用，练习照常进行。"});
        QVERIFY(q.exec("ROLLBACK"));
        other.close();
    }
    // Qt requires that no query or database object of a connection is left when it is removed,
    // hence the block above around both.
    QSqlDatabase::removeDatabase("locker");
    // The lock is released, so the end writes the key held since the failed flush, and the file
    // has both keys.
    rec.endSession(id);
    QCOMPARE(keysOf(readAll(dbPath()), 0).size(), 2);
}

// Opening must bring a file without a schema version up to the current one and leave tables it
// doesn't know untouched.
void StoreTest::schemaIsMigratedForward() {
    // A file of an older make (version 0) with something of its own in it.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(dbPath());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE notes (text TEXT)"));
        QVERIFY(q.exec("INSERT INTO notes VALUES ('keep')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
    {
        LearnerStore store;
        QVERIFY2(store.open(dbPath()), qPrintable(store.error()));
        QVector<SessionRecord> sessions = fixtureSessions();
        // One item can carry a whole session: it starts at key 0 and ends the session in the same
        // write.
        const StoreBatchItem item{&sessions[0], 0, true};
        QVERIFY(store.write({&item, 1}));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(dbPath());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("PRAGMA user_version") && q.next());
        QCOMPARE(q.value(0).toInt(), LearnerStore::kSchemaVersion);
        // SQLite keeps the write-ahead mode in the file itself, so this separate connection sees
        // what the store chose.
        QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
        QCOMPARE(q.value(0).toString(), QString("wal"));
        QVERIFY(q.exec("SELECT text FROM notes") && q.next());
        QCOMPARE(q.value(0).toString(), QString("keep"));
        // A newer program's file is used as it is.
        QVERIFY(q.exec(QString("PRAGMA user_version = %1").arg(LearnerStore::kSchemaVersion + 1)));
        db.close();
    }
    QSqlDatabase::removeDatabase("check");
    QCOMPARE(readAll(dbPath()).size(), 1);
}

// Deletes while a session is still open and partly written. Finished sessions must go; the open
// one must end up whole.
void StoreTest::deleteAllKeepsOpenSessions() {
    KeystrokeRecorder rec(dbPath());
    for (int i = 0; i < 3; ++i) {
        const auto id = rec.beginSession(info(PracticeKind::EnglishKeys));
        rec.recordKey(id, 100, "a", "a", true);
        rec.endSession(id);
    }
    const auto open = rec.beginSession(info(PracticeKind::EnglishWords, "open"));
    rec.recordKey(open, 100, "a", "a", true);
    QVERIFY(rec.flush());
    QCOMPARE(readAll(dbPath()).size(), 4);
    QVERIFY(rec.deleteAll());
    rec.recordKey(open, 200, "b", "b", true);
    rec.endSession(open);
    const QVector<SessionRecord> back = readAll(dbPath());
    QCOMPARE(back.size(), 1);
    QCOMPARE(back[0].info.lesson, QString("open"));
    // The first key was in the file before the delete and the second came after it; both must be
    // there at the end.
    QCOMPARE(back[0].keys.size(), 2);
    LearnerStore store;
    QVERIFY(store.open(dbPath()));
    QVector<DayTotal> days;
    QVERIFY(store.loadDayTotals(&days));
    // The totals of the three deleted sessions must be gone as well, leaving one row that counts
    // the open session alone.
    QCOMPARE(days.size(), 1);
    QCOMPARE(days[0].sessions, 1);
}

// Starts a QCoreApplication, which gives the batch timer its event loop without needing a display.
QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
