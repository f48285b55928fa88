#include "services/resourcecheck.h"

#include <QString>
#include <QVector>

namespace {

// Node flags of the format.
constexpr quint16 kCompressed = 0x01;
constexpr quint16 kDirectory = 0x02;
constexpr quint16 kCompressedZstd = 0x04;

// No picture or window image comes near this once unpacked.
constexpr quint64 kMaxUnpackedBytes = 64 * 1024 * 1024;

class Reader {
public:
    explicit Reader(const QByteArray& data)
        : m_p(reinterpret_cast<const uchar*>(data.constData())), m_size(quint64(data.size())) {}

    bool has(quint64 offset, quint64 length) const {
        return offset <= m_size && length <= m_size - offset;
    }
    quint32 u32(quint64 o) const {
        return (quint32(m_p[o]) << 24) | (quint32(m_p[o + 1]) << 16) | (quint32(m_p[o + 2]) << 8)
               | quint32(m_p[o + 3]);
    }
    quint16 u16(quint64 o) const { return quint16((m_p[o] << 8) | m_p[o + 1]); }
    uchar byte(quint64 o) const { return m_p[o]; }
    quint64 size() const { return m_size; }

private:
    const uchar* m_p;
    quint64 m_size;
};

// The content size a zstd frame declares, or false when it is missing or not a frame.
bool zstdContentSize(const Reader& r, quint64 at, quint64 length, quint64* size) {
    if (length < 6 || r.u32(at) != 0x28B52FFDu)  // the magic number, little-endian
        return false;
    const uchar fhd = r.byte(at + 4);
    const int fcsFlag = fhd >> 6;
    const bool singleSegment = fhd & 0x20;
    const int dictIdBytes = (fhd & 3) == 3 ? 4 : (fhd & 3);
    const int fcsBytes = fcsFlag == 0 ? (singleSegment ? 1 : 0) : (1 << fcsFlag);
    if (fcsBytes == 0)
        return false;  // unknown size: Qt would refuse it too
    const quint64 fcsAt = at + 5 + (singleSegment ? 0 : 1) + quint64(dictIdBytes);
    if (fcsAt + quint64(fcsBytes) > at + length)
        return false;
    quint64 v = 0;
    for (int i = fcsBytes - 1; i >= 0; --i)
        v = (v << 8) | r.byte(fcsAt + quint64(i));
    if (fcsBytes == 2)
        v += 256;
    *size = v;
    return true;
}

} // namespace

bool IsWholeResourceData(const QByteArray& data) {
    const Reader r(data);
    if (!r.has(0, 20) || data.left(4) != "qres")
        return false;
    const quint32 version = r.u32(4);
    if (version < 1 || version > 3)
        return false;
    const quint64 tree = r.u32(8);
    const quint64 blobs = r.u32(12);
    const quint64 names = r.u32(16);
    if (version >= 3) {
        if (!r.has(0, 24))
            return false;
        if (r.u32(20) & ~quint32(kCompressed | kCompressedZstd))
            return false;
    }
    const quint64 nodeSize = version >= 2 ? 22 : 14;
    if (tree >= r.size() || blobs >= r.size() || names >= r.size())
        return false;
    const quint64 nodeCount = (r.size() - tree) / nodeSize;
    if (nodeCount == 0)
        return false;

    // A name lies inside the file; below the root it is also one path segment, since an
    // empty name, ".", ".." or a "/" would make a folder its own child and lookups go round.
    auto nameIsSound = [&](quint64 node, bool root) {
        const quint64 at = names + quint64(r.u32(node));
        if (!r.has(at, 6))
            return false;
        const quint64 length = r.u16(at);
        if (!r.has(at + 6, length * 2))
            return false;
        if (root)
            return true;
        QString name;
        for (quint64 i = 0; i < length; ++i)
            name += QChar(r.u16(at + 6 + i * 2));
        return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
               && !name.contains(u'\\');
    };

    // Each node is reached once from the root; a node reached twice means a loop.
    QVector<bool> seen(qsizetype(nodeCount), false);
    QVector<quint64> pending{0};
    seen[0] = true;
    while (!pending.isEmpty()) {
        const quint64 index = pending.takeLast();
        const quint64 node = tree + index * nodeSize;
        const quint16 flags = r.u16(node + 4);
        if (flags & ~(kCompressed | kDirectory | kCompressedZstd))
            return false;
        if (!nameIsSound(node, index == 0))
            return false;
        if (flags & kDirectory) {
            if (flags != kDirectory)
                return false;
            const quint64 count = r.u32(node + 6);
            const quint64 first = r.u32(node + 10);
            if (first > nodeCount || count > nodeCount - first)
                return false;
            for (quint64 c = first; c < first + count; ++c) {
                if (seen[qsizetype(c)])
                    return false;
                seen[qsizetype(c)] = true;
                pending << c;
            }
            continue;
        }
        if (index == 0)
            return false;  // the root is a folder
        const quint64 at = blobs + quint64(r.u32(node + 10));
        if (!r.has(at, 4))
            return false;
        const quint64 length = r.u32(at);
        if (!r.has(at + 4, length))
            return false;
        if ((flags & kCompressed) && (flags & kCompressedZstd))
            return false;
        if (flags & kCompressed) {
            // zlib data begins with the unpacked size.
            if (length < 4 || r.u32(at + 4) > kMaxUnpackedBytes)
                return false;
        } else if (flags & kCompressedZstd) {
            quint64 unpacked = 0;
            if (!zstdContentSize(r, at + 4, length, &unpacked) || unpacked > kMaxUnpackedBytes)
                return false;
        }
    }
    return true;
}
