/*
 * Builds a broken or special file from good text lines and runs a reader under a time limit.
 * MakeDamagedFile clears the path, then either creates a special entry there or composes bytes,
 * the text kinds through encodedLines, and hands them to writeBytes. FailIfHangs works apart from
 * it, and they share no state.
 */
#include "damagedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include <sys/stat.h>
#include <sys/types.h>

// A missing row would still compile, as a zeroed entry: Fifo with a null name.
const DamagedCase kDamagedCases[9] = {
    {Damage::Fifo, "fifo"},
    {Damage::Folder, "folder"},
    {Damage::Empty, "empty"},
    {Damage::Binary, "binary"},
    {Damage::Utf8BadByte, "utf8 bad byte"},
    {Damage::GbBadByte, "gb18030 bad byte"},
    {Damage::Utf16LE, "utf16 le"},
    {Damage::Utf16BE, "utf16 be"},
    {Damage::OverCap, "over cap"},
};

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray encodedLines(const QStringList& lines, const char* encoding, bool badByte) {
    QStringEncoder encoder(encoding);
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = encoder.encode(lines[i]);
        // The middle is counted in bytes: three Chinese characters take 9 bytes in UTF-8, so the
        // stray byte goes in at 4 and splits the second one.
        if (badByte && i == kBadByteLine)
            line.insert(line.size() / 2, '\xFF');  // valid in neither UTF-8 nor GB18030
        out += line + QByteArray(encoder.encode(u"\r\n"));
    }
    return out;
}

} // namespace

void MakeDamagedFile(const QString& path, Damage damage, const QStringList& lines, qint64 capBytes) {
    const QFileInfo info(path);
    // The old entry must go first, as mkfifo fails on an existing path; QFile::remove does not
    // delete folders.
    if (info.isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    QDir().mkpath(info.path());
    switch (damage) {
    case Damage::Fifo:
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        break;
    case Damage::Folder:
        QDir().mkpath(path);
        break;
    case Damage::Empty:
        writeBytes(path, QByteArray());
        break;
    case Damage::Binary: {
        // The length is passed because the literal holds NULs, which would otherwise end it early.
        QByteArray bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        for (int i = 0; i < 4000; ++i)
            bytes += char((i * 131 + 7) % 256);
        writeBytes(path, bytes);
        break;
    }
    case Damage::Utf8BadByte:
        writeBytes(path, encodedLines(lines, "UTF-8", true));
        break;
    case Damage::GbBadByte:
        writeBytes(path, encodedLines(lines, "GB18030", true));
        break;
    case Damage::Utf16LE:
        // The encoder writes no byte order mark by default, so it is put in front here.
        writeBytes(path, "\xFF\xFE" + encodedLines(lines, "UTF-16LE", false));
        break;
    case Damage::Utf16BE:
        writeBytes(path, "\xFE\xFF" + encodedLines(lines, "UTF-16BE", false));
        break;
    case Damage::OverCap: {
        const QByteArray block = encodedLines(lines, "UTF-8", false);
        QByteArray bytes;
        bytes.reserve(capBytes + block.size());
        // With a cap of 100 and a block of 30 bytes this stops at 120, which is then cut to 101.
        while (bytes.size() <= capBytes)
            bytes += block;
        bytes.truncate(capBytes + 1);
        writeBytes(path, bytes);
        break;
    }
    }
}

void FailIfHangs(const QString& what, const std::function<void()>& read) {
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL: %s hangs\n", qPrintable(what));
        std::fflush(stderr);
        std::_Exit(1);  // the reader's thread cannot be stopped
    }
    thread.join();
    // Rethrows in the caller whatever read threw on its own thread.
    done.get();
}
