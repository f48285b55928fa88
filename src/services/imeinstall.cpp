/*
 * Installs a table input method for fcitx5 and for ibus by running each framework's own builder
 * tool and putting the result into the user's data folders. InstallTableIme checks the id, then
 * handles the two frameworks in turn, so a failure in one does not keep the other from being
 * tried. Both go through buildWithTool, which writes the source text, runs the tool and swaps the
 * new file in. The first Step that fails ends that framework's work, and its text becomes the
 * report's detail, while the technical cause goes to the log. Installing does not restart fcitx5;
 * RestartFcitx5 is a separate call.
 */
#include "services/imeinstall.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "services/log.h"

namespace {

const char* kFcitxService = "org.fcitx.Fcitx5";

QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// A default Step means success, so the helpers end with "return {}"; the error text is filled in
// by fail().
struct Step {
    bool ok = true;
    QString error;  // Chinese, for the user
};

Step fail(const QString& error) { return Step{false, error}; }

// Runs a tool with an argument list (no shell) and waits for it, repainting the windows but
// taking no input meanwhile.
Step runTool(const QString& program, const QString& package, const QStringList& args,
             int timeoutMs) {
    // Looking the program up first lets a missing tool be reported with the package to install
    // instead of as a bare start failure.
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) {
        qCWarning(lcServices, "could not run %s: not found on PATH", qUtf8Printable(program));
        return fail(QStringLiteral("找不到程序 %1，请先安装 Debian 软件包 %2（sudo apt install %2）。")
                        .arg(program, package));
    }
    QProcess process;
    // Error output is merged in, so the lines quoted in a failure message include what the tool
    // wrote to stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    bool timedOut = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // QProcess emits no finished() when the program could not be started, so without this handler
    // the loop would wait for the timer. A crash is followed by finished() and needs nothing here.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    process.start(exe, args);
    timer.start(timeoutMs);
    // start() can fail at once, before the loop runs, and a quit() sent to a loop that is not yet
    // running is lost. Entering the loop then would wait out the whole timeout, so it is skipped
    // in that case.
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QString command = exe + QLatin1Char(' ') + args.join(QLatin1Char(' '));
    if (timedOut) {
        qCWarning(lcServices, "%s: no end after %d s, stopped", qUtf8Printable(command), timeoutMs / 1000);
        // The killed process gets up to two seconds to end, so that the QProcess is not normally
        // destroyed while its program still runs.
        process.kill();
        process.waitForFinished(2000);
        return fail(QStringLiteral("%1 运行超时。").arg(program));
    }
    if (process.error() == QProcess::FailedToStart) {
        qCWarning(lcServices, "could not start %s: %s", qUtf8Printable(command),
                  qUtf8Printable(process.errorString()));
        return fail(QStringLiteral("无法运行 %1。").arg(exe));
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The last three lines are kept: output "a\nb\nc\nd" gives "b\nc\nd". The trimming above
        // matters, because a final line break would count as an empty last line.
        QString last = output.section(QLatin1Char('\n'), -3);
        if (process.exitStatus() != QProcess::NormalExit)
            qCWarning(lcServices, "%s crashed; its output: %s", qUtf8Printable(command), qUtf8Printable(last));
        else
            qCWarning(lcServices, "%s failed with exit code %d; its output: %s", qUtf8Printable(command),
                      process.exitCode(), qUtf8Printable(last));
        // The tool's output is inserted by the last arg() call, so a "%1" inside it is not taken
        // for a placeholder.
        return fail(QStringLiteral("%1 运行失败（退出码 %2）%3")
                        .arg(program)
                        .arg(process.exitCode())
                        .arg(last.isEmpty() ? QStringLiteral("。") : QStringLiteral("：") + last));
    }
    return {};
}

// mkpath() creates missing parents too and succeeds when the folder already exists, so a repeated
// install passes here.
Step makeFolder(const QString& folder) {
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return {};
    qCWarning(lcServices, "could not create the folder %s", qUtf8Printable(QDir::toNativeSeparators(folder)));
    return fail(QStringLiteral("无法创建文件夹 %1。").arg(QDir::toNativeSeparators(folder)));
}

// QSaveFile writes to a temporary file and replaces the old one at commit(), so a failed write
// leaves the previous content in place.
Step writeText(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        qCWarning(lcServices, "could not write %s: %s", qUtf8Printable(QDir::toNativeSeparators(path)),
                  qUtf8Printable(file.errorString()));
        return fail(QStringLiteral("无法写入文件 %1。").arg(QDir::toNativeSeparators(path)));
    }
    return {};
}

// Builds `target` with a tool that reads the source text from a file and writes its output to
// a file: the output goes to a temporary file beside the target first and replaces the
// target only when the tool has succeeded, so a failure leaves the old target as it was.
Step buildWithTool(const QString& target, const QString& sourceText, const QString& program,
                   const QString& package, int timeoutMs,
                   const std::function<QStringList(const QString& source, const QString& out)>& args) {
    Step step = makeFolder(QFileInfo(target).absolutePath());
    if (!step.ok) return step;

    // The folder and the source text in it are deleted when this function returns, on success and
    // on failure.
    QTemporaryDir work;
    if (!work.isValid()) {
        qCWarning(lcServices, "could not create a temporary folder: %s", qUtf8Printable(work.errorString()));
        return fail(QStringLiteral("无法创建临时文件夹。"));
    }
    const QString source = work.filePath(QStringLiteral("source.txt"));
    step = writeText(source, sourceText);
    if (!step.ok) return step;

    // The temporary file has to be in the target's own folder, because rename() cannot move a file
    // between file systems. For "x.db" the template is ".x.db.XXXXXX", with the X's replaced by a
    // unique part.
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.") +
                       QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    if (!out.open()) {
        qCWarning(lcServices, "could not create %s: %s", qUtf8Printable(QDir::toNativeSeparators(out.fileTemplate())),
                  qUtf8Printable(out.errorString()));
        return fail(QStringLiteral("无法写入文件夹 %1。")
                        .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath())));
    }
    // The object now serves to hold the unique name: the file stays on disk after close() and is
    // removed when `out` is destroyed, which cleans up on the error returns below.
    out.close();

    step = runTool(program, package, args(source, out.fileName()), timeoutMs);
    if (!step.ok) return step;
    // The empty file existed before the tool ran, so its presence proves nothing; the size does. A
    // file the tool has deleted also counts as size 0.
    if (QFileInfo(out.fileName()).size() <= 0) {
        qCWarning(lcServices, "%s succeeded but wrote nothing to %s", qUtf8Printable(program),
                  qUtf8Printable(QDir::toNativeSeparators(out.fileName())));
        return fail(QStringLiteral("%1 没有生成文件。").arg(program));
    }
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(out.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        // errno is saved first, since the calls that build the log message may change it.
        const int error = errno;
        qCWarning(lcServices, "could not rename %s to %s: %s", qUtf8Printable(QDir::toNativeSeparators(out.fileName())),
                  qUtf8Printable(QDir::toNativeSeparators(target)), std::strerror(error));
        return fail(QStringLiteral("无法写入文件 %1。").arg(QDir::toNativeSeparators(target)));
    }
    // The file now bears the target's name, so the destructor has nothing left to remove under the
    // temporary one.
    out.setAutoRemove(false);
    return {};
}

ImeInstallReport installFcitx5(const TableImeSources& s) {
    ImeInstallReport report{QStringLiteral("fcitx5"), false, QString()};
    const QString dict = Fcitx5TableDictPath(s.id);
    Step step = buildWithTool(dict, s.fcitx5Table, QStringLiteral("libime_tabledict"),
                              QStringLiteral("libime-bin"), 60000,
                              [](const QString& source, const QString& out) {
                                  // libime_tabledict takes its two paths by position, source
                                  // before output.
                                  return QStringList{source, out};
                              });
    // The description comes after the dictionary, so it never names a missing file.
    if (step.ok) {
        step = makeFolder(QFileInfo(Fcitx5ImeConfPath(s.id)).absolutePath());
        if (step.ok) step = writeText(Fcitx5ImeConfPath(s.id), Fcitx5TableImeConf(s));
    }
    report.installed = step.ok;
    report.detail = step.ok ? QStringLiteral("已安装到 %1")
                                  .arg(QDir::toNativeSeparators(QFileInfo(dict).absolutePath()))
                            : step.error;
    return report;
}

ImeInstallReport installIBus(const TableImeSources& s) {
    ImeInstallReport report{QStringLiteral("ibus"), false, QString()};
    const QString db = IBusTablePath(s.id);
    // This build may take up to five minutes, against one minute for the fcitx5 dictionary.
    Step step = buildWithTool(db, s.ibusSource, QStringLiteral("ibus-table-createdb"),
                              QStringLiteral("ibus-table"), 300000,
                              [](const QString& source, const QString& out) {
                                  return QStringList{QStringLiteral("-n"), out,
                                                     QStringLiteral("-s"), source};
                              });
    if (step.ok) {
        // The engine opens a user's table from ~/.ibus/byo-tables, while the list of engines
        // is read from the data folder: a link makes both find the same file.
        const QString linkFolder = QDir::homePath() + QStringLiteral("/.ibus/byo-tables");
        const QString link = linkFolder + QLatin1Char('/') + QFileInfo(db).fileName();
        step = makeFolder(linkFolder);
        // A link that already points to the database is kept. symLinkTarget() is empty for a plain
        // file or a missing name, so those count as different and the link is made anew.
        if (step.ok && QFileInfo(link).absoluteFilePath() != QFileInfo(db).absoluteFilePath() &&
            QFileInfo(link).symLinkTarget() != QFileInfo(db).absoluteFilePath()) {
            // link() fails when the name is taken, so an old file or a link to another place has
            // to go first.
            QFile::remove(link);
            // The absolute path is needed because a relative link target would be resolved from
            // the link's own folder.
            QFile table(QFileInfo(db).absoluteFilePath());
            if (!table.link(link)) {
                qCWarning(lcServices, "could not link %s to %s: %s", qUtf8Printable(QDir::toNativeSeparators(link)),
                          qUtf8Printable(QDir::toNativeSeparators(table.fileName())), qUtf8Printable(table.errorString()));
                step = fail(QStringLiteral("无法创建链接 %1。").arg(QDir::toNativeSeparators(link)));
            }
        }
    }
    // Without ibus on the PATH the refresh is skipped and the install still counts as done; a
    // refresh that fails turns the report into a failure.
    if (step.ok && !QStandardPaths::findExecutable(QStringLiteral("ibus")).isEmpty()) {
        // ibus keeps its list of engines in a cache that a new user table does not renew.
        step = runTool(QStringLiteral("ibus"), QStringLiteral("ibus"),
                       {QStringLiteral("write-cache")}, 60000);
    }
    report.installed = step.ok;
    report.detail = step.ok ? QStringLiteral("已安装到 %1")
                                  .arg(QDir::toNativeSeparators(QFileInfo(db).absolutePath()))
                            : step.error;
    return report;
}

} // namespace

// The file name has to agree with the "File=table/<id>.main.dict" entry that Fcitx5TableImeConf
// writes; change both together.
QString Fcitx5TableDictPath(const QString& id) {
    return dataHome() + QStringLiteral("/fcitx5/table/") + id + QStringLiteral(".main.dict");
}

QString Fcitx5ImeConfPath(const QString& id) {
    return dataHome() + QStringLiteral("/fcitx5/inputmethod/") + id + QStringLiteral(".conf");
}

QString IBusTablePath(const QString& id) {
    return dataHome() + QStringLiteral("/ibus-table/byo-tables/") + id + QStringLiteral(".db");
}

// Name and id are filled in by one two-argument arg() call, so a "%2" within the name stays as it
// is.
QString Fcitx5TableImeConf(const TableImeSources& s) {
    return QStringLiteral(
               "[InputMethod]\n"
               "Name=%1\n"
               "Icon=fcitx-wubi\n"
               "Label=五\n"
               "LangCode=zh_CN\n"
               "Addon=table\n"
               "Configurable=True\n"
               "\n"
               "[Table]\n"
               "File=table/%2.main.dict\n"
               "AutoSelect=True\n"
               "AutoSelectLength=-1\n"
               "NoMatchAutoSelectLength=-1\n"
               // Short codes keep their places; longer codes follow use.
               "NoSortInputLength=2\n"
               "Hint=True\n"
               "MatchingKey=z\n"
               "OrderPolicy=Freq\n"
               "UseFullWidth=True\n"
               "AutoPhraseLength=-1\n"
               "\n"
               "[Table/PrevPage]\n"
               "0=Up\n"
               "1=minus\n"
               "\n"
               "[Table/NextPage]\n"
               "0=Down\n"
               "1=equal\n")
        .arg(s.name, s.id);
}

QList<ImeInstallReport> InstallTableIme(const TableImeSources& sources) {
    // The id becomes part of file names, so path characters must not get in: "wubi-98" passes,
    // while "Wubi", "-wubi" and "../x" are refused.
    static const QRegularExpression validId(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
    // A refused id still yields one report for each framework, in the same order as a real
    // install, and nothing is written.
    if (!validId.match(sources.id).hasMatch())
        return {ImeInstallReport{QStringLiteral("fcitx5"), false, QStringLiteral("输入法名称无效。")},
                ImeInstallReport{QStringLiteral("ibus"), false, QStringLiteral("输入法名称无效。")}};
    return {installFcitx5(sources), installIBus(sources)};
}

bool Fcitx5Running() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // interface() is null without a connection, hence the order of the tests. A query that fails
    // yields false and so reads as not running.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QString::fromLatin1(kFcitxService)).value();
}

// Blocks the calling thread for up to three seconds while waiting for the reply. True means that
// fcitx5 answered the call, not that it is ready again.
bool RestartFcitx5() {
    if (!Fcitx5Running()) return false;
    QDBusMessage m = QDBusMessage::createMethodCall(
        QString::fromLatin1(kFcitxService), QStringLiteral("/controller"),
        QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("Restart"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(m, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCWarning(lcServices, "fcitx5 Restart failed: %s: %s", qUtf8Printable(reply.errorName()),
              qUtf8Printable(reply.errorMessage()));
    return false;
}
