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

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsSpecialFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

FileProblem ReadFileBytes(const QString& path, QByteArray* bytes, qint64 maxBytes) {
    bytes->clear();
    const QFileInfo info(path);  // follows links: a link to a file is a file
    if (!info.exists())
        return FileProblem::Missing;
    if (!info.isFile())
        return FileProblem::NotAFile;
    if (info.size() > maxBytes)
        return FileProblem::TooLarge;
    QFile f;
    if (path.startsWith(u':')) {
        f.setFileName(path);  // a resource built into the program
        if (!f.open(QIODevice::ReadOnly))
            return FileProblem::Unreadable;
    } else {
        // The kind is checked again on the opened file, since the path may name something
        // else by now. Opening without blocking keeps a FIFO put there from holding us up.
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return errno == ENOENT ? FileProblem::Missing : FileProblem::Unreadable;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return FileProblem::NotAFile;
        }
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return FileProblem::Unreadable;
        }
    }
    *bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        bytes->clear();
        return FileProblem::Unreadable;
    }
    if (bytes->size() > maxBytes) {  // it grew after its size was looked at
        bytes->clear();
        return FileProblem::TooLarge;
    }
    return FileProblem::None;
}

TextEncoding DetectEncoding(const QByteArray& bytes, qsizetype* bomSize) {
    // Neither mark can begin UTF-8 or GB18030 text: 0xFF is no lead byte in either, and
    // 0xFE is never followed by 0xFF in GB18030.
    TextEncoding encoding = TextEncoding::Utf8OrGb18030;
    qsizetype bom = 0;
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = TextEncoding::Utf16LE;
        bom = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = TextEncoding::Utf16BE;
        bom = 2;
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        bom = 3;
    }
    if (bomSize)
        *bomSize = bom;
    return encoding;
}

namespace {
QString decodeUtf16(TextEncoding encoding, QByteArrayView data) {
    QStringDecoder d(encoding == TextEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                       : QStringDecoder::Utf16BE,
                     QStringDecoder::Flag::Stateless);
    return d.decode(data);  // a lone last byte or a broken pair becomes U+FFFD
}
} // namespace

QString DecodeText(const QByteArray& bytes) {
    qsizetype bom = 0;
    const TextEncoding encoding = DetectEncoding(bytes, &bom);
    if (encoding != TextEncoding::Utf8OrGb18030)
        return decodeUtf16(encoding, QByteArrayView(bytes).sliced(bom));
    return DecodeTextLine(bytes.mid(bom));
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
    qsizetype bom = 0;
    const TextEncoding encoding = DetectEncoding(bytes, &bom);
    if (encoding != TextEncoding::Utf8OrGb18030)
        return decodeUtf16(encoding, QByteArrayView(bytes).sliced(bom));
    const QByteArray data = bytes.mid(bom);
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

FileProblem ReadTextFile(const QString& path, qint64 maxBytes, QString* text, bool normalize) {
    QByteArray bytes;
    const FileProblem problem = ReadFileBytes(path, &bytes, maxBytes);
    if (problem != FileProblem::None)
        return problem;
    const QString decoded = DecodeTextByLine(bytes);
    *text = normalize ? NormalizeLineEnds(decoded) : decoded;
    return FileProblem::None;
}

bool ReadTextFile(const QString& path, QString* text, bool normalize) {
    return ReadTextFile(path, kMaxTextFileBytes, text, normalize) == FileProblem::None;
}

bool LooksBinary(QStringView text) {
    qsizetype controls = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || u == 0x7F)
            ++controls;
    }
    return controls * 20 > text.size();
}

TestAnswers<bool, QString>& WriteFailureAnswers() {
    static TestAnswers<bool, QString> answers;
    return answers;
}

bool WriteBytesFile(const QString& path, const QByteArray& bytes) {
    if (IsSpecialFile(path))
        return false;  // never renamed over a folder, a FIFO or a device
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
