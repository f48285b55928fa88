/*
 * Walks through a sorted word library and hands out the words whose initial lies in the chosen
 * range. OpenWordList checks the file, finds the first word, either at the stored position or by
 * skipping lines before the range, and must come before NextWord, which reads on one line per
 * call. The position and the count live with the caller and are changed through references, so
 * they must outlive the object. m_finished ends the practice while the file is still open.
 */
#include "english/wordlist.h"

namespace {

// Callers look for the '#' first: without one, indexOf gives -1 and both parts would hold the
// whole line. "a#b#c" splits into "a" and "b#c".
void splitWord(const QString& line, WordItem* out) {
    const qsizetype hash = line.indexOf(u'#');
    out->word = line.left(hash);
    out->meaning = line.mid(hash + 1);
}

} // namespace

QString WordLibraryName(const QString& lesson) {
    static const char16_t* const names[] = {
        u"新版小学英语", u"新版初中英语", u"新版高中英语", u"大学英语1~4级常用词汇",
        u"大学英语5~6级常用词汇", u"GRE词汇进阶", u"编GMAT词汇", u"托福600分单词"};
    for (int i = 0; i < 8; ++i)
        if (lesson == QString::number(i) + QStringLiteral(".txt"))
            return QString::fromUtf16(names[i]);
    return QString();
}

WordList::WordList(qint32& curWord, qint32& wordNums) : m_curWord(curWord), m_wordNums(wordNums) {}

// An empty line gives an empty text, which sorts before any letter, so OpenWordList skips blank
// lines as lying before the range.
QString WordList::initialOf(const QString& line) const {
    return line.isEmpty() ? QString() : QString(line.at(0).toUpper());
}

WordItem WordList::OpenWordList(const QString& path, const QString& name, const QString& startChar,
                                const QString& endChar, bool continueLast) {
    WordItem r;
    // The line's initial is upper-cased but these letters are compared as given, so they must come
    // as capitals.
    m_start = startChar.left(1);
    m_end = endChar.left(1);
    m_continueLast = continueLast;
    m_finished = false;
    // With the file closed here, a later NextWord returns an empty item instead of reading on.
    const auto refuse = [&](const QString& text) {
        m_file.close();
        r.notices << Notice{QStringLiteral("错误提示"), text};
        return r;
    };
    if (!m_file.open(path)) {
        switch (m_file.problem()) {
        case FileProblem::NotAFile:
            return refuse(QStringLiteral("单词库文件“%1”的位置上是一个文件夹或特殊文件，"
                                         "不是普通文件，无法练习。").arg(name));
        case FileProblem::TooLarge:
            return refuse(QStringLiteral("单词库文件“%1”太大（超过 %2），不是单词库，无法练习。")
                              .arg(name, QString::fromUtf16(kMaxLessonSizeText)));
        case FileProblem::Unreadable:
            return refuse(QStringLiteral("无法读取单词库文件“%1”，无法练习。").arg(name));
        case FileProblem::Missing:
        case FileProblem::None:
            break;
        }
        return refuse(QStringLiteral("找不到单词库文件“%1”，无法练习。").arg(name));
    }
    // What is wrong with the file itself comes before the letter range, which cannot help.
    if (m_file.atEnd())
        return refuse(QStringLiteral("单词库文件“%1”是空的，无法练习。").arg(name));
    if (m_file.looksBinary())
        return refuse(QStringLiteral("单词库文件“%1”不是文本文件（可能已损坏），无法练习。").arg(name));
    bool anyWord = false;
    // One line with a '#' is enough, so the scan stops early; the position then has to go back to
    // the top.
    while (!anyWord && !m_file.atEnd())
        anyWord = m_file.readLine().contains(u'#');
    m_file.seek(1);
    if (!anyWord)
        return refuse(QStringLiteral("单词库文件“%1”中没有“单词#解释”格式的行，不是单词库，无法练习。")
                          .arg(name));
    // The texts go in with one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    const Notice noWordInRange{
        QStringLiteral("系统提示"),
        QStringLiteral("单词库“%1”中没有首字母从%2到%3的单词，请在“功能设置”中另选范围。")
            .arg(name, m_start, m_end)};
    QString line;
    if (continueLast) {
        if (!m_file.seek(m_curWord) || m_file.atEnd()) {
            // The file changed since the position was stored. The next opening starts at the
            // top of the range.
            r.notices << Notice{QStringLiteral("系统提示"),
                                QStringLiteral("上次练习的位置已不在单词库“%1”之内（文件可能已更换）。"
                                               "请关闭本窗口后重新打开，将从所选范围的开头开始练习。")
                                    .arg(name)};
            m_curWord = 1;
            m_finished = true;
            return r;
        }
        line = m_file.readLine();
        if (beforeRange(line) || afterRange(line)) {
            m_file.seek(1);
            line = m_file.readLine();
        }
    } else {
        line = m_file.readLine();
    }
    // The loop below moves the caller's position along as it skips; this copy puts it back when no
    // word is found.
    const qint32 stored = m_curWord;
    while (beforeRange(line)) {
        if (m_file.atEnd()) {
            m_curWord = stored;
            r.notices << noWordInRange;
            m_finished = true;
            return r;
        }
        // Taken before the read, so that it is the start of the line and not the one after it.
        m_curWord = qint32(m_file.position());
        line = m_file.readLine();
    }
    // This relies on the sorting: for C to D, "apple" is skipped, and if "egg" comes next, no C or
    // D word can follow.
    if (afterRange(line)) {
        // The library has no word from the start letter to the end letter.
        m_curWord = stored;
        r.notices << noWordInRange;
        m_finished = true;
        return r;
    }
    if (!line.contains(u'#')) {
        r.notices << IllegalFormatNotice();
        return r;
    }
    splitWord(line, &r);
    return r;
}

WordItem WordList::NextWord() {
    WordItem r;
    if (!m_file.isOpen())
        return r;  // no library: nothing to move on to
    if (!m_finished && !m_file.atEnd()) {
        // Stored before the line is checked, so it can come to rest on a line past the range;
        // OpenWordList then notices this and searches again from the top of the file.
        if (m_continueLast)
            m_curWord = qint32(m_file.position());
        ++m_wordNums;
        const QString line = m_file.readLine();
        if (!afterRange(line) && line.contains(u'#')) {
            splitWord(line, &r);
            if (r.word.isEmpty())
                r.over = true;  // a line without a word ends the practice at once
            return r;
        }
    }
    m_finished = true;
    r.over = true;
    r.notices << LessonOverNotice();
    return r;
}
