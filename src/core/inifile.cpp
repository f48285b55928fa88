#include "core/inifile.h"

#include <QFile>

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
    QHash<QString, QString>* current = nullptr;
    bool currentIsRepeat = false;
    for (const QString& line : splitLines(text)) {
        if (auto name = headerName(line)) {
            // A repeated section is not read: the first one with the name counts.
            const QString lower = name->toLower();
            currentIsRepeat = ini.m_sections.contains(lower);
            current = &ini.m_sections[lower];
            continue;
        }
        QString value;
        if (auto key = keyName(line, &value)) {
            if (!current || currentIsRepeat)
                continue;
            const QString lower = key->toLower();
            if (!current->contains(lower))
                current->insert(lower, value);
        }
    }
    return ini;
}

IniFile IniFile::load(const QString& path) {
    QString text;
    if (!ReadTextFile(path, &text, false))
        return IniFile();
    return fromText(text);
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    auto s = m_sections.constFind(section.toLower());
    if (s == m_sections.constEnd())
        return std::nullopt;
    auto k = s->constFind(key.toLower());
    if (k == s->constEnd())
        return std::nullopt;
    return *k;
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
        int end = lines.size();
        int lastContent = sectionStart;
        bool replaced = false;
        for (int i = sectionStart + 1; i < lines.size(); ++i) {
            if (headerName(lines[i])) {
                end = i;
                break;
            }
            auto k = keyName(lines[i]);
            if (k && k->toLower() == keyLower) {
                lines[i] = lines[i].left(lines[i].indexOf(u'=')).trimmed() + "=" + value;
                replaced = true;
                break;
            }
            if (!lines[i].trimmed().isEmpty())
                lastContent = i;
        }
        Q_UNUSED(end);
        if (!replaced)
            lines.insert(lastContent + 1, newLine);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool IniFile::writeKey(const QString& path, const QString& section, const QString& key,
                       const QString& value) {
    QString text;
    if (QFile::exists(path) && !ReadTextFile(path, &text, false))
        return false;  // unreadable: leave it alone rather than replace it with one key
    return WriteTextFile(path, withKey(text, section, key, value));
}
