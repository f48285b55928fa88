// A Windows-style INI file: section headers in brackets and key=value lines.
//
// Section and key names are matched without regard to case; where a section or a key is
// repeated, the first occurrence counts. Lines that are neither headers nor key lines are
// kept as they are and otherwise ignored.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
public:
    // Parses text (any line ends).
    static IniFile fromText(const QString& text);
    // Loads a file; a missing or unreadable file, one larger than kMaxBytes or anything that
    // is not a regular file (never opened for reading) gives an empty IniFile. Each line is
    // decoded on its own (UTF-8, else GB18030; UTF-16 with its byte-order mark). Temporary files
    // left by a write that was killed are removed.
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
    // The bytes of a file with one key set: only the line of that key changes (or one line,
    // or a header and a line, are added); every other line keeps its bytes and line end.
    static QByteArray withKeyBytes(const QByteArray& bytes, const QString& section,
                                   const QString& key, const QString& value);
    // Writes one key to a file (created when missing) through a temporary file, so a failed
    // write leaves the old file whole. The file is locked (path + ".lock") for the whole
    // read-change-write, so two copies of the program do not lose each other's keys. A file
    // larger than kMaxBytes, or one that is not a regular file, is left untouched. A UTF-16
    // file is rewritten as UTF-8. False when nothing could be written.
    static bool writeKey(const QString& path, const QString& section, const QString& key,
                         const QString& value);

    // A settings file is a few kilobytes; anything past this is not one and is neither read
    // nor rewritten. Below it, junk a user may have pasted in still loads.
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

    // Leading integer of a text as the profile functions read it.
    static qint64 parseLeadingInt(const QString& text);

private:
    // One flat table keyed by "section\nkey" in lower case: a file of many thousands of
    // sections costs one entry per key, not one table per section.
    QHash<QString, QString> m_values;
};
