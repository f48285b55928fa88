// A lesson or word-library file read line by line, with the read position kept as a byte
// offset in the file as stored, so that a practice can resume at the line it stopped on.
//
// Positions count from 1 (the first byte of the file). Lines end with CR LF, a lone LF or a
// lone CR. The file is UTF-8 (a byte-order mark at its start is skipped) or, when it is not
// valid UTF-8, GB18030. No widgets here.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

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
    // Reads the file; false (and closed) when it cannot be read.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_open; }

    // Size in bytes.
    qint64 size() const { return m_bytes.size(); }
    // 1-based byte offset of the next byte to read (size() + 1 at the end).
    qint64 position() const { return m_pos + 1; }
    // Moves the read position; false, and the position unchanged, when pos does not lie
    // inside the file (below 1, or at or past its end).
    bool seek(qint64 pos);
    // True when nothing but line ends is left to read (a file's trailing blank lines are
    // not lines of the lesson). A closed file is at its end.
    bool atEnd() const;
    // Reads up to the next line end and moves past it. At the end: an empty text.
    QString readLine();

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;  // 0-based
    bool m_open = false;
    bool m_utf8 = true;
    qint64 m_bomSize = 0;
};
