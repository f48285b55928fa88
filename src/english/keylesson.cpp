#include "english/keylesson.h"

#include "english/keypics.h"

namespace {

// A line of at least five characters: its text from the fifth on, and the hint.
bool splitLine(const QString& line, KeyLine* out) {
    if (line.size() < 5)
        return false;
    out->text = line.mid(4);
    out->hint = LessonTitle(line.left(4));
    return true;
}

// Whether the practice text of a line of at least five characters holds a character no key
// types (the drill takes the printable ASCII characters only; a Tab is swallowed).
bool untypable(const QString& line) {
    if (line.size() < 5)
        return false;  // a short line is a format error, told as such
    for (qsizetype i = 4; i < line.size(); ++i) {
        const char16_t u = line.at(i).unicode();
        if (u < 0x20 || u > 0x7E)
            return true;
    }
    return false;
}

Notice lessonProblem(const QString& text) { return Notice{QStringLiteral("错误提示"), text}; }

} // namespace

KeyLesson::KeyLesson(qint32& resumePos, qint32& score, bool continueLast)
    : m_resumePos(resumePos), m_score(score), m_continueLast(continueLast) {}

bool KeyLesson::readUsableLine(QString* line, qint64* position) {
    while (!m_file.atEnd()) {
        *position = m_file.position();
        *line = m_file.readLine();
        if (!untypable(*line))
            return true;
    }
    return false;
}

KeyLine KeyLesson::OpenKeyLesson(const QString& path, const QString& name) {
    KeyLine r;
    if (!m_file.open(path)) {
        QString text;
        switch (m_file.problem()) {
        case FileProblem::NotAFile:
            text = QStringLiteral("键位练习的课程文件“%1”的位置上是一个文件夹或特殊文件，"
                                  "不是普通文件，无法练习。").arg(name);
            break;
        case FileProblem::TooLarge:
            text = QStringLiteral("键位练习的课程文件“%1”太大（超过 %2），不是课程文件，无法练习。")
                       .arg(name, QString::fromUtf16(kMaxLessonSizeText));
            break;
        case FileProblem::Unreadable:
            text = QStringLiteral("无法读取键位练习的课程文件“%1”，无法练习。").arg(name);
            break;
        case FileProblem::Missing:
        case FileProblem::None:
            text = QStringLiteral("找不到键位练习的课程文件“%1”，无法练习。").arg(name);
            break;
        }
        r.notices << lessonProblem(text);
        return r;
    }
    if (m_file.atEnd()) {
        r.notices << lessonProblem(QStringLiteral("键位练习的课程文件“%1”中没有练习内容。").arg(name));
        return r;
    }
    if (m_file.looksBinary()) {
        m_file.close();
        r.notices << lessonProblem(
            QStringLiteral("键位练习的课程文件“%1”不是文本文件（可能已损坏），无法练习。").arg(name));
        return r;
    }
    // Lines no key can type are passed over; the user is told once, here.
    int skipped = 0;
    bool usable = false;
    while (!m_file.atEnd()) {
        const QString line = m_file.readLine();
        if (untypable(line))
            ++skipped;
        else
            usable = true;
    }
    m_file.seek(1);
    if (!usable) {
        m_file.close();
        r.notices << lessonProblem(
            QStringLiteral("键位练习的课程文件“%1”中没有能用键盘输入的练习内容"
                           "（只有控制字符或非英文字符），无法练习。").arg(name));
        return r;
    }
    if (skipped > 0)
        r.notices << Notice{QStringLiteral("系统提示"),
                            QStringLiteral("键位练习的课程文件“%1”中有 %2 行含有键盘不能输入的字符"
                                           "（控制字符或非英文字符），练习时跳过这些行。")
                                .arg(name)
                                .arg(skipped)};
    if (m_continueLast) {
        if (!m_file.seek(m_resumePos) || m_file.atEnd()) {
            r.notices << Notice{QStringLiteral("系统提示"),
                                QStringLiteral("上次练习的位置已不在课程文件“%1”之内（文件可能已更换），"
                                               "现在从第一行开始练习。").arg(name)};
            m_file.seek(1);
            m_resumePos = 1;
        }
    }
    QString line;
    qint64 position = m_file.position();
    if (!readUsableLine(&line, &position)) {
        // Only untypable lines from the resume position on: start again at the top.
        m_file.seek(1);
        readUsableLine(&line, &position);
    }
    if (m_continueLast)
        m_resumePos = qint32(position);  // never left on a line that was passed over
    if (!splitLine(line, &r))
        r.notices << IllegalFormatNotice();
    return r;
}

KeyLine KeyLesson::NextKeyLine() {
    KeyLine r;
    if (!m_file.isOpen())
        return r;  // no lesson: nothing to move on to
    QString line;
    qint64 position = 0;
    if (!readUsableLine(&line, &position)) {
        r.over = true;
        r.notices << LessonOverNotice();
        return r;
    }
    if (m_continueLast)
        m_resumePos = qint32(position);
    m_score += 100;
    if (!splitLine(line, &r)) {
        r = KeyLine();
        r.over = true;
        r.notices << IllegalFormatNotice() << LessonOverNotice();
    }
    return r;
}
