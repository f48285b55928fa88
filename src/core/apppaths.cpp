#include "core/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <utility>

#include "core/log.h"

// The installed data folder relative to the installed executable's folder; the build sets
// it from its install layout.
#ifndef JIANTU_SHARE_FROM_BIN
#define JIANTU_SHARE_FROM_BIN "../share/jiantu"
#endif

namespace {
QString g_appPath;
QString g_dataPath;
bool g_installed = false;  // program folder found apart from the executable
QString g_notice;
std::function<bool(const QString&)> g_writableProbe;
QString g_userFolderProbe;

struct WrittenFile { const char* name; const char* what; };
const WrittenFile kWrittenFiles[] = {{"zimbrel.ini", "设置文件 zimbrel.ini"},
                                     {"record.mdb", "成绩记录 record.mdb"}};

bool folderWritable(const QString& folder) {
    if (g_writableProbe)
        return g_writableProbe(folder);
    QTemporaryFile probe(folder + "/.jiantu-write-test-XXXXXX");
    return probe.open();
}

QString userFolder() {
    if (!g_userFolderProbe.isEmpty())
        return g_userFolderProbe;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + "/.local/share/jiantu";
    return folder;
}

bool holdsProgramFiles(const QString& folder) {
    return QFileInfo::exists(folder + "/wb86.dat") || QFileInfo::exists(folder + "/mybmp.dll");
}

// Copies the settings and records of the program folder into the per-user folder where that
// has none yet, and words what the user is told about it (empty: nothing to tell).
QString adoptUserFolder(const QString& programFolder, const QString& user, bool tellSwitch) {
    const bool firstTime = !QFileInfo::exists(user + "/zimbrel.ini");
    QStringList copied, failed;
    for (const WrittenFile& f : kWrittenFiles) {
        const QString from = programFolder + "/" + f.name;
        const QString to = user + "/" + f.name;
        if (QFileInfo::exists(to) || !QFileInfo(from).isFile())
            continue;
        QFile source(from);
        if (source.copy(to)) {
            // The copy keeps the source's permissions, which may be read-only.
            QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
            copied << QString::fromUtf8(f.what);
        } else {
            qCWarning(lcCore, "could not copy %s to %s: %s", qUtf8Printable(QDir::toNativeSeparators(from)),
                      qUtf8Printable(QDir::toNativeSeparators(to)), qUtf8Printable(source.errorString()));
            QFile::remove(to);
            failed << QString::fromUtf8(f.what);
        }
    }
    // An empty settings file marks the folder as in use, so the user is told only once
    // (after a failed copy the next start tries again).
    if (failed.isEmpty() && !QFileInfo::exists(user + "/zimbrel.ini")) {
        QFile marker(user + "/zimbrel.ini");
        if (marker.open(QIODevice::WriteOnly))
            marker.close();
        else
            qCWarning(lcCore, "could not write %s: %s", qUtf8Printable(QDir::toNativeSeparators(marker.fileName())),
                      qUtf8Printable(marker.errorString()));
    }
    if (!tellSwitch || (!firstTime && copied.isEmpty() && failed.isEmpty()))
        return QString();

    QString text = QStringLiteral("程序文件夹“%1”不能写入。从现在起，设置和打字成绩都保存在“%2”文件夹中")
                       .arg(QDir::toNativeSeparators(programFolder), QDir::toNativeSeparators(user));
    text += copied.isEmpty()
        ? QStringLiteral("。")
        : QStringLiteral("，原来的%1 已复制过去。").arg(copied.join(QStringLiteral(" 和")));
    if (!failed.isEmpty())
        text += QStringLiteral("\n注意：%1 未能复制，下次启动时再试。").arg(failed.join(QStringLiteral(" 和")));
    return text;
}

QString chooseDataPath(const QString& programFolder) {
    if (!g_installed && folderWritable(programFolder))
        return programFolder;
    const QString user = userFolder();
    if (!QDir().mkpath(user))
        qCWarning(lcCore, "could not create the folder %s", qUtf8Printable(QDir::toNativeSeparators(user)));
    // An installed program always uses the per-user folder: nothing has moved, nothing to say.
    const QString notice = adoptUserFolder(programFolder, user, !g_installed);
    if (!notice.isEmpty())
        g_notice = notice;
    return user;
}
} // namespace

QString ProgramFolderFor(const QString& executableFolder) {
    const QString own = QDir::cleanPath(executableFolder);
    if (holdsProgramFiles(own))
        return own;
    const QString installed = QDir::cleanPath(own + "/" + QStringLiteral(JIANTU_SHARE_FROM_BIN));
    return holdsProgramFiles(installed) ? installed : own;
}

QString AppPath() {
    if (g_appPath.isEmpty()) {
        const QString exeFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
        g_appPath = ProgramFolderFor(exeFolder);
        g_installed = g_appPath != exeFolder;
    }
    return g_appPath;
}

QString DataPath() {
    if (g_dataPath.isEmpty())
        g_dataPath = chooseDataPath(AppPath());
    return g_dataPath;
}

QString TakeDataFolderNotice() {
    DataPath();
    return std::exchange(g_notice, QString());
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
    g_installed = false;
    g_notice.clear();
}

void SetDataFolderProbe(std::function<bool(const QString&)> writable, const QString& userFolder) {
    g_writableProbe = std::move(writable);
    g_userFolderProbe = userFolder.isEmpty() ? QString() : QDir::cleanPath(userFolder);
}
