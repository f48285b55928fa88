// The text decoder (UTF-8, else GB18030; UTF-16 after its mark) whole and line by line, and line-end normalising.
#include <QStringDecoder>
#include <cstdint>

#include "core/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString whole = DecodeText(bytes);
    const QString byLine = DecodeTextByLine(bytes);
    const QString normal = NormalizeLineEnds(whole);
    // Every line end of the file is kept, whatever the bytes around it: a broken character
    // never joins two lines.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const bool utf16 = DetectEncoding(bytes) != TextEncoding::Utf8OrGb18030;
    for (const char end : {'\n', '\r'}) {
        if (utf16)
            break;  // its line ends are code units, not bytes
        if (byLine.count(QLatin1Char(end)) != body.count(end) || whole.count(QLatin1Char(end)) != body.count(end))
            __builtin_trap();
    }
    if (NormalizeLineEnds(normal) != normal)
        __builtin_trap();  // normalising twice changes nothing
    // Valid UTF-8 without a byte-order mark comes back byte for byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString strict = utf8.decode(bytes);
    if (!utf8.hasError() && !bytes.startsWith("\xEF\xBB\xBF")
        && (EncodeText(whole) != bytes || byLine != whole))
        __builtin_trap();
    return 0;
}
