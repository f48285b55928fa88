// A Windows-style INI file: section headers in brackets and key=value lines.
//
// Section and key names are matched without regard to case; where a section or a key is
// repeated, the first occurrence counts. Lines that are neither headers nor key lines are
// kept as they are and otherwise ignored.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
public:
    // Parses text (any line ends).
    static IniFile fromText(const QString& text);
    // Loads a file; a missing or unreadable file gives an empty IniFile.
    static IniFile load(const QString& path);

    // The raw value of a key (blanks around it removed), or nothing when missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Integer reading: missing key or empty value gives the default; otherwise the value's
    // leading decimal number with its optional sign, 0 when it does not begin with one.
    qint64 readInt(const QString& section, const QString& key, qint64 defaultValue) const;
    // String reading: missing key gives the default; the value with blanks trimmed, cut to at
    // most maxBytes bytes of UTF-8 on a character boundary.
    QString readString(const QString& section, const QString& key, const QString& defaultValue,
                       int maxBytes = 254) const;

    // Sets a key in the text of a file: replaced in place, else appended to its section, else
    // a new section appended. Returns the new text with CR LF line ends.
    static QString withKey(const QString& text, const QString& section, const QString& key,
                           const QString& value);
    // Writes one key to a file (created when missing) through a temporary file, so a failed
    // write leaves the old file whole. False when nothing could be written.
    static bool writeKey(const QString& path, const QString& section, const QString& key,
                         const QString& value);

    // Leading integer of a text as the profile functions read it.
    static qint64 parseLeadingInt(const QString& text);

private:
    QHash<QString, QHash<QString, QString>> m_sections;  // lower-case names
};
