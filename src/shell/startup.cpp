#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "services/hotkey.h"
#include "services/mediamodule.h"
#include "core/apppaths.h"
#include "core/messages.h"
#include "services/picturelib.h"
#include "shell/appstyle.h"
#include "shell/frmmain.h"
#include "shell/log.h"
#include "core/settings.h"
#include "shell/splash.h"
#include "shell/wubiview.h"

namespace {
template <typename F>
void step(F&& f) {
    try {
        f();
    } catch (...) {
        // a failed step is ignored; the next one runs
    }
}
} // namespace

void BringToFront(QWidget* window) {
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void StartProgram() {
    step([] { LoadSettings(); });
    step([] { LoadWubiTablesOrTell(); });
    splash* sp = nullptr;
    QWidget* shown = nullptr;
    step([&] {
        sp = new splash;
        sp->show();
        QApplication::processEvents();
    });
    step([&] {
        auto* main = new frmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        QApplication::processEvents();
        // The activation hot key brings the main window to the front from anywhere.
        QObject::connect(&ActivationHotKey(), &HotKeyService::activated, main, [main] { BringToFront(main); });
        shown = main;
        // The hot key is grabbed once the window is up: the grab waits on the window system.
        QTimer::singleShot(0, main, [] { ActivationHotKey().setHotKey(Settings.SysPara.ActiveKey); });
        // The sound module is loaded once the window is up, before the first sound needs it.
        QTimer::singleShot(200, main, [] { PreloadMedia(); });
    });
    step([&] {
        if (sp)
            sp->close();
        delete sp;
    });
    step([&] {
        // Settings and records that moved to the per-user folder are told about once.
        const QString notice = TakeDataFolderNotice();
        if (!notice.isEmpty())
            ShowMessage(shown, QMessageBox::Information, QStringLiteral("系统提示"), notice);
    });
}

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle);
    QApplication::setApplicationName(QStringLiteral("jiantu"));
    QApplication::setOrganizationName(QStringLiteral("jiantu"));
    // No display name: the platform would append it to every window title.
    QGuiApplication::setDesktopFileName(QStringLiteral("jiantu"));
    QApplication::setWindowIcon(QIcon(FormPicture("appicon")));
    // Qt's own texts (dialog buttons, file and colour dialogs) in Chinese as well.
    auto* qtTexts = new QTranslator(&app);
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qtTexts->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      translations))
        QApplication::installTranslator(qtTexts);
    else
        qCWarning(lcShell, "Qt's Chinese texts (qtbase_zh_CN.qm) are not in %s: Qt's dialogs show English buttons",
                  qUtf8Printable(QDir::toNativeSeparators(translations)));
    StartProgram();
    return app.exec();
}
