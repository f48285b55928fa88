// The records store: the saved results of the speed tests, one row of table `test` per
// result, in the SQLite file record.mdb of the data folder.
//
// Columns: UserName (text), Speed (text such as "45.50" or ".50"), wordnums (integer),
// Rate (text such as "94.00%"; empty for an external test), curtime (time of day, stored as
// "HH:mm:ss"), curdate (date, stored as "yyyy-MM-dd"), so that both sort as text.
// Every statement binds its values; nothing typed by the user becomes part of the SQL.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>
#include <QtGlobal>

struct TestRecord {
    QString userName;
    QString speed;
    qint16 wordNums = 0;
    QString rate;
    QTime curTime;
    QDate curDate;
};

// The four reads of the records viewer. A Rate that is empty after removing leading and
// trailing spaces marks an external test; any other Rate an internal one.
enum class RecordsRead {
    InternalRecords,  // internal tests, newest date first, then latest time first
    ExternalRecords,  // external tests, same order
    InternalRanking,  // internal tests by the numeric value of Speed, fastest first
    ExternalRanking,  // external tests, same order
};
// Rows that tie on every key keep the order in which they were saved.

class RecordsStore {
public:
    RecordsStore() = default;
    ~RecordsStore();
    RecordsStore(const RecordsStore&) = delete;
    RecordsStore& operator=(const RecordsStore&) = delete;

    // Opens the store at path (default: record.mdb in the data folder) and creates table
    // `test` when it is missing. False, with errorText(), when the file cannot be opened or
    // created or is not a database.
    bool open(const QString& path = QString());
    void close();
    bool isOpen() const { return !m_connection.isEmpty(); }
    QString path() const { return m_path; }

    // Appends one row and commits it at once.
    bool add(const TestRecord& record);
    // Runs one of the four reads.
    bool read(RecordsRead which, QVector<TestRecord>* rows);

    // The store's text for the last failure.
    QString errorText() const { return m_error; }

    // Default file of the store: record.mdb in the data folder.
    static QString defaultPath();

private:
    QString m_connection;
    QString m_path;
    QString m_error;
};

// Display forms of the stored date and time, in the system's formats: the records viewer
// shows the short date, the result window the long date; both show the long time. The time
// carries no time zone, so none is shown.
QString ShortDateText(const QDate& date);
QString LongDateText(const QDate& date);
QString LongTimeText(const QTime& time);
