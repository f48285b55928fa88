// Stepping through a word library: one word per line, "word#meaning" (only the first "#"
// splits), lines sorted by initial letter. The practice covers the lines whose initial
// letter, upper-cased, lies from the range's start letter to its end letter. The resume
// position is the byte offset of the line of the word on show; the count grows by one for
// every word moved on from. No widgets here.
#pragma once

#include <QString>

#include "english/lessonfile.h"

struct WordItem {
    QString word;       // empty when there is none
    QString meaning;
    bool over = false;  // the practice has ended: the window closes
    Notices notices;    // to be shown in this order
};

// The library name shown in the word drill for a library file name ("0.txt" ...), or empty.
QString WordLibraryName(const QString& lesson);

class WordList {
public:
    // curWord (resume position) and wordNums (count) are kept by the caller, normally the
    // settings record.
    WordList(qint32& curWord, qint32& wordNums);

    // Opens the library and returns the first word of the range: at the resume position when
    // continueLast is on and that line lies in the range, else the first line of the range.
    // Only the first character of startChar and endChar counts. name is the file as the user
    // is told of it. Without a word to start on (missing file, a resume position outside the
    // file, no line in the range) it tells why and returns no word; a line without "#"
    // gives "单词格式非法" and no word. A file that is no library (a folder or special file
    // in its place, too large, unreadable, empty, binary, without any "word#meaning" line)
    // is told as such, and left closed (hasFile() false).
    WordItem OpenWordList(const QString& path, const QString& name, const QString& startChar,
                          const QString& endChar, bool continueLast);
    // The next word, or over (with "课程已结束") at the end of the file, at a word past the
    // range and at a line without "#". A line without a word (it begins with "#") gives an
    // empty word and ends the practice without a message.
    WordItem NextWord();

    bool hasFile() const { return m_file.isOpen(); }
    void close() { m_file.close(); }

private:
    QString initialOf(const QString& line) const;
    bool beforeRange(const QString& line) const { return initialOf(line) < m_start; }
    bool afterRange(const QString& line) const { return initialOf(line) > m_end; }

    qint32& m_curWord;
    qint32& m_wordNums;
    QString m_start;
    QString m_end;
    bool m_continueLast = false;
    bool m_finished = false;
    LessonFile m_file;
};
