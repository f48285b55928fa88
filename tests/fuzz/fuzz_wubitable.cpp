// The Wubi table loader given a table file, then the rules that read the table.
#include <cstdint>

#include "core/settings.h"
#include "fuzzsupport.h"
#include "wubicode/wubidata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Settings.WuBi.Wb86 = (size & 1) ? 1 : 0;
    WriteFuzzFile(Settings.WuBi.Wb86 ? "wb86.dat" : "wb98.dat", bytes);
    QString error;
    if (!LoadWubiTables(&error))
        return 0;
    // Look up characters and words taken from the table itself, and a few fixed ones.
    QStringList probes{QStringLiteral("中"), QStringLiteral("中国"), QStringLiteral("一二三"),
                       QStringLiteral("中华人民"), QString(), QStringLiteral("a")};
    const QString& table = WubiTableText;
    for (qsizetype i = 0; i < table.size() && i < 64; i += 7)
        probes << table.mid(i, 1) << table.mid(i, 2) << table.mid(i, 3) << table.mid(i, 5);
    for (const QString& p : probes) {
        QString digits;
        LookupWubiChar(p, &digits);
        WubiWordCode(p);
    }
    return 0;
}
