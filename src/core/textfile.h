// Reading and writing the program's text files.
//
// Files are read as UTF-8 (with or without a byte-order mark) and, when they are not valid
// UTF-8, as GB18030, so files carried over from Chinese Windows systems open unchanged.
// A file that begins with a UTF-16 byte-order mark (what Windows editors save as "Unicode")
// is read as UTF-16, little- or big-endian as the mark says. Files are written as UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/testanswers.h"

// Why a file could not be read.
enum class FileProblem {
    None,
    Missing,     // nothing at the path
    NotAFile,    // a folder, a FIFO, a device or a socket
    TooLarge,    // more bytes than the reader takes
    Unreadable,  // a regular file that could not be opened or read
};

// Reads a file's bytes. Only regular files are read: anything else is refused without being
// opened for reading, so a FIFO or a device never makes the program wait. A file larger than
// maxBytes is refused (before reading when its size shows it, and it is never read past
// maxBytes + 1 bytes). bytes is empty unless the answer is None.
FileProblem ReadFileBytes(const QString& path, QByteArray* bytes, qint64 maxBytes);
// True when something that is not a regular file lies at path (a folder, a FIFO ...).
bool IsSpecialFile(const QString& path);

// A text file's encoding as its first bytes show it.
enum class TextEncoding { Utf8OrGb18030, Utf16LE, Utf16BE };
// The encoding and the length of its byte-order mark (0 without one).
TextEncoding DetectEncoding(const QByteArray& bytes, qsizetype* bomSize = nullptr);

QString DecodeText(const QByteArray& bytes);
// Decodes each line on its own (UTF-8, else GB18030), so one stray byte changes one line
// and not the whole file. For files edited by hand, such as the settings. UTF-16 files are
// decoded whole (a damaged unit there changes only its own character).
QString DecodeTextByLine(const QByteArray& bytes);
// Decodes one line the same way, a byte-order mark at its start included (only a file's
// first bytes can be one).
QString DecodeTextLine(const QByteArray& bytes);
QByteArray EncodeText(const QString& text);  // UTF-8, no byte-order mark

// Every line end (CR LF, lone LF, lone CR) becomes CR LF.
QString NormalizeLineEnds(const QString& text);

// Reads a whole text file of at most maxBytes bytes, each line decoded on its own. Line ends
// are left as stored unless normalize is true.
FileProblem ReadTextFile(const QString& path, qint64 maxBytes, QString* text, bool normalize = true);
// The same with a cap far above any text file of the program; false when it cannot be read.
bool ReadTextFile(const QString& path, QString* text, bool normalize = true);
constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;
// The largest lesson, key-drill course or word library read. The largest shipped is about
// 260 KB; a file past this is no lesson, and reading it would hold the window for seconds.
constexpr qint64 kMaxLessonBytes = 4 * 1024 * 1024;
// The same in words for the user.
inline constexpr char16_t kMaxLessonSizeText[] = u"4 MB";

// Whether decoded text looks like the contents of a binary file rather than text: more than
// one in twenty of its characters are control characters (NUL included) other than tab and
// line ends. A stray control character in a text does not make it binary.
bool LooksBinary(QStringView text);

// Writes through a temporary file renamed over the target, so a failed write never leaves
// a damaged file behind. False when the file could not be written; something at the path
// that is not a regular file (a folder, a FIFO ...) is left alone and gives false.
bool WriteTextFile(const QString& path, const QString& text);
bool WriteBytesFile(const QString& path, const QByteArray& bytes);
// Tests make a write fail once its bytes have gone out, as a full disk does
// (core/testanswers.h): the question is the path, the answer true for a failure.
TestAnswers<bool, QString>& WriteFailureAnswers();

// Removes the temporary files a write to path left behind when the program was killed
// during it (path + "." + six letters or digits). Only call it while no write to path can
// be running. Returns how many were removed.
int RemoveStaleTempFiles(const QString& path);
