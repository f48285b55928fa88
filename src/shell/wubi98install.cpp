/*
 * Builds input-method sources for fcitx5 and ibus from the loaded Wubi 98 table, installs them and
 * tells the user how each framework fared. OfferWubi98InputMethod asks first and goes on to
 * InstallWubi98InputMethod on a yes. The latter checks the table before building anything, sorts
 * the install reports into successes and failures, and joins both into one message.
 */
#include "shell/wubi98install.h"

#include <QApplication>
#include <QCursor>
#include <QStringList>

#include "core/messages.h"
#include "services/imeinstall.h"
#include "wubicode/imetable.h"
#include "wubicode/wubidata.h"

namespace {

const char16_t kTitle[] = u"安装五笔98输入法";

QString title() { return QString::fromUtf16(kTitle); }

// What to do next in each framework that got the input method.
QString howToAdd(const QString& framework, const QString& name) {
    // Every name other than fcitx5 gets the ibus instructions, so a further framework would need a
    // branch of its own here.
    if (framework == QStringLiteral("fcitx5"))
        return QStringLiteral("fcitx5：先重新启动 fcitx5（运行 fcitx5 -r），再右键单击托盘图标→“配置”，"
                              "在“可用输入法”中找到“%1”，添加到当前输入法。").arg(name);
    return QStringLiteral("ibus：运行 ibus-setup →“输入法”→“添加”→“汉语”→“%1”，"
                          "然后运行 ibus restart 重新启动 ibus。").arg(name);
}

} // namespace

void OfferWubi98InputMethod(QWidget* parent) {
    const QMessageBox::StandardButton answer =
        ShowMessage(parent, QMessageBox::Critical, QStringLiteral("错误提示"),
                    QStringLiteral("没有安装五笔输入法！"), QMessageBox::Ok | QMessageBox::Yes,
                    {{QMessageBox::Yes, title()}});
    if (answer == QMessageBox::Yes)
        InstallWubi98InputMethod(parent);
}

bool InstallWubi98InputMethod(QWidget* parent) {
    // WubiImeEntries takes no version, so this check has to come first: it keeps the codes of
    // another loaded table from going out under the 98 name.
    if (LoadedWubiVersion() != 98) {
        ShowMessage(parent, QMessageBox::Critical, title(), QStringLiteral("五笔98编码表没有载入。"));
        return false;
    }
    const QList<ImeTableEntry> entries = WubiImeEntries();
    if (entries.isEmpty()) {
        ShowMessage(parent, QMessageBox::Critical, title(), QStringLiteral("五笔98编码表中没有可用的编码。"));
        return false;
    }
    const ImeTableInfo info = Wubi98ImeInfo();
    const TableImeSources sources{info.id, info.name, Fcitx5TableText(entries),
                                  IBusTableSource(entries, info)};

    // Override cursors need a QApplication; under a plain QCoreApplication the cast gives null and
    // both cursor calls are skipped. They stack, so each set needs its restore, here made before
    // any message is shown.
    const bool withCursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (withCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<ImeInstallReport> reports = InstallTableIme(sources);
    if (withCursor) QApplication::restoreOverrideCursor();

    QStringList done, failed;
    bool fcitx5Installed = false;
    for (const ImeInstallReport& r : reports) {
        if (r.installed) {
            done << howToAdd(r.framework, info.name);
            fcitx5Installed = fcitx5Installed || r.framework == QStringLiteral("fcitx5");
        } else {
            failed << QStringLiteral("%1 没有安装：%2").arg(r.framework, r.detail);
        }
    }

    // An empty report list ends here too. One success is enough to go on, with the failures
    // appended to the text.
    if (done.isEmpty()) {
        ShowMessage(parent, QMessageBox::Critical, title(),
                    QStringLiteral("五笔98输入法没有安装成功。\n\n") + failed.join(QLatin1Char('\n')));
        return false;
    }
    QString text = QStringLiteral("五笔98输入法“%1”已安装到您自己的数据文件夹（系统文件和输入法分组都没有改动）。\n\n")
                       .arg(info.name) +
                   done.join(QStringLiteral("\n\n"));
    if (!failed.isEmpty())
        text += QStringLiteral("\n\n") + failed.join(QLatin1Char('\n'));

    if (fcitx5Installed && Fcitx5Running()) {
        text += QStringLiteral("\n\n现在就重新启动 fcitx5 吗？");
        const QMessageBox::StandardButton answer = ShowMessage(
            parent, QMessageBox::Information, title(), text, QMessageBox::Yes | QMessageBox::No,
            {{QMessageBox::Yes, QStringLiteral("重新启动 fcitx5")}, {QMessageBox::No, QStringLiteral("以后再说")}});
        // The files are already in place at this point, so declining the restart or failing at it
        // still returns true.
        if (answer == QMessageBox::Yes && !RestartFcitx5())
            ShowMessage(parent, QMessageBox::Warning, title(),
                        QStringLiteral("无法重新启动 fcitx5，请自己运行 fcitx5 -r。"));
    } else {
        ShowMessage(parent, QMessageBox::Information, title(), text);
    }
    return true;
}
