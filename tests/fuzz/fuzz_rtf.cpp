// The RTF reader, and the writer's output read back.
#include <cstdint>

#include "speedtest/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QVector<RtfRun> runs;
    if (!ReadRtf(bytes, &runs))
        return 0;
    RtfRunsText(runs);
    // The writer leaves out what it cannot store (control characters), so one round may
    // change the text; after that, writing and reading keeps it.
    QVector<RtfRun> once;
    QVector<RtfRun> twice;
    if (!ReadRtf(WriteRtf(runs), &once) || !ReadRtf(WriteRtf(once), &twice)
        || RtfRunsText(once) != RtfRunsText(twice))
        __builtin_trap();
    return 0;
}
