// A lesson or word-library file read line by line, with the read position kept as a byte
// offset in the file as stored, so that a practice can resume at the line it stopped on.
//
// Positions count from 1 (the first byte of the file). Lines end with CR LF, a lone LF or a
// lone CR. Each line is decoded on its own: UTF-8 (a byte-order mark at the file's start is
// skipped) or, when the line is not valid UTF-8, GB18030, so one damaged byte spoils one
// line only. A file that begins with a UTF-16 byte-order mark is read as UTF-16 (little- or
// big-endian as the mark says); its positions are byte offsets too, and only those at the
// start of a character are inside it. No widgets here.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "core/textfile.h"

// A message for the user that a lesson step produced; the window shows them in order, each
// in a message box with an OK button and no icon.
struct Notice {
    QString title;
    QString text;
    bool operator==(const Notice& o) const { return title == o.title && text == o.text; }
};
using Notices = QVector<Notice>;

// The messages of the drills.
Notice IllegalFormatNotice();  // "单词格式非法", titled "错误提示"
Notice LessonOverNotice();     // "课程已结束", titled "系统提示"

class LessonFile {
public:
    // Reads the file; false (and closed) when it cannot be read, with the reason in
    // problem(). Only regular files of at most kMaxLessonBytes are read; anything else is
    // never opened for reading, so a FIFO in place of a lesson does not hold the program.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_open; }
    // Why the last open() failed; None after a successful one.
    FileProblem problem() const { return m_problem; }
    // Whether the open file's text looks like a binary file's (core/textfile.h).
    bool looksBinary() const;
    // Whether the open file is read as UTF-16.
    bool isUtf16() const { return m_encoding != TextEncoding::Utf8OrGb18030; }

    // Size in bytes.
    qint64 size() const { return m_bytes.size(); }
    // 1-based byte offset of the next byte to read (size() + 1 at the end).
    qint64 position() const { return m_pos + 1; }
    // Moves the read position; false, and the position unchanged, when pos does not lie
    // inside the file (below 1, or at or past its end, or inside a UTF-16 character).
    bool seek(qint64 pos);
    // True when nothing but line ends is left to read (a file's trailing blank lines are
    // not lines of the lesson). A closed file is at its end.
    bool atEnd() const;
    // Reads up to the next line end and moves past it. At the end: an empty text.
    QString readLine();

private:
    // The character unit at byte offset i: a byte, or a UTF-16 code unit (0xFFFF for a lone
    // last byte, which is no line end).
    char16_t unitAt(qint64 i) const;
    bool lineEndAt(qint64 i) const {
        const char16_t u = unitAt(i);
        return u == u'\r' || u == u'\n';
    }
    qint64 unitSize() const { return isUtf16() ? 2 : 1; }

    QByteArray m_bytes;
    qint64 m_pos = 0;  // 0-based
    bool m_open = false;
    FileProblem m_problem = FileProblem::None;
    TextEncoding m_encoding = TextEncoding::Utf8OrGb18030;
    qint64 m_bomSize = 0;
};
