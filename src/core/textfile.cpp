#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

#include "core/log.h"

QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeTextLine(bytes.mid(3));
    return DecodeTextLine(bytes);
}

QString DecodeTextLine(const QByteArray& data) {
    // The decoders are made once per thread (the GB18030 one is costly to open) and reset
    // for every line. They would drop a byte-order mark at the start of what they are given;
    // here that is only a line, so the mark is kept (the file's own was removed before).
    thread_local QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                               | QStringDecoder::Flag::ConvertInitialBom);
    thread_local QStringDecoder gb("GB18030", QStringDecoder::Flag::ConvertInitialBom);
    utf8.resetState();
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    // Not UTF-8: a file from a Chinese Windows system, in GBK or GB18030.
    if (gb.isValid()) {
        gb.resetState();
        return gb.decode(data);
    }
    return QString::fromLatin1(data);
}

QString DecodeTextByLine(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QString out;
    out.reserve(data.size());
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = start;
        while (end < data.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        // The line end is kept apart from the decoder: a GB18030 lead byte at the end of a
        // broken line would take the line end with it and join the line to the next one.
        out += DecodeTextLine(QByteArray::fromRawData(data.constData() + start, end - start));
        if (end < data.size())
            out += QChar(QLatin1Char(data[end++]));
        start = end;
    }
    return out;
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
    const auto failed = [&](const QString& why) {
        qCWarning(lcCore, "could not write %s: %s", qUtf8Printable(QDir::toNativeSeparators(path)),
                  qUtf8Printable(why));
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return failed(f.errorString());
    // The device buffers small writes, so a full disk shows only when the buffer is flushed;
    // a failed flush must keep the old file, never rename a short one over it.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        // A write cut short (a full disk) leaves the device without a reason of its own.
        const QString why = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : f.errorString();
        f.cancelWriting();
        return failed(why);
    }
    if (WriteFailureAnswers().answering() && WriteFailureAnswers().answer(path)) {
        f.cancelWriting();
        return failed(QStringLiteral("the write failed"));
    }
    if (!f.commit())
        return failed(f.errorString());
    return true;
}

bool WriteTextFile(const QString& path, const QString& text) {
    return WriteBytesFile(path, EncodeText(text));
}

int RemoveStaleTempFiles(const QString& path) {
    const QFileInfo target(path);
    QDir dir = target.absoluteDir();
    // QSaveFile names its temporary file after the target with six letters or digits added.
    const QRegularExpression pattern(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                         .arg(QRegularExpression::escape(target.fileName())));
    int removed = 0;
    const QStringList names =
        dir.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (pattern.match(name).hasMatch() && dir.remove(name))
            ++removed;
    }
    return removed;
}
