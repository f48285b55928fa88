/*
 * Keeps a whole lesson file in memory as stored bytes and walks through it line by line, decoding
 * each line as it is read. open() settles the encoding once; the search for line ends then goes
 * through unitAt and unitSize, so the same loops serve single bytes and UTF-16 units. The position
 * stays a byte offset throughout, so a caller can store it and seek back to it after a later
 * open().
 */
#include "english/lessonfile.h"

#include <QDir>
#include <QStringDecoder>

#include "english/log.h"

Notice IllegalFormatNotice() { return {QStringLiteral("错误提示"), QStringLiteral("单词格式非法")}; }
Notice LessonOverNotice() { return {QStringLiteral("系统提示"), QStringLiteral("课程已结束")}; }

bool LessonFile::open(const QString& path) {
    close();
    // close() has just reset the problem, so the reason is stored after it and outlives a failed
    // open.
    m_problem = ReadFileBytes(path, &m_bytes, kMaxLessonBytes);
    if (m_problem != FileProblem::None) {
        if (m_problem != FileProblem::Missing)
            qCWarning(lcEnglish, "could not read %s", qUtf8Printable(QDir::toNativeSeparators(path)));
        return false;
    }
    qsizetype bom = 0;
    m_encoding = DetectEncoding(m_bytes, &bom);
    m_bomSize = bom;
    m_pos = 0;
    m_open = true;
    return true;
}

void LessonFile::close() {
    m_bytes.clear();
    m_pos = 0;
    m_open = false;
    m_problem = FileProblem::None;
    m_encoding = TextEncoding::Utf8OrGb18030;
    m_bomSize = 0;
}

bool LessonFile::looksBinary() const {
    return m_open && LooksBinary(DecodeTextByLine(m_bytes));
}

char16_t LessonFile::unitAt(qint64 i) const {
    const auto byte = [&](qint64 k) { return char16_t(uchar(m_bytes.at(k))); };
    switch (m_encoding) {
    case TextEncoding::Utf8OrGb18030:
        return byte(i);
    case TextEncoding::Utf16LE:
        return i + 1 < m_bytes.size() ? char16_t(byte(i) | byte(i + 1) << 8) : char16_t(0xFFFF);
    case TextEncoding::Utf16BE:
        return i + 1 < m_bytes.size() ? char16_t(byte(i) << 8 | byte(i + 1)) : char16_t(0xFFFF);
    }
    return 0xFFFF;
}

bool LessonFile::seek(qint64 pos) {
    // In a file of 10 bytes, 1 to 10 are accepted and 11 is not; an empty file refuses even 1.
    if (!m_open || pos < 1 || pos > m_bytes.size())
        return false;
    if (isUtf16() && (pos - 1) % 2 != 0)
        return false;  // inside a character
    m_pos = pos - 1;
    return true;
}

bool LessonFile::atEnd() const {
    if (!m_open)
        return true;
    // Stops at the first unit that is no line end, so blank lines with text after them do not
    // count as the end.
    for (qint64 i = qMax(m_pos, m_bomSize); i < m_bytes.size(); i += unitSize()) {
        if (!lineEndAt(i))
            return false;
    }
    return true;
}

QString LessonFile::readLine() {
    if (!m_open)
        return QString();
    if (m_pos < m_bomSize)
        m_pos = m_bomSize;
    const qint64 n = m_bytes.size();
    const qint64 step = unitSize();
    qint64 end = m_pos;
    while (end < n && !lineEndAt(end))
        end += step;
    end = qMin(end, n);  // a lone last byte of a UTF-16 file belongs to the last line
    const QByteArrayView line = QByteArrayView(m_bytes).sliced(m_pos, end - m_pos);
    qint64 next = end;
    if (next < n && unitAt(next) == u'\r')
        next += step;
    // For "ab", CR, LF, "cd" read from the start, end is 2 and next becomes 4. Just one line end
    // is taken: of two LFs in a row the second stays and reads as an empty line.
    if (next < n && unitAt(next) == u'\n' && (next == end || unitAt(end) == u'\r'))
        next += step;
    m_pos = next;
    if (isUtf16()) {
        QStringDecoder d(m_encoding == TextEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                             : QStringDecoder::Utf16BE,
                         QStringDecoder::Flag::Stateless);
        return d.decode(line);
    }
    return DecodeTextLine(line.toByteArray());
}
