#include "speedtest/records.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "core/apppaths.h"
#include "speedtest/log.h"

static const char kDriver[] = "QSQLITE";

static QString sqlError(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    return text;
}

RecordsStore::~RecordsStore() { close(); }

QString RecordsStore::defaultPath() { return DataFile(QStringLiteral("record.mdb")); }

bool RecordsStore::open(const QString& path) {
    close();
    m_error.clear();
    m_path = path.isEmpty() ? defaultPath() : path;
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        m_error = QStringLiteral("SQLite 数据库驱动不可用");
        return false;
    }
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("jiantu-records-%1").arg(++serial);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        db.setDatabaseName(m_path);
        // A file locked by another program is waited for a moment, then reported.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
        if (!db.open()) {
            m_error = sqlError(db.lastError());
        } else {
            // Reading the schema also tells a damaged file or one that is not a database.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral(
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'test'"))
                || !q.next()) {
                m_error = sqlError(q.lastError());
            } else if (q.value(0).toInt() == 0) {
                q.finish();
                if (q.exec(QStringLiteral(
                        "CREATE TABLE test (UserName TEXT NOT NULL, Speed TEXT NOT NULL, "
                        "wordnums INTEGER NOT NULL, Rate TEXT NOT NULL, "
                        "curtime TEXT NOT NULL, curdate TEXT NOT NULL)")))
                    ok = true;
                else
                    m_error = sqlError(q.lastError());
            } else {
                ok = true;
            }
        }
        if (!ok)
            db.close();
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(name);
        if (m_error.isEmpty())
            m_error = QStringLiteral("无法打开数据库文件");
        qCWarning(lcSpeedTest, "could not open the records %s: %s",
                  qUtf8Printable(QDir::toNativeSeparators(m_path)), qUtf8Printable(m_error));
        return false;
    }
    m_connection = name;
    return true;
}

void RecordsStore::close() {
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

bool RecordsStore::add(const TestRecord& r) {
    if (!isOpen()) {
        m_error = QStringLiteral("数据库没有打开");
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // COALESCE keeps an empty text an empty string, never NULL.
    q.prepare(QStringLiteral(
        "INSERT INTO test (UserName, Speed, wordnums, Rate, curtime, curdate) "
        "VALUES (COALESCE(?, ''), COALESCE(?, ''), ?, COALESCE(?, ''), ?, ?)"));
    q.addBindValue(r.userName);
    q.addBindValue(r.speed);
    q.addBindValue(int(r.wordNums));
    q.addBindValue(r.rate);
    q.addBindValue(r.curTime.toString(QStringLiteral("HH:mm:ss")));
    q.addBindValue(r.curDate.toString(QStringLiteral("yyyy-MM-dd")));
    if (!q.exec()) {
        m_error = sqlError(q.lastError());
        qCWarning(lcSpeedTest, "could not add a record to %s: %s",
                  qUtf8Printable(QDir::toNativeSeparators(m_path)), qUtf8Printable(m_error));
        return false;
    }
    return true;
}

static QString queryFor(RecordsRead which) {
    const QString columns = QStringLiteral(
        "SELECT UserName, Speed, wordnums, Rate, curtime, curdate FROM test ");
    const QString internal = QStringLiteral("WHERE trim(Rate) <> '' ");
    const QString external = QStringLiteral("WHERE trim(Rate) = '' ");
    const QString byDate = QStringLiteral("ORDER BY curdate DESC, curtime DESC, rowid");
    const QString bySpeed = QStringLiteral("ORDER BY CAST(Speed AS REAL) DESC, rowid");
    switch (which) {
    case RecordsRead::InternalRecords: return columns + internal + byDate;
    case RecordsRead::ExternalRecords: return columns + external + byDate;
    case RecordsRead::InternalRanking: return columns + internal + bySpeed;
    case RecordsRead::ExternalRanking: return columns + external + bySpeed;
    }
    return QString();
}

static QTime parseTime(const QString& s) {
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(s, Qt::ISODate);
    return t;
}

static QDate parseDate(const QString& s) {
    QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate);
    return d;
}

bool RecordsStore::read(RecordsRead which, QVector<TestRecord>* rows) {
    rows->clear();
    if (!isOpen()) {
        m_error = QStringLiteral("数据库没有打开");
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(queryFor(which))) {
        m_error = sqlError(q.lastError());
        return false;
    }
    while (q.next()) {
        TestRecord r;
        r.userName = q.value(0).toString();
        r.speed = q.value(1).toString();
        r.wordNums = qint16(q.value(2).toInt());
        r.rate = q.value(3).toString();
        r.curTime = parseTime(q.value(4).toString());
        r.curDate = parseDate(q.value(5).toString());
        rows->push_back(r);
    }
    if (q.lastError().isValid()) {
        m_error = sqlError(q.lastError());
        rows->clear();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------

QString ShortDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString LongDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::LongFormat);
}

QString LongTimeText(const QTime& time) {
    // The system's long time form without its time-zone field.
    static const QRegularExpression zone(QStringLiteral("\\s*(?<![A-Za-z'])t+(?![A-Za-z'])\\s*"));
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.replace(zone, QStringLiteral(" "));
    format = format.trimmed();
    if (format.isEmpty())
        format = QStringLiteral("HH:mm:ss");
    return QLocale::system().toString(time, format);
}
