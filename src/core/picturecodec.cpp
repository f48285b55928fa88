/*
 * Reads PNG pictures and converts pictures to and from a block of plain pixels behind a 16-byte
 * header. Encoding picks one of two pixel formats by the presence of an alpha channel and records
 * the choice in the header. Decoding checks the header and the exact length before it allocates an
 * image, then copies the rows; any failure gives a null image.
 */
#include "core/picturecodec.h"

#include <QImageReader>
#include <QtEndian>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'J', 'T', 'P', 'X'};
constexpr qint64 kHeaderBytes = 16;
constexpr quint8 kVersion = 1;
constexpr quint8 kOpaque = 1;
constexpr quint8 kTransparent = 2;
// No window picture comes near this; a larger one is taken for damage.
constexpr quint32 kMaxSide = 8192;

} // namespace

QImage ReadPngPicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QByteArray EncodeRawPicture(const QImage& image) {
    if (image.isNull())
        return QByteArray();
    const bool opaque = !image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(opaque ? QImage::Format_RGB32
                                                       : QImage::Format_ARGB32_Premultiplied);
    const qint64 w = pixels.width();
    const qint64 h = pixels.height();
    // Left uninitialized because the header and pixel loops below fill every byte. A 3×2 picture
    // takes 16 + 3 × 2 × 4 = 40 bytes.
    QByteArray out(kHeaderBytes + w * h * 4, Qt::Uninitialized);
    uchar* p = reinterpret_cast<uchar*>(out.data());
    std::memcpy(p, kMagic, 4);
    p[4] = kVersion;
    p[5] = opaque ? kOpaque : kTransparent;
    p[6] = p[7] = 0;
    qToLittleEndian<quint32>(quint32(w), p + 8);
    qToLittleEndian<quint32>(quint32(h), p + 12);
    uchar* at = p + kHeaderBytes;
    for (int y = 0; y < h; ++y) {
        const quint32* line = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        for (qint64 x = 0; x < w; ++x, at += 4)
            qToLittleEndian<quint32>(line[x], at);
    }
    return out;
}

bool IsRawPicture(const uchar* data, qint64 size) {
    return data && size >= 4 && std::memcmp(data, kMagic, 4) == 0;
}

QImage DecodeRawPicture(const uchar* data, qint64 size) {
    // The size is tested before bytes 4 to 7 are read, since IsRawPicture vouches for only the
    // first four.
    if (!IsRawPicture(data, size) || size < kHeaderBytes || data[4] != kVersion || data[6] != 0 ||
        data[7] != 0)
        return QImage();
    const quint8 kind = data[5];
    if (kind != kOpaque && kind != kTransparent)
        return QImage();
    const quint32 w = qFromLittleEndian<quint32>(data + 8);
    const quint32 h = qFromLittleEndian<quint32>(data + 12);
    // Bounding the sides keeps the int casts below in range and stops a damaged header from asking
    // for a huge image.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return QImage();
    const qint64 rowBytes = qint64(w) * 4;
    // Both missing and surplus bytes are refused: a 3×2 picture must have exactly 40.
    if (size != kHeaderBytes + rowBytes * qint64(h))
        return QImage();
    QImage image(int(w), int(h), kind == kOpaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();  // no memory for it
    const uchar* row = data + kHeaderBytes;
    for (int y = 0; y < int(h); ++y, row += rowBytes) {
        // On a little-endian machine the stored bytes already match memory, so whole rows are
        // copied; otherwise each pixel is converted.
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(image.scanLine(y), row, size_t(rowBytes));
        } else {
            quint32* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (quint32 x = 0; x < w; ++x)
                line[x] = qFromLittleEndian<quint32>(row + qint64(x) * 4);
        }
    }
    return image;
}
