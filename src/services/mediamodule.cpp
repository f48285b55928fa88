#include "services/mediamodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <mutex>

#include "services/log.h"

#ifndef JIANTU_LIB_FROM_BIN
#define JIANTU_LIB_FROM_BIN "../lib/jiantu"
#endif

namespace {

const MediaApi* load() {
    const QString name = QStringLiteral("libjiantu_media.so");
    const QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (bin.isEmpty())
        return nullptr;
    // Only folders fixed relative to the executable: no outside setting chooses the code
    // that is loaded.
    const QStringList candidates = {
        bin + QLatin1Char('/') + name,
        bin + QStringLiteral("/../jiantu/") + name,
        bin + QLatin1Char('/') + QStringLiteral(JIANTU_LIB_FROM_BIN) + QLatin1Char('/') + name,
    };
    QString lastError;
    for (const QString& path : candidates) {
        const QString file = QDir::cleanPath(path);
        if (!QFile::exists(file))
            continue;
        QLibrary lib(file);
        lib.setLoadHints(QLibrary::PreventUnloadHint);
        auto entry = reinterpret_cast<MediaApiEntry>(lib.resolve("jiantu_media_api"));
        if (!entry) {
            lastError = lib.errorString();
            continue;
        }
        const MediaApi* api = entry();
        if (api && api->version == kMediaApiVersion)
            return api;
        lastError = QStringLiteral("%1: another version").arg(file);
    }
    qCWarning(lcServices, "the sound and speech module %s cannot be loaded%s%s; the program stays silent",
              qUtf8Printable(name), lastError.isEmpty() ? "" : ": ", qUtf8Printable(lastError));
    return nullptr;
}

} // namespace

const MediaApi* Media() {
    static std::once_flag once;
    static const MediaApi* api = nullptr;
    std::call_once(once, [] { api = load(); });
    return api;
}

void PreloadMedia() { Media(); }
