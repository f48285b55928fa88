// The picture library (mybmp.dll, forms.rcc): a resource file is checked, and when the check
// passes it is registered and every picture in it is read, as the program would.
#include <QDirIterator>
#include <QImage>
#include <QResource>
#include <cstdint>

#include "services/resourcecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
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
        QImage(path).size();
    }
    QResource::unregisterResource(raw, "/fuzz");
    return 0;
}
