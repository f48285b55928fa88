// The sample-page loader of the comparison test, from a file as the window opens it.
#include <cstdint>

#include "fuzzsupport.h"
#include "speedtest/samplepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SampleFile file;
    if (!file.open(WriteFuzzFile("sample.txt", bytes)))
        return 0;
    const qint64 total = CountSampleChars(file);
    qint64 paged = 0;
    for (int pages = 0; !file.atEnd(); ++pages) {
        const QStringList page = LoadSamplePage(file);
        if (page.size() > kSampleLinesPerPage)
            __builtin_trap();
        for (const QString& line : page) {
            paged += line.size();
            SampleLineUsesEnglishFont(line);
        }
    }
    if (paged != total)
        __builtin_trap();  // the pages hold exactly the counted characters
    return 0;
}
