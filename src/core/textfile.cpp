#include "core/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

QString DecodeText(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    // Not UTF-8: a file from a Chinese Windows system, in GBK or GB18030.
    QStringDecoder gb("GB18030");
    if (gb.isValid())
        return gb.decode(data);
    return QString::fromLatin1(data);
}

QByteArray EncodeText(const QString& text) { return text.toUtf8(); }

QString NormalizeLineEnds(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 40 + 2);
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

bool ReadTextFile(const QString& path, QString* text, bool normalize) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString decoded = DecodeText(f.readAll());
    *text = normalize ? NormalizeLineEnds(decoded) : decoded;
    return true;
}

TestAnswers<bool, QString>& WriteFailureAnswers() {
    static TestAnswers<bool, QString> answers;
    return answers;
}

bool WriteBytesFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const bool failed = f.write(bytes) != bytes.size()
                        || (WriteFailureAnswers().answering() && WriteFailureAnswers().answer(path));
    if (failed) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool WriteTextFile(const QString& path, const QString& text) {
    return WriteBytesFile(path, EncodeText(text));
}
