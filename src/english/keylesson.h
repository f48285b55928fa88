// Stepping through a key-drill lesson: each line of the lesson file is a four-character
// header (hand, finger, key row, lesson mark; "1111" for the numeric keypad) followed by the
// practice text. The resume position is the byte offset of the line on show; the score grows
// by 100 for every line moved on to. No widgets here.
#pragma once

#include <QString>

#include "english/lessonfile.h"

struct KeyLine {
    QString text;     // the practice text; empty when there is none
    QString hint;     // LessonTitle of the header
    bool over = false;  // the lesson has ended: the window closes
    Notices notices;  // to be shown in this order
};

class KeyLesson {
public:
    // resumePos and score are the progress pair chosen by the lesson (kept by the caller,
    // normally the settings record); continueLast: resume and update the resume position.
    KeyLesson(qint32& resumePos, qint32& score, bool continueLast);

    // Opens the lesson file and returns its first practice line: the line at the resume
    // position when continueLast is on. name is the file as the user is told of it.
    // Lines whose practice text holds a character no key types (control characters, NUL,
    // anything outside printable ASCII) are passed over, here and when moving on, and the
    // resume position never rests on one; when the file has such lines the user is told once.
    //  - missing file: a message, no line, and hasFile() false; the same, each with its own
    //    message, for a folder or special file in its place, a file over kMaxLessonBytes,
    //    an unreadable or binary file, and a file with no typable line;
    //  - a resume position that is not inside the file: a message, then the first line
    //    (the resume position becomes 1);
    //  - a file without lines: a message and no line (the next step ends the lesson);
    //  - a line shorter than 5 characters: "单词格式非法", no line.
    KeyLine OpenKeyLesson(const QString& path, const QString& name);
    // The next practice line, or over (with its messages) when the lesson has ended.
    KeyLine NextKeyLine();

    bool hasFile() const { return m_file.isOpen(); }
    void close() { m_file.close(); }

private:
    // Reads on to the next line that is not untypable; its text and position. False at the end.
    bool readUsableLine(QString* line, qint64* position);

    qint32& m_resumePos;
    qint32& m_score;
    bool m_continueLast;
    LessonFile m_file;
};
