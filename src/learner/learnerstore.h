// The learner's record on disk: a SQLite file of its own (learner.db) in the data folder.
//
// Tables: sessions (one row per practice session, with its result line), keys (one row per
// key: session, place in the session, milliseconds since the key before packed with the kind
// and right/wrong, expected and typed text as a code point or the number of a row of texts),
// texts (the few texts longer than one character: words committed, Wubi codes typed) and days
// (per-day totals by kind of practice, added when a session ends). The schema's version is
// PRAGMA user_version and is migrated forward on opening. The file is in WAL mode with a busy
// timeout, so two copies of the program can write to it at once.
//
// A file that is not a database or is damaged is renamed aside (learner.db.damaged-<date
// time>, with its -wal and -shm files) and a new one is started; takeNotice() then holds what
// to tell the user.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <span>

#include "core/testanswers.h"
#include "learner/keystrokes.h"

// Per-day totals of one kind of practice.
struct DayTotal {
    QDate day;
    PracticeKind kind = PracticeKind::EnglishKeys;
    int sessions = 0;
    qint64 ms = 0;
    qint64 keys = 0;
    qint64 correct = 0;
    qint64 characters = 0;
    bool operator==(const DayTotal&) const = default;
};

// One session's part of a batch: its keys from firstKey on are written (the session row is
// added first when it has no id yet); with end set it is closed with its result line and its
// figures are added to the day's totals.
struct StoreBatchItem {
    SessionRecord* session = nullptr;
    int firstKey = 0;
    bool end = false;
};

class LearnerStore {
public:
    static constexpr int kSchemaVersion = 1;

    LearnerStore() = default;
    ~LearnerStore();
    LearnerStore(const LearnerStore&) = delete;
    LearnerStore& operator=(const LearnerStore&) = delete;

    // DataFile("learner.db").
    static QString defaultPath();

    // Opens the file (the default path when empty), creating or migrating its tables. A
    // damaged file is set aside and a new one opened (see takeNotice). False with error() set
    // when the file cannot be opened or written.
    bool open(const QString& path = QString());
    void close();
    bool isOpen() const { return !m_connection.isEmpty(); }
    QString path() const { return m_path; }
    // The reason of the last failure, in Chinese ("磁盘已满", ...).
    QString error() const { return m_error; }
    // True when the last failure was a damaged file: the next open() of the same path sets
    // it aside.
    bool damaged() const { return m_damaged; }
    // What to tell the user about a file set aside, once; empty otherwise.
    QString takeNotice() { return std::exchange(m_notice, QString()); }

    // Writes a batch in one transaction: all of it or, on failure, nothing (sessions that got
    // their id in it lose it again).
    bool write(std::span<const StoreBatchItem> batch);

    // Everything stored, sessions in the order they were begun, key times rebuilt from the
    // differences (the session starts at 0). False on a read failure.
    bool loadAll(QVector<SessionRecord>* sessions);
    bool loadDayTotals(QVector<DayTotal>* days);

    // Deletes every session, key and total and gives the space back.
    bool deleteAll();

private:
    bool fail(const QString& reason);
    bool failSql(const class QSqlError& e);
    bool createOrMigrate();
    bool setAside();
    qint64 textId(const QString& text, bool* ok);
    qint64 encodeText(const QString& text, bool* ok);

    QString m_path;
    QString m_connection;
    QString m_error;
    QString m_notice;
    bool m_damaged = false;
    QHash<QString, qint64> m_textIds;
};

// Tests make the store fail without touching permissions: asked with the operation ("open",
// "write", "load", "delete"), a non-empty answer is the failure's reason.
TestAnswers<QString, QString>& LearnerStoreFaults();

// Chinese texts the windows show.
QString LearnerStoreFailureText(const QString& reason);   // 学习记录无法保存：…，练习照常进行。
