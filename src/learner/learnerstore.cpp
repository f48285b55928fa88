/*
 * Keeps practice sessions, their keys and per-day sums in one SQLite file. Opening the store picks
 * the file, renames a damaged one out of the way and brings the tables to the current schema;
 * writing, loading and deleting then find the connection by the name held in m_connection, so a
 * successful open must come first. Each key is stored as three integers: packed time, expected
 * text and typed text, with longer texts kept once in their own table and named by row number.
 * Failures return false and leave a readable reason in m_error. An error that means corruption
 * also sets m_damaged, which the next open acts on.
 */
#include "learner/learnerstore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <memory>

#include "core/apppaths.h"
#include "learner/figures.h"

namespace {

const char kDriver[] = "QSQLITE";

// SQLite's primary result codes that the store tells apart.
enum : int {
    kSqliteBusy = 5,
    kSqliteLocked = 6,
    kSqliteReadOnly = 8,
    kSqliteIoErr = 10,
    kSqliteCorrupt = 11,
    kSqliteFull = 13,
    kSqliteCantOpen = 14,
    kSqliteNotADb = 26,
};

// SQLite puts extended detail above the low eight bits, so the mask brings a code back to its
// family: 266 & 0xff is 10, an I/O error. Where the driver gives no number the result is -1, which
// matches none of the codes above.
int primaryCode(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// A key's time since the key before, its kind and right/wrong in one small integer.
qint64 packTime(qint64 dt, KeyKind kind, bool correct) {
    // Bit 0 is the judgement, bits 1 to 3 the kind, the rest the time: 150 ms, ImePreedit (3),
    // right gives 2400 + 6 + 1 = 2407. A kind above 7 would run into the time bits. A negative
    // difference is stored as 0. loadAll takes the number apart with the same shifts, so both must
    // change together.
    return (std::max<qint64>(dt, 0) << 4) | (qint64(kind) << 1) | (correct ? 1 : 0);
}

// Lets a failure be injected by operation name ("open", "write", "load", "delete"). An empty
// answer means the operation goes ahead; any other text becomes the reason reported, before the
// database is touched.
bool fault(const char* operation, QString* reason) {
    auto& faults = LearnerStoreFaults();
    if (!faults.answering())
        return false;
    *reason = faults.answer(QString::fromLatin1(operation));
    return !reason->isEmpty();
}

} // namespace

TestAnswers<QString, QString>& LearnerStoreFaults() {
    // Built on the first call and shared by every store in the process.
    static TestAnswers<QString, QString> answers;
    return answers;
}

QString LearnerStoreFailureText(const QString& reason) {
    return QStringLiteral("学习记录无法保存：%1，练习照常进行。").arg(reason);
}

LearnerStore::~LearnerStore() { close(); }

QString LearnerStore::defaultPath() { return DataFile(QStringLiteral("learner.db")); }

// The constant false lets callers record the reason and leave in one statement.
bool LearnerStore::fail(const QString& reason) {
    m_error = reason;
    return false;
}

// Turns an SQL error into the reason shown to the user. m_damaged is set anew on each call, so it
// reflects the latest SQL error: only the corrupt and not-a-database codes leave it true.
bool LearnerStore::failSql(const QSqlError& e) {
    const int code = primaryCode(e);
    m_damaged = code == kSqliteCorrupt || code == kSqliteNotADb;
    switch (code) {
    case kSqliteFull: return fail(QStringLiteral("磁盘已满"));
    case kSqliteBusy:
    case kSqliteLocked: return fail(QStringLiteral("记录文件正被另一个程序占用"));
    case kSqliteReadOnly: return fail(QStringLiteral("记录文件不能写入"));
    case kSqliteIoErr: return fail(QStringLiteral("读写记录文件出错"));
    case kSqliteCorrupt:
    case kSqliteNotADb: return fail(QStringLiteral("记录文件已损坏"));
    case kSqliteCantOpen: return fail(QStringLiteral("无法打开记录文件 %1").arg(m_path));
    default: break;
    }
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return fail(text.isEmpty() ? QStringLiteral("记录文件出错") : text);
}

// Closes whatever was open, then tries at most twice: if the first attempt finds the file damaged,
// it is renamed and the second attempt starts an empty one. Other failures end the call at once.
bool LearnerStore::open(const QString& path) {
    close();
    m_error.clear();
    const QString before = m_path;
    m_path = path.isEmpty() ? defaultPath() : path;
    // Damage found while writing or reading: the file is set aside before it is opened again.
    if (m_damaged && m_path == before && QFile::exists(m_path) && !setAside())
        return false;
    // The mark belongs to the earlier path or to a file now renamed. When the renaming above
    // fails, the mark stays set, so the next open of the same path tries it again.
    m_damaged = false;
    QString reason;
    if (fault("open", &reason))
        return fail(reason);
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return fail(QStringLiteral("SQLite 数据库驱动不可用"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        static std::atomic<int> serial{0};
        // Qt keeps connections by name for the whole process, and adding a name already in use
        // replaces that connection. The counter gives every attempt of every store its own name.
        const QString name = QStringLiteral("jiantu-learner-%1").arg(++serial);
        bool ok = false;
        m_damaged = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
            db.setDatabaseName(m_path);
            // Another copy of the program writing is waited for, up to two seconds.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
            if (!db.open()) {
                failSql(db.lastError());
            } else {
                // createOrMigrate looks the connection up through m_connection, so the name is set
                // just for that call and kept afterwards only if it succeeds.
                m_connection = name;
                ok = createOrMigrate();
                m_connection.clear();
                if (!ok)
                    db.close();
            }
        }
        if (ok) {
            m_connection = name;
            return true;
        }
        // The block above has ended, so no QSqlDatabase handle refers to the name any more, which
        // Qt requires before a connection is removed. It also comes before setAside, so the file
        // is closed when it is renamed.
        QSqlDatabase::removeDatabase(name);
        if (!m_damaged || attempt > 0 || !setAside())
            return false;
    }
    return false;
}

// Must run with the connection closed. The damaged file is kept under a time-stamped name in the
// same folder, and m_notice tells the user which.
bool LearnerStore::setAside() {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString aside = m_path + QStringLiteral(".damaged-") + stamp;
    if (!QFile::rename(m_path, aside))
        return fail(QStringLiteral("记录文件已损坏，也无法改名"));
    // The write-ahead log and its index belong to the old database. Left behind, they would lie
    // beside the new file of the same name. They take the new base name plus the same suffix, so
    // SQLite still finds them with the renamed file; one that cannot be renamed is removed.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString side = m_path + QLatin1String(suffix);
        if (QFile::exists(side) && !QFile::rename(side, aside + QLatin1String(suffix)))
            QFile::remove(side);
    }
    m_notice = QStringLiteral("学习记录文件已损坏，已改名为 %1 保留；从现在起记在新的文件里。")
                   .arg(QFileInfo(aside).fileName());
    return true;
}

bool LearnerStore::createOrMigrate() {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Reading the version is the first read of the file: a damaged file shows here.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return failSql(q.lastError());
    int version = q.value(0).toInt();
    q.finish();
    // SQLite cannot enter WAL mode inside a transaction, so this precedes the migration. The mode
    // stays with the file, whereas synchronous below holds for this connection only and has to be
    // set at each open.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return failSql(q.lastError());
    q.finish();
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return failSql(q.lastError());
    // Each step takes the file from version n to n + 1; a newer program's file is used as it is.
    static const QStringList steps[] = {
        {
            QStringLiteral("CREATE TABLE sessions (id INTEGER PRIMARY KEY, form TEXT NOT NULL, "
                           "kind INTEGER NOT NULL, lesson TEXT NOT NULL, started TEXT NOT NULL, "
                           "ended INTEGER NOT NULL DEFAULT 0, ms INTEGER NOT NULL DEFAULT 0, "
                           "keys INTEGER NOT NULL DEFAULT 0, result TEXT NOT NULL DEFAULT '')"),
            QStringLiteral("CREATE TABLE texts (id INTEGER PRIMARY KEY, text TEXT NOT NULL UNIQUE)"),
            QStringLiteral("CREATE TABLE keys (session INTEGER NOT NULL, seq INTEGER NOT NULL, "
                           "t INTEGER NOT NULL, exp INTEGER NOT NULL, typ INTEGER NOT NULL, "
                           "PRIMARY KEY (session, seq)) WITHOUT ROWID"),
            QStringLiteral("CREATE TABLE days (day INTEGER NOT NULL, kind INTEGER NOT NULL, "
                           "sessions INTEGER NOT NULL, ms INTEGER NOT NULL, keys INTEGER NOT NULL, "
                           "correct INTEGER NOT NULL, chars INTEGER NOT NULL, "
                           "PRIMARY KEY (day, kind)) WITHOUT ROWID"),
        },
    };
    // The build stops if kSchemaVersion is raised without adding a step, since steps[version] is
    // indexed by the file's version.
    static_assert(std::size(steps) == kSchemaVersion);
    while (version < kSchemaVersion) {
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return failSql(q.lastError());
        bool ok = true;
        // Another copy may have migrated while this one waited for the lock.
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
            ok = q.value(0).toInt() == version;
        q.finish();
        for (const QString& sql : steps[version]) {
            if (!ok)
                break;
            ok = q.exec(sql);
        }
        // The version number is part of the transaction, so a step that fails leaves both the
        // tables and the number as they were.
        if (ok)
            ok = q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        if (!ok) {
            // Taken before the ROLLBACK, which would overwrite the query's error. An invalid error
            // here means that no statement failed and only the version differed.
            const QSqlError e = q.lastError();
            q.exec(QStringLiteral("ROLLBACK"));
            if (e.isValid())
                return failSql(e);
            // Migrated by the other copy: read the version again.
            if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
                return failSql(q.lastError());
            version = q.value(0).toInt();
            q.finish();
            continue;
        }
        if (!q.exec(QStringLiteral("COMMIT"))) {
            const QSqlError e = q.lastError();
            q.exec(QStringLiteral("ROLLBACK"));
            return failSql(e);
        }
        ++version;
    }
    return true;
}

// Does nothing more than empty the cache when no connection is open, so it can be called
// repeatedly; open and the destructor both rely on it. The cached numbers belong to one file and
// must not outlive it.
void LearnerStore::close() {
    m_textIds.clear();
    if (m_connection.isEmpty())
        return;
    {
        // The handle lives in its own block so that it is gone before removeDatabase, which
        // otherwise finds the connection still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

// Returns the row number of a text, adding the row if needed. On failure it sets *ok to false and
// returns 0; it never sets *ok to true, so the caller must start with true. A cached number is
// valid only while its row exists, hence the clearing on close, rollback and deleteAll.
qint64 LearnerStore::textId(const QString& text, bool* ok) {
    if (const auto it = m_textIds.constFind(text); it != m_textIds.constEnd())
        return *it;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT INTO texts (text) VALUES (?) ON CONFLICT (text) DO NOTHING"));
    q.addBindValue(text);
    if (!q.exec()) {
        *ok = failSql(q.lastError());
        return 0;
    }
    // The number is selected rather than taken from the insert, because an insert that met an
    // existing row adds nothing and has no new number to give.
    q.prepare(QStringLiteral("SELECT id FROM texts WHERE text = ?"));
    q.addBindValue(text);
    if (!q.exec() || !q.next()) {
        *ok = failSql(q.lastError());
        return 0;
    }
    const qint64 id = q.value(0).toLongLong();
    m_textIds.insert(text, id);
    return id;
}

// Empty: 0; one code point: the code point; longer: minus the number of its row of texts.
qint64 LearnerStore::encodeText(const QString& text, bool* ok) {
    if (text.isEmpty())
        return 0;
    // Examples: "a" gives 97, "中" gives 20013, and a two-character word in row 12 of texts gives
    // -12. Row numbers start at 1, so the sign alone tells a row from a code point.
    if (text.size() == 1)
        return text.at(0).unicode();
    if (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return -textId(text, ok);
}

// Texts by their stored number: the few hundred characters a record holds are made once and
// shared by every key that names them.
class TextDecoder {
public:
    explicit TextDecoder(QHash<qint64, QString> texts) : m_texts(std::move(texts)) {}
    QString operator()(qint64 v) {
        if (v == 0)
            return QString();
        if (v < 0)
            return m_texts.value(-v);
        // Strings for single UTF-16 units are made on first use and then handed out as shared
        // copies. Larger numbers are code points that need a surrogate pair and are built each
        // time.
        if (v < qint64(std::size(m_basic))) {
            QString& s = m_basic[v];
            if (s.isNull())
                s = QString(QChar(char16_t(v)));
            return s;
        }
        const char32_t c = char32_t(v);
        return QString::fromUcs4(&c, 1);
    }

private:
    QHash<qint64, QString> m_texts;
    // 65,536 strings take more than a megabyte, which is why loadAll creates the decoder on the
    // heap and not on the stack.
    QString m_basic[0x10000];
};

// Stores a batch in one transaction: all of it or nothing. For each item it adds the session's row
// if it has no id yet, then the keys from firstKey on, then the totals if the session ends. An end
// adds to the day's sums every time, so it must be given once per session.
bool LearnerStore::write(std::span<const StoreBatchItem> batch) {
    if (!isOpen())
        return fail(QStringLiteral("记录文件没有打开"));
    QString reason;
    if (fault("write", &reason))
        return fail(reason);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // The write lock is taken at once, so that waiting for another copy happens here.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failSql(q.lastError());
    // The ids are written into the caller's records before the commit, so they have to be taken
    // back if the transaction fails.
    QVector<SessionRecord*> given;  // sessions that got their id in this transaction
    bool ok = true;
    QSqlQuery addSession(db), addKey(db), endSession(db), addDay(db);
    // A null QString is bound as SQL NULL, which the NOT NULL columns would refuse; COALESCE
    // stores an empty text instead.
    addSession.prepare(QStringLiteral(
        "INSERT INTO sessions (form, kind, lesson, started) "
        "VALUES (COALESCE(?, ''), ?, COALESCE(?, ''), COALESCE(?, ''))"));
    addKey.prepare(QStringLiteral("INSERT INTO keys (session, seq, t, exp, typ) VALUES (?, ?, ?, ?, ?)"));
    endSession.prepare(QStringLiteral(
        "UPDATE sessions SET ended = 1, ms = ?, keys = ?, result = COALESCE(?, '') WHERE id = ?"));
    // The first session of a day and kind inserts the row with a count of 1; later ones hit the
    // (day, kind) primary key and are added to it. A row with 1200 keys and a session of 300 gives
    // 1500.
    addDay.prepare(QStringLiteral(
        "INSERT INTO days (day, kind, sessions, ms, keys, correct, chars) VALUES (?, ?, 1, ?, ?, ?, ?) "
        "ON CONFLICT (day, kind) DO UPDATE SET sessions = sessions + 1, ms = ms + excluded.ms, "
        "keys = keys + excluded.keys, correct = correct + excluded.correct, "
        "chars = chars + excluded.chars"));
    for (const StoreBatchItem& item : batch) {
        SessionRecord& s = *item.session;
        if (s.id == 0) {
            addSession.addBindValue(s.info.form);
            addSession.addBindValue(int(s.info.kind));
            addSession.addBindValue(s.info.lesson);
            addSession.addBindValue(s.info.started.toString(Qt::ISODate));
            if (!(ok = addSession.exec())) {
                failSql(addSession.lastError());
                break;
            }
            s.id = addSession.lastInsertId().toLongLong();
            given.push_back(&s);
        }
        // The position in the record is stored as seq, and (session, seq) is the primary key, so
        // sending a key a second time fails the whole batch.
        for (int i = item.firstKey; ok && i < s.keys.size(); ++i) {
            const Keystroke& k = s.keys[i];
            // The key before may have been stored by an earlier batch, so the record must still
            // hold it when writing resumes at firstKey.
            const qint64 before = i == 0 ? s.info.startMs : s.keys[i - 1].ms;
            const qint64 exp = encodeText(k.expected, &ok);
            const qint64 typ = ok ? encodeText(k.typed, &ok) : 0;
            if (!ok)
                break;
            addKey.addBindValue(s.id);
            addKey.addBindValue(i);
            addKey.addBindValue(packTime(k.ms - before, k.kind, k.correct));
            addKey.addBindValue(exp);
            addKey.addBindValue(typ);
            if (!(ok = addKey.exec()))
                failSql(addKey.lastError());
        }
        if (ok && item.end) {
            // Computed from all keys in the record, not just those of this batch, so the record
            // must be complete at its end. No Wubi table is passed, as the theoretical code length
            // is not stored.
            const SessionFigures f = FiguresOfSession(s);
            endSession.addBindValue(f.ms);
            endSession.addBindValue(f.keys);
            endSession.addBindValue(s.result);
            endSession.addBindValue(s.id);
            if ((ok = endSession.exec())) {
                // The whole session counts for the day it started, even if it ran past midnight.
                addDay.addBindValue(s.info.started.date().toJulianDay());
                addDay.addBindValue(int(s.info.kind));
                addDay.addBindValue(f.ms);
                addDay.addBindValue(f.keys);
                addDay.addBindValue(f.correctKeys);
                addDay.addBindValue(f.characters);
                ok = addDay.exec();
                if (!ok)
                    failSql(addDay.lastError());
            } else {
                failSql(endSession.lastError());
            }
        }
        if (!ok)
            break;
    }
    if (ok && !q.exec(QStringLiteral("COMMIT"))) {
        ok = failSql(q.lastError());
    }
    // With the ids back at 0 the same batch can be given again and adds its sessions afresh. The
    // text cache is emptied because it may name rows that the rollback removed.
    if (!ok) {
        q.exec(QStringLiteral("ROLLBACK"));
        for (SessionRecord* s : given)
            s->id = 0;
        m_textIds.clear();
    }
    return ok;
}

// Rebuilds the records in three passes: texts for the decoder, sessions in id order, then keys
// appended to their sessions. The given list is emptied first, so it is also empty when the store
// is not open.
bool LearnerStore::loadAll(QVector<SessionRecord>* sessions) {
    sessions->clear();
    if (!isOpen())
        return fail(QStringLiteral("记录文件没有打开"));
    QString reason;
    if (fault("load", &reason))
        return fail(reason);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    QHash<qint64, QString> texts;
    if (!q.exec(QStringLiteral("SELECT id, text FROM texts")))
        return failSql(q.lastError());
    while (q.next())
        texts.insert(q.value(0).toLongLong(), q.value(1).toString());
    const auto decode = std::make_unique<TextDecoder>(std::move(texts));
    // Positions are kept rather than pointers, since the list can move its elements while sessions
    // are still being added.
    QHash<qint64, int> index;
    if (!q.exec(QStringLiteral(
            "SELECT id, form, kind, lesson, started, ended, result, keys FROM sessions ORDER BY id")))
        return failSql(q.lastError());
    while (q.next()) {
        SessionRecord s;
        s.id = q.value(0).toLongLong();
        s.info.form = q.value(1).toString();
        s.info.kind = PracticeKind(q.value(2).toInt());
        s.info.lesson = q.value(3).toString();
        s.info.started = QDateTime::fromString(q.value(4).toString(), Qt::ISODate);
        // Only differences between times are stored, so a loaded session starts at 0: stored times
        // of 120 and 80 give keys at 120 and 200.
        s.info.startMs = 0;
        s.ended = q.value(5).toInt() != 0;
        s.result = q.value(6).toString();
        // Only a size hint: the column stays 0 until the session ends, and corrections are not
        // counted in it.
        s.keys.reserve(q.value(7).toInt());
        index.insert(s.id, int(sessions->size()));
        sessions->push_back(std::move(s));
    }
    if (!q.exec(QStringLiteral("SELECT session, t, exp, typ FROM keys ORDER BY session, seq")))
        return failSql(q.lastError());
    qint64 current = -1;
    SessionRecord* s = nullptr;
    qint64 ms = 0;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        // Rows come ordered by session, so the lookup and the restart of the clock happen once per
        // session. Keys whose session has no row are skipped. The pointer stays valid because the
        // list no longer grows.
        if (id != current) {
            current = id;
            const auto it = index.constFind(id);
            s = it == index.constEnd() ? nullptr : &(*sessions)[*it];
            ms = 0;
        }
        if (!s)
            continue;
        const qint64 t = q.value(1).toLongLong();
        Keystroke k;
        ms += t >> 4;
        k.ms = ms;
        k.kind = KeyKind((t >> 1) & 7);
        k.correct = (t & 1) != 0;
        k.expected = (*decode)(q.value(2).toLongLong());
        k.typed = (*decode)(q.value(3).toLongLong());
        s->keys.push_back(std::move(k));
    }
    // next() returns false on an error as well as after the last row, so the error is checked
    // here, and a partly read record is not handed out.
    if (q.lastError().isValid()) {
        sessions->clear();
        return failSql(q.lastError());
    }
    return true;
}

// Reads the sums that write keeps up to date, one entry per day and kind, without going through
// the keys.
bool LearnerStore::loadDayTotals(QVector<DayTotal>* days) {
    days->clear();
    if (!isOpen())
        return fail(QStringLiteral("记录文件没有打开"));
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT day, kind, sessions, ms, keys, correct, chars FROM days ORDER BY day, kind")))
        return failSql(q.lastError());
    while (q.next()) {
        DayTotal d;
        d.day = QDate::fromJulianDay(q.value(0).toLongLong());
        d.kind = PracticeKind(q.value(1).toInt());
        d.sessions = q.value(2).toInt();
        d.ms = q.value(3).toLongLong();
        d.keys = q.value(4).toLongLong();
        d.correct = q.value(5).toLongLong();
        d.characters = q.value(6).toLongLong();
        days->push_back(d);
    }
    return true;
}

// Empties the four tables in one transaction, so a failure part way leaves the record as it was.
// The tables themselves and the schema version stay, and the store can be written to again at
// once.
bool LearnerStore::deleteAll() {
    if (!isOpen())
        return fail(QStringLiteral("记录文件没有打开"));
    QString reason;
    if (fault("delete", &reason))
        return fail(reason);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failSql(q.lastError());
    for (const char* table : {"keys", "sessions", "texts", "days"}) {
        if (!q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)))) {
            const QSqlError e = q.lastError();
            q.exec(QStringLiteral("ROLLBACK"));
            return failSql(e);
        }
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError e = q.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        return failSql(e);
    }
    // Row numbers start over in the emptied table, so a remembered number could later name a
    // different text.
    m_textIds.clear();
    // The space goes back to the disk; a copy of the program reading at the moment keeps the
    // file at its size until the next time, which is no failure.
    q.exec(QStringLiteral("VACUUM"));
    // In WAL mode the result of VACUUM goes to the log first; the checkpoint carries it into the
    // main file and cuts the log to zero length. VACUUM cannot run inside a transaction, so both
    // follow the COMMIT.
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}
