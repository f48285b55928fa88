/*
 * Input bytes become files in one temporary folder; the first request for it also sets the
 * application paths.
 */
#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/apppaths.h"

QString FuzzFolder() {
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;  // kept for the life of the process
        SetAppPath(d->path(), d->path());
        return d;
    }();
    return dir->path();
}

QString WriteFuzzFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(FuzzFolder()).filePath(name);
    QFile f(path);
    // Truncating drops the tail of a longer earlier input; QFile creates no missing subfolders, so
    // those in name must already exist.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}
