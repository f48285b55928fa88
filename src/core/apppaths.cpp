#include "core/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString g_appPath;
QString g_dataPath;

bool folderWritable(const QString& folder) {
    QTemporaryFile probe(folder + "/.jiantu-write-test-XXXXXX");
    return probe.open();
}

QString chooseDataPath(const QString& programFolder) {
    if (folderWritable(programFolder))
        return programFolder;
    QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (userFolder.isEmpty())
        userFolder = QDir::homePath() + "/.local/share/jiantu";
    QDir().mkpath(userFolder);
    return userFolder;
}
} // namespace

QString AppPath() {
    if (g_appPath.isEmpty())
        g_appPath = QCoreApplication::applicationDirPath();
    return g_appPath;
}

QString DataPath() {
    if (g_dataPath.isEmpty())
        g_dataPath = chooseDataPath(AppPath());
    return g_dataPath;
}

static QString join(const QString& folder, const QString& relative) {
    QString rel = relative;
    rel.replace('\\', '/');
    while (rel.startsWith('/'))
        rel.remove(0, 1);
    return folder + "/" + rel;
}

QString ProgramFile(const QString& relative) { return join(AppPath(), relative); }
QString DataFile(const QString& name) { return join(DataPath(), name); }

void SetAppPath(const QString& programFolder, const QString& dataFolder) {
    g_appPath = QDir::cleanPath(programFolder);
    g_dataPath = dataFolder.isEmpty() ? QString() : QDir::cleanPath(dataFolder);
}
