// Special and damaged files for the readers' tests: each kind is put at the path where a
// reader expects its file, so one table runs through every reader.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

enum class Damage {
    Fifo,        // a named pipe no one writes to: a reader that opens it waits for ever
    Folder,      // a folder in place of the file
    Empty,       // no bytes at all
    Binary,      // bytes of a picture or a program, NULs and control bytes among them
    Utf8BadByte, // good UTF-8 lines, one of them with a stray byte
    GbBadByte,   // good GB18030 lines, one of them with a stray byte
    Utf16LE,     // what a Windows editor saves as "Unicode": UTF-16 LE with its mark
    Utf16BE,     // UTF-16 BE with its mark
    OverCap,     // good lines repeated to one byte past the reader's cap
};

struct DamagedCase {
    Damage damage;
    const char* name;
};
// Every kind, named for the test's rows.
extern const DamagedCase kDamagedCases[9];

// Makes the kind of damage at path (sub-folders are created; whatever was there is removed)
// from good lines, which are written with CR LF after each. The line with the stray byte is
// the second one (index 1), so lines must hold at least two. capBytes is the reader's cap,
// used by OverCap only.
void MakeDamagedFile(const QString& path, Damage damage, const QStringList& lines, qint64 capBytes = 0);

// The line of Utf8BadByte and GbBadByte that holds the stray byte.
constexpr int kBadByteLine = 1;

// Runs a reader on a special file and ends the test program with a message when it has not
// returned within a few seconds: a reader that opens a FIFO for reading waits for ever.
void FailIfHangs(const QString& what, const std::function<void()>& read);
