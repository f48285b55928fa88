// The sample file of the internal comparison test, read a page of six lines at a time.
// No widgets here: frmIntest shows what these functions return.
#pragma once

#include <QString>
#include <QStringList>

#include "core/textfile.h"

// The sample file opened for a test. The whole file is read at once (UTF-8 or GB18030 line by line, or UTF-16,
// line ends normalised), then handed out line by line like a file read sequentially.
class SampleFile {
public:
    // Opens and reads the file; false when it cannot be read, is not a regular file (never
    // opened for reading), is larger than kMaxSampleFileBytes (checked before reading) or is
    // not text, with the reason for the user in `why`.
    // Any file open before is closed.
    bool open(const QString& path, QString* why = nullptr);
    // Uses a text as the file's content (line ends are normalised).
    void openText(const QString& text);
    void close();
    bool isOpen() const { return m_open; }
    // No lines left to read.
    bool atEnd() const { return m_position >= m_lines.size(); }
    // The next raw line (without its line end); empty at the end.
    QString readLine();
    // Index (from 0) of the next line to read, and moving there.
    int position() const { return m_position; }
    void seek(int position);
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
    int m_position = 0;
    bool m_open = false;
};

// A sample line as the test uses it: a LF that begins the line is dropped, then leading and
// trailing spaces are removed.
QString TrimSampleLine(const QString& raw);

// Whether a trimmed sample line is shown in the English font: its first character is an
// ASCII character (codes 1 to 127). Other lines take the Chinese font.
bool SampleLineUsesEnglishFont(const QString& line);

// Lines on a page of the test window.
constexpr int kSampleLinesPerPage = 6;

// The next page: up to six trimmed sample lines read from the file. Lines that are empty
// after trimming are passed over, because they hold nothing to type and the test could not
// move on from them. Fewer than six lines (or none) when the file runs out.
QStringList LoadSamplePage(SampleFile& file);

// The number of characters in the whole sample: the lengths of all lines after trimming,
// added up from the beginning of the file. The reading position stays where it was.
qint64 CountSampleChars(SampleFile& file);

// What the user is told when a sample holds more characters than the test accepts.
QString SampleTooLongText(qint64 chars);

// The largest sample the test accepts, in characters (its counters are 16-bit).
constexpr qint64 kMaxSampleChars = 32767;
// The largest sample file read, in bytes: room for the largest sample at four bytes a
// character with blank lines and spaces besides.
constexpr qint64 kMaxSampleFileBytes = 1024 * 1024;

// What the user is told when a chosen file (a sample, a file for free input) cannot be read:
// name is the file's name, tooLarge the reader's own words for a file over its cap. Empty
// for FileProblem::None.
QString ChosenFileProblemText(FileProblem problem, const QString& name, const QString& tooLarge);
