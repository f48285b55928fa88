#include "english/lessonfile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "english/log.h"

Notice IllegalFormatNotice() { return {QStringLiteral("错误提示"), QStringLiteral("单词格式非法")}; }
Notice LessonOverNotice() { return {QStringLiteral("系统提示"), QStringLiteral("课程已结束")}; }

bool LessonFile::open(const QString& path) {
    close();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (f.exists())
            qCWarning(lcEnglish, "could not open %s: %s", qUtf8Printable(QDir::toNativeSeparators(path)),
                      qUtf8Printable(f.errorString()));
        return false;
    }
    m_bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        qCWarning(lcEnglish, "could not read %s: %s", qUtf8Printable(QDir::toNativeSeparators(path)),
                  qUtf8Printable(f.errorString()));
        m_bytes.clear();
        return false;
    }
    m_bomSize = m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArrayView(m_bytes).sliced(m_bomSize));
    Q_UNUSED(decoded);
    m_utf8 = !utf8.hasError();
    m_pos = 0;
    m_open = true;
    return true;
}

void LessonFile::close() {
    m_bytes.clear();
    m_pos = 0;
    m_open = false;
    m_bomSize = 0;
}

bool LessonFile::seek(qint64 pos) {
    if (!m_open || pos < 1 || pos > m_bytes.size())
        return false;
    m_pos = pos - 1;
    return true;
}

bool LessonFile::atEnd() const {
    if (!m_open)
        return true;
    for (qint64 i = qMax(m_pos, m_bomSize); i < m_bytes.size(); ++i) {
        const char c = m_bytes.at(i);
        if (c != '\r' && c != '\n')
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
    qint64 end = m_pos;
    while (end < n && m_bytes.at(end) != '\r' && m_bytes.at(end) != '\n')
        ++end;
    const QByteArrayView line = QByteArrayView(m_bytes).sliced(m_pos, end - m_pos);
    qint64 next = end;
    if (next < n && m_bytes.at(next) == '\r')
        ++next;
    if (next < n && m_bytes.at(next) == '\n' && (next == end || m_bytes.at(end) == '\r'))
        ++next;
    m_pos = next;
    if (m_utf8) {
        QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return d.decode(line);
    }
    QStringDecoder d("GB18030");
    return d.isValid() ? QString(d.decode(line)) : QString::fromLatin1(line);
}
