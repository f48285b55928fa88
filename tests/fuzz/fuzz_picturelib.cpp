// The picture library (mybmp.dll, forms.rcc): a resource file is checked, and when the check
// passes it is registered and every picture in it is read, as the program would: stored
// pictures in plain pixels by their own reader, the others as PNG files. The whole input is
// also given to the plain-pixel reader, whose picture must then be as large as it says.
#include <QDirIterator>
#include <QImage>
#include <QResource>
#include <cstdint>

#include "core/picturecodec.h"
#include "services/resourcecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage plain = DecodeRawPicture(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    if (!plain.isNull() && qint64(plain.width()) * plain.height() * 4 + 16 != qint64(size))
        __builtin_trap();
    if (!IsWholeResourceData(bytes))
        return 0;
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    if (!QResource::registerResource(raw, "/fuzz"))
        return 0;
    QDirIterator it(":/fuzz", QDirIterator::Subdirectories);
    for (int n = 0; it.hasNext() && n < 64; ++n) {
        const QString path = it.next();
        QResource r(path);
        r.uncompressedData();
        if (r.compressionAlgorithm() == QResource::NoCompression && IsRawPicture(r.data(), r.size()))
            DecodeRawPicture(r.data(), r.size()).size();
        else
            ReadPngPicture(path).size();
    }
    QResource::unregisterResource(raw, "/fuzz");
    return 0;
}
