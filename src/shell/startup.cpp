#include "shell/startup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "services/picturelib.h"
#include "shell/frmmain.h"
#include "shell/settings.h"
#include "shell/splash.h"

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

void StartProgram() {
    step([] { LoadSettings(); });
    splash* sp = nullptr;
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
    });
    step([&] {
        if (sp)
            sp->close();
        delete sp;
    });
}

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jiantu"));
    QApplication::setOrganizationName(QStringLiteral("jiantu"));
    QApplication::setApplicationDisplayName(QStringLiteral("键途"));
    QApplication::setWindowIcon(QIcon(FormPicture("appicon")));
    StartProgram();
    return app.exec();
}
