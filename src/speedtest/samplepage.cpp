#include "speedtest/samplepage.h"

#include <QFileInfo>

#include "core/textfile.h"

QString ChosenFileProblemText(FileProblem problem, const QString& name, const QString& tooLarge) {
    switch (problem) {
    case FileProblem::None:
        break;
    case FileProblem::Missing:
        return QStringLiteral("找不到所选文件“%1”。").arg(name);
    case FileProblem::NotAFile:
        return QStringLiteral("所选的“%1”是一个文件夹或特殊文件，不是普通文件。").arg(name);
    case FileProblem::TooLarge:
        return tooLarge;
    case FileProblem::Unreadable:
        return QStringLiteral("无法读取所选文件“%1”，请检查它能否打开。").arg(name);
    }
    return QString();
}

bool SampleFile::open(const QString& path, QString* why) {
    close();
    const QString name = QFileInfo(path).fileName();
    QString text;
    const FileProblem problem = ReadTextFile(path, kMaxSampleFileBytes, &text, true);
    if (problem != FileProblem::None) {
        // A file over the cap cannot hold a sample the test accepts; it is not read at all.
        if (why)
            *why = ChosenFileProblemText(problem, name,
                                         QStringLiteral("所选文件“%1”太大（超过 1 MB），不能用作对照测试的文章。"
                                                        "对照测试的文章最多 %2 个字。")
                                             .arg(name)
                                             .arg(kMaxSampleChars));
        return false;
    }
    if (LooksBinary(text)) {
        if (why)
            *why = QStringLiteral("所选文件“%1”不是文本文件，不能用作对照测试的文章。").arg(name);
        return false;
    }
    openText(text);
    return true;
}

void SampleFile::openText(const QString& text) {
    close();
    const QString normal = NormalizeLineEnds(text);
    m_lines = normal.split(QStringLiteral("\r\n"));
    // A line end closes the line before it; it does not open an empty last line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    m_position = 0;
    m_open = true;
}

void SampleFile::close() {
    m_lines.clear();
    m_position = 0;
    m_open = false;
}

QString SampleFile::readLine() {
    if (atEnd())
        return QString();
    return m_lines.at(m_position++);
}

void SampleFile::seek(int position) {
    m_position = qBound(0, position, int(m_lines.size()));
}

QString TrimSampleLine(const QString& raw) {
    int begin = 0;
    int end = int(raw.size());
    if (begin < end && raw.at(begin) == QLatin1Char('\n'))
        ++begin;
    while (begin < end && raw.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && raw.at(end - 1) == QLatin1Char(' '))
        --end;
    return raw.mid(begin, end - begin);
}

bool SampleLineUsesEnglishFont(const QString& line) {
    if (line.isEmpty())
        return false;
    const ushort c = line.at(0).unicode();
    return c >= 1 && c <= 127;
}

QStringList LoadSamplePage(SampleFile& file) {
    QStringList page;
    while (page.size() < kSampleLinesPerPage && !file.atEnd()) {
        const QString line = TrimSampleLine(file.readLine());
        if (!line.isEmpty())
            page << line;
    }
    return page;
}

qint64 CountSampleChars(SampleFile& file) {
    qint64 total = 0;
    for (const QString& raw : file.lines())
        total += TrimSampleLine(raw).size();
    return total;
}

QString SampleTooLongText(qint64 chars) {
    return QStringLiteral("所选文件有 %1 个字，超过了对照测试最多能用的 %2 个字，"
                          "请选一篇短一些的文章。")
        .arg(chars)
        .arg(kMaxSampleChars);
}
