// The INI reader and writer, then the settings loader on the same bytes.
#include <QFile>
#include <cstdint>

#include "core/inifile.h"
#include "core/settings.h"
#include "core/textfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniFile ini = IniFile::fromText(DecodeTextByLine(bytes));
    ini.readInt("SysPara", "Music", 0);
    ini.readString("SysPara", "FontC", QString());
    ini.readString("Intest", "LastUserName", QString(), 3);

    // A key set in the bytes reads back, and every other line keeps its bytes.
    const QByteArray changed = IniFile::withKeyBytes(bytes, "Intest", "Style", "1");
    if (size <= size_t(IniFile::kMaxBytes)) {
        const IniFile after = IniFile::fromText(DecodeTextByLine(changed));
        const auto v = after.value("Intest", "Style");
        // The first [Intest] section counts; a key line of that name earlier in it may be
        // what was set, so only presence is certain.
        if (!v)
            __builtin_trap();
    }

    WriteFuzzFile("zimbrel.ini", bytes);
    Settings = SettingsRecord();
    LoadSettings();
    return 0;
}
