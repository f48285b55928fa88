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

} // namespace

KeyLesson::KeyLesson(qint32& resumePos, qint32& score, bool continueLast)
    : m_resumePos(resumePos), m_score(score), m_continueLast(continueLast) {}

KeyLine KeyLesson::OpenKeyLesson(const QString& path, const QString& name) {
    KeyLine r;
    if (!m_file.open(path)) {
        r.notices << Notice{QStringLiteral("错误提示"),
                            QStringLiteral("找不到键位练习的课程文件“%1”，无法练习。").arg(name)};
        return r;
    }
    if (m_file.atEnd()) {
        r.notices << Notice{QStringLiteral("错误提示"),
                            QStringLiteral("键位练习的课程文件“%1”中没有练习内容。").arg(name)};
        return r;
    }
    if (m_continueLast) {
        if (!m_file.seek(m_resumePos) || m_file.atEnd()) {
            r.notices << Notice{QStringLiteral("系统提示"),
                                QStringLiteral("上次练习的位置已不在课程文件“%1”之内（文件可能已更换），"
                                               "现在从第一行开始练习。").arg(name)};
            m_file.seek(1);
            m_resumePos = 1;
        }
    }
    if (!splitLine(m_file.readLine(), &r))
        r.notices << IllegalFormatNotice();
    return r;
}

KeyLine KeyLesson::NextKeyLine() {
    KeyLine r;
    if (!m_file.isOpen())
        return r;  // no lesson: nothing to move on to
    if (m_file.atEnd()) {
        r.over = true;
        r.notices << LessonOverNotice();
        return r;
    }
    if (m_continueLast)
        m_resumePos = qint32(m_file.position());
    m_score += 100;
    if (!splitLine(m_file.readLine(), &r)) {
        r = KeyLine();
        r.over = true;
        r.notices << IllegalFormatNotice() << LessonOverNotice();
    }
    return r;
}
