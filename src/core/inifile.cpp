#include "core/inifile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include "core/log.h"
#include "core/textfile.h"

namespace {

QStringList splitLines(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Section name of a header line, or nothing when the line is not a header.
std::optional<QString> headerName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const int close = t.indexOf(u']');
    const QString name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
    return name.trimmed();
}

// Key name of a key line, or nothing.
std::optional<QString> keyName(const QString& line, QString* value = nullptr) {
    const int eq = line.indexOf(u'=');
    if (eq <= 0)
        return std::nullopt;
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty() || key.startsWith(u';'))
        return std::nullopt;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return key;
}

QString cutToBytes(const QString& text, int maxBytes) {
    if (maxBytes <= 0 || text.toUtf8().size() <= maxBytes)
        return text;
    QString out;
    int bytes = 0;
    for (int i = 0; i < text.size();) {
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const int b = text.mid(i, len).toUtf8().size();
        if (bytes + b > maxBytes)
            break;
        out += text.mid(i, len);
        bytes += b;
        i += len;
    }
    return out;
}

} // namespace

IniFile IniFile::fromText(const QString& text) {
    IniFile ini;
    QSet<QString> sections;
    QString current;
    bool inSection = false;
    bool currentIsRepeat = false;
    // Line by line without a list of all lines: a file of millions of lines stays cheap.
    const qsizetype n = text.size();
    for (qsizetype start = 0; start < n;) {
        qsizetype end = start;
        while (end < n && text.at(end) != u'\n' && text.at(end) != u'\r')
            ++end;
        const QString line = text.mid(start, end - start);
        start = (end + 1 < n && text.at(end) == u'\r' && text.at(end + 1) == u'\n') ? end + 2
                                                                                   : end + 1;
        if (auto name = headerName(line)) {
            // A repeated section is not read: the first one with the name counts.
            current = name->toLower();
            inSection = true;
            currentIsRepeat = sections.contains(current);
            sections.insert(current);
            continue;
        }
        if (!inSection || currentIsRepeat)
            continue;
        QString value;
        if (auto key = keyName(line, &value)) {
            const QString id = current + u'\n' + key->toLower();
            if (!ini.m_values.contains(id))
                ini.m_values.insert(id, value);
        }
    }
    return ini;
}

namespace {

// How long a writer waits for another copy of the program to finish its writes.
constexpr int kLockWaitMs = 10000;

// Takes the write lock, waiting for another copy that holds it. QLockFile's own wait sleeps
// ever longer between tries (0.1 s, 0.2 s, 0.4 s ...), so a copy writing several keys in a
// row can hold the lock at each of the few tries and the write is lost; here the lock is
// tried every few milliseconds. A lock left by a copy that died is taken over at once.
bool lockForWrite(QLockFile& lock) {
    const QDeadlineTimer deadline(kLockWaitMs);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

QString lockPath(const QString& path) { return path + QStringLiteral(".lock"); }

// Why lockForWrite() could not take the lock of path, for the log.
QString lockFailure(const QLockFile& lock, const QString& path) {
    const QString name = QDir::toNativeSeparators(lockPath(path));
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another copy of the program held %1 for %2 s").arg(name).arg(kLockWaitMs / 1000);
    case QLockFile::PermissionError:
        return QStringLiteral("no permission to create %1").arg(name);
    default: break;
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder.filePath()));
    return QStringLiteral("%1 cannot be created").arg(name);
}

// Reads the file's bytes; false when it exists but cannot be read, is too large or is not
// a regular file (a FIFO there would otherwise hold the program at start-up for good), and
// then *why (when given) says which.
bool readIniBytes(const QString& path, QByteArray* bytes, QString* why = nullptr) {
    const FileProblem problem = ReadFileBytes(path, bytes, IniFile::kMaxBytes);
    if (problem == FileProblem::None || problem == FileProblem::Missing)
        return true;
    if (why) {
        switch (problem) {
        case FileProblem::NotAFile: *why = QStringLiteral("it is a folder or a special file"); break;
        case FileProblem::TooLarge: *why = QStringLiteral("it is larger than %1 bytes").arg(IniFile::kMaxBytes); break;
        default: *why = QStringLiteral("it cannot be read"); break;
        }
    }
    return false;
}

// One line of a file's bytes with its line end kept apart.
struct ByteLine {
    QByteArray text;
    QByteArray end;  // "\r\n", "\n", "\r" or empty for a last line without one
};

QList<ByteLine> splitByteLines(const QByteArray& bytes) {
    QList<ByteLine> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype i = start;
        while (i < n && bytes[i] != '\n' && bytes[i] != '\r')
            ++i;
        ByteLine line{bytes.mid(start, i - start), QByteArray()};
        if (i < n) {
            const qsizetype endLen = (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            line.end = bytes.mid(i, endLen);
            i += endLen;
        }
        lines << line;
        start = i;
    }
    return lines;
}

} // namespace

IniFile IniFile::load(const QString& path) {
    {
        QLockFile lock(lockPath(path));
        if (lock.tryLock(0))
            RemoveStaleTempFiles(path);  // no write can be running while the lock is held
    }
    QByteArray bytes;
    if (!readIniBytes(path, &bytes))
        return IniFile();
    return fromText(DecodeTextByLine(bytes));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    auto v = m_values.constFind(section.toLower() + u'\n' + key.toLower());
    if (v == m_values.constEnd())
        return std::nullopt;
    return *v;
}

qint64 IniFile::parseLeadingInt(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) {
        negative = t.at(i) == u'-';
        ++i;
    }
    qint64 n = 0;
    bool any = false;
    for (; i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9'; ++i) {
        any = true;
        if (n < (qint64(1) << 40))  // beyond every field's range; keep growing no further
            n = n * 10 + (t.at(i).unicode() - u'0');
    }
    if (!any)
        return 0;
    return negative ? -n : n;
}

qint64 IniFile::readInt(const QString& section, const QString& key, qint64 defaultValue) const {
    const auto v = value(section, key);
    if (!v || v->isEmpty())
        return defaultValue;
    return parseLeadingInt(*v);
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue, int maxBytes) const {
    const auto v = value(section, key);
    if (!v)
        return defaultValue;
    return cutToBytes(*v, maxBytes);
}

QString IniFile::withKey(const QString& text, const QString& section, const QString& key,
                         const QString& value) {
    QStringList lines = splitLines(text);
    const QString sectionLower = section.toLower();
    const QString keyLower = key.toLower();
    const QString newLine = key + "=" + value;

    int sectionStart = -1;
    for (int i = 0; i < lines.size(); ++i) {
        auto name = headerName(lines[i]);
        if (name && name->toLower() == sectionLower) {
            sectionStart = i;
            break;
        }
    }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << "[" + section + "]" << newLine;
    } else {
        int lastContent = sectionStart;
        bool replaced = false;
        for (int i = sectionStart + 1; i < lines.size(); ++i) {
            if (headerName(lines[i]))
                break;
            auto k = keyName(lines[i]);
            if (k && k->toLower() == keyLower) {
                lines[i] = lines[i].left(lines[i].indexOf(u'=')).trimmed() + "=" + value;
                replaced = true;
                break;
            }
            if (!lines[i].trimmed().isEmpty())
                lastContent = i;
        }
        if (!replaced)
            lines.insert(lastContent + 1, newLine);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QByteArray IniFile::withKeyBytes(const QByteArray& bytes, const QString& section,
                                 const QString& key, const QString& value) {
    QList<ByteLine> lines = splitByteLines(bytes);
    const QString sectionLower = section.toLower();
    const QString keyLower = key.toLower();
    const QByteArray crlf("\r\n");
    const QByteArray newLine = EncodeText(key + "=" + value);
    // The UTF-8 byte-order mark belongs to the file, not to its first line.
    QByteArray bom;
    if (!lines.isEmpty() && lines[0].text.startsWith("\xEF\xBB\xBF")) {
        bom = lines[0].text.left(3);
        lines[0].text.remove(0, 3);
    }
    auto decoded = [&](int i) { return DecodeTextLine(lines[i].text); };

    int sectionStart = -1;
    for (int i = 0; i < lines.size(); ++i) {
        auto name = headerName(decoded(i));
        if (name && name->toLower() == sectionLower) {
            sectionStart = i;
            break;
        }
    }
    if (sectionStart < 0) {
        if (!lines.isEmpty() && lines.last().end.isEmpty())
            lines.last().end = crlf;
        if (!lines.isEmpty() && !decoded(int(lines.size()) - 1).trimmed().isEmpty())
            lines << ByteLine{QByteArray(), crlf};
        lines << ByteLine{EncodeText("[" + section + "]"), crlf} << ByteLine{newLine, crlf};
    } else {
        int lastContent = sectionStart;
        bool replaced = false;
        for (int i = sectionStart + 1; i < lines.size(); ++i) {
            const QString line = decoded(i);
            if (headerName(line))
                break;
            auto k = keyName(line);
            if (k && k->toLower() == keyLower) {
                lines[i].text = EncodeText(line.left(line.indexOf(u'=')).trimmed() + "=" + value);
                replaced = true;
                break;
            }
            if (!line.trimmed().isEmpty())
                lastContent = i;
        }
        if (!replaced) {
            if (lines[lastContent].end.isEmpty())
                lines[lastContent].end = crlf;
            lines.insert(lastContent + 1, ByteLine{newLine, crlf});
        }
    }
    QByteArray out = bom;
    for (const ByteLine& l : lines)
        out += l.text + l.end;
    return out;
}

bool IniFile::writeKey(const QString& path, const QString& section, const QString& key,
                       const QString& value) {
    const auto failed = [&](const QString& why) {
        qCWarning(lcCore, "setting [%s] %s not written to %s: %s", qUtf8Printable(section),
                  qUtf8Printable(key), qUtf8Printable(QDir::toNativeSeparators(path)), qUtf8Printable(why));
        return false;
    };
    QLockFile lock(lockPath(path));
    if (!lockForWrite(lock))
        return failed(lockFailure(lock, path));
    RemoveStaleTempFiles(path);
    QByteArray bytes;
    QString why;
    if (!readIniBytes(path, &bytes, &why))
        return failed(why);  // unreadable or not a settings file: leave it alone
    // A file saved as UTF-16 is rewritten as UTF-8, as every file the program writes is:
    // a UTF-8 line spliced into UTF-16 would damage it.
    if (DetectEncoding(bytes) != TextEncoding::Utf8OrGb18030)
        bytes = EncodeText(DecodeText(bytes));
    // A failed write is logged by WriteBytesFile, with its reason.
    return WriteBytesFile(path, withKeyBytes(bytes, section, key, value));
}
