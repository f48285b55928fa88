#include "shell/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "services/picturelib.h"
#include "core/apppaths.h"
#include "shell/commands.h"
#include "shell/formregistry.h"
#include "shell/frmabout.h"
#include "shell/mainwindow_access.h"
#include "core/messages.h"
#include "core/picturebox.h"

namespace {
const QSize kOuterSize(643, 498);
const char* kCredit = "键途 · 让每一次敲击都更准一点";
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("键途2006  "));
    setWindowIcon(QIcon(FormPicture("appicon")));
    // Fixed size: no sizing border, no maximise button; it can be minimised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("MDIClient");
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    // Ctrl+F4 closes the practice window, with its closing actions.
    auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    connect(closeChild, &QShortcut::activated, this, [this] { CloseWindow(activePracticeWindow()); });

    // The hidden strip with the source picture and the scratch box of the background.
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(0, 0, 0, 0);
    Picture1->hide();
    picSource = new PictureBox(Picture1);
    picSource->setObjectName("picSource");
    picSource->setPicture(FormPicture("mainbg"));
    picDest = new PictureBox(Picture1);
    picDest->setObjectName("picDest");

    buildMenus();
    buildToolBar();
    buildStatusBar();
    refreshCommandStates();

    setFixedSize(kOuterSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - QPoint(kOuterSize.width() / 2, kOuterSize.height() / 2));
    }
    SetMainWindow(this);
}

QAction* frmMain::addCommand(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
    m_actions.insert(name, a);
    return a;
}

namespace {
// The rows of the command table that pick selects, ordered by the position at gives.
template <class Pick, class At>
QList<const CommandRow*> rowsInOrder(Pick pick, At at) {
    QList<const CommandRow*> rows;
    for (const CommandRow& r : CommandTable())
        if (pick(r))
            rows << &r;
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const CommandRow* a, const CommandRow* b) { return at(*a) < at(*b); });
    return rows;
}
} // namespace

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    const auto titles = rowsInOrder([](const CommandRow& r) { return r.type == CommandRow::MenuTitle; },
                                    [](const CommandRow& r) { return r.position; });
    for (const CommandRow* title : titles) {
        QMenu* m = bar->addMenu(QString::fromUtf8(title->caption));
        m->setObjectName(QString::fromLatin1(title->name));
        const auto rows = rowsInOrder(
            [title](const CommandRow& r) {
                return r.type != CommandRow::MenuTitle && r.menu && qstrcmp(r.menu, title->name) == 0;
            },
            [](const CommandRow& r) { return r.position; });
        for (const CommandRow* r : rows) {
            if (r->type == CommandRow::Separator)
                m->addSeparator();
            else if (r->name)
                addCommand(m, QString::fromLatin1(r->name), QString::fromUtf8(r->caption));
        }
        connect(m, &QMenu::aboutToShow, this, &frmMain::refreshCommandStates);
    }
}

void frmMain::buildToolBar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // Compact buttons leave the practice windows as much room as the frame allows.
    Toolbar1->setStyleSheet(QStringLiteral(
        "QToolBar { spacing: 0px; padding: 0px; }"
        "QToolButton { padding: 0px 3px 0px 3px; margin: 0px; font-size: 12px; }"));
    const auto rows = rowsInOrder([](const CommandRow& r) { return r.toolPosition > 0; },
                                  [](const CommandRow& r) { return r.toolPosition; });
    for (const CommandRow* r : rows) {
        if (r->type == CommandRow::Separator) {
            Toolbar1->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(r->key);
        QAction* a = Toolbar1->addAction(QIcon(FormPicture(QString::fromLatin1(r->picture))),
                                         QString::fromUtf8(r->buttonCaption));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(r->tip));
        connect(a, &QAction::triggered, this, [this, key] { runCommand(key); });
        m_actions.insert(key, a);
    }
}

QString frmMain::DateText(const QDate& date) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    return QStringLiteral("日期：%1年%2月%3日  %4    ")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(chinese.dayName(date.dayOfWeek(), QLocale::ShortFormat));
}

void frmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    m_datePanel = new QLabel(DateText(QDate::currentDate()), bar);  // written once at load
    m_datePanel->setObjectName("datePanel");
    m_creditPanel = new QLabel(QString::fromUtf8(kCredit), bar);
    m_creditPanel->setObjectName("creditPanel");
    bar->addWidget(m_datePanel);
    bar->addWidget(m_creditPanel, 1);
}

QString frmMain::datePanelText() const { return m_datePanel->text(); }

void frmMain::refreshCommandStates() {
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        const CommandTarget t = TargetForCommand(it.key());
        bool available = true;
        switch (t.kind) {
        case FormKind::Practice:
        case FormKind::FreeStanding:
        case FormKind::Modal:
            available = FormRegistered(t.form);
            break;
        default:
            break;
        }
        it.value()->setEnabled(available);
    }
}

void frmMain::runCommand(const QString& command) {
    bool known = false;
    const CommandTarget t = TargetForCommand(command, &known);
    if (!known)
        return;
    switch (t.kind) {
    case FormKind::Practice: openPracticeWindow(t.form); break;
    case FormKind::FreeStanding: openFreeStanding(t.form); break;
    case FormKind::Modal: openModal(t.form); break;
    case FormKind::Help: openHelp(t.form); break;
    case FormKind::About: showAbout(); break;
    case FormKind::Exit: exitProgram(); break;
    }
}

QWidget* frmMain::activePracticeWindow() const {
    const auto subs = m_mdi->subWindowList();
    for (QMdiSubWindow* s : subs)
        if (s->widget())
            return s->widget();
    return nullptr;
}

QWidget* frmMain::openPracticeWindow(const QString& formName) {
    // The open practice window closes first, running its closing actions.
    for (QMdiSubWindow* s : m_mdi->subWindowList()) {
        s->close();
        if (m_mdi->subWindowList().contains(s)) {  // it refused: it goes all the same
            s->setAttribute(Qt::WA_DeleteOnClose, false);
            m_mdi->removeSubWindow(s);
            s->deleteLater();
        }
    }
    if (!FormRegistered(formName))
        return nullptr;
    QWidget* w = CreateForm(formName, nullptr);
    if (!w)
        return nullptr;
    w->setObjectName(formName);
    // A maximised child puts its icon and its minimise and close buttons into the menu bar,
    // as in any multi-document window. Practice windows are laid out for the whole
    // client area, so restoring one from its minimised bar maximises it again.
    QMdiSubWindow* sub = m_mdi->addSubWindow(
        w, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Its system menu would take Ctrl+F4 and Ctrl+W only while the focus is inside it; the
    // main window's Ctrl+F4 closes it wherever the focus is.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* a : menu->actions())
            a->setShortcuts({});
    connect(sub, &QMdiSubWindow::windowStateChanged, sub,
            [sub](Qt::WindowStates, Qt::WindowStates now) {
                if (!(now & (Qt::WindowMinimized | Qt::WindowMaximized)))
                    QTimer::singleShot(0, sub, [sub] { sub->showMaximized(); });
            });
    sub->showMaximized();
    w->setFocus();
    return w;
}

void frmMain::openFreeStanding(const QString& formName) {
    // One dictionary at a time: bring an open one forward.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == formName && w->isVisible()) {
            w->raise();
            w->activateWindow();
            return;
        }
    }
    QWidget* w = CreateForm(formName, this);
    if (!w)
        return;
    w->setObjectName(formName);
    w->setWindowFlag(Qt::Tool, true);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // Keys go to the new window, not to the practice window beneath it.
    w->raise();
    w->activateWindow();
}

void frmMain::openModal(const QString& formName) {
    QWidget* w = CreateForm(formName, this);
    if (!w)
        return;
    w->setObjectName(formName);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
        delete d;
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowModality(Qt::ApplicationModal);
        w->setWindowFlag(Qt::Dialog, true);
        w->show();
    }
    refreshCommandStates();  // a setting may now route a command to another window
}

void frmMain::openHelp(const QString& file) {
    const QString path = ProgramFile(file);
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));  // the result is not examined
}

void frmMain::showAbout() {
    frmAbout about(this);
    about.exec();
}

void frmMain::exitProgram() {
    close();
    QApplication::quit();
}

void frmMain::closeEvent(QCloseEvent* e) {
    // The practice window closes first, with its closing actions.
    m_mdi->closeAllSubWindows();
    e->accept();
    QApplication::quit();
}

void frmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!m_frameFitted) {
        // The outer size, title bar and borders included, is the fixed one.
        m_frameFitted = true;
        const QSize frame = frameGeometry().size() - geometry().size();
        if (!frame.isEmpty() && frame != QSize(0, 0))
            setFixedSize(kOuterSize - frame);
    }
    SetMainBackground(this, picSource, picDest);
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (picSource)
        SetMainBackground(this, picSource, picDest);
}

void SetMainBackground(frmMain* main, PictureBox* source, PictureBox* scratch) {
    QMdiArea* client = main->mdiArea();
    const QSize area = client->viewport()->size();
    scratch->resize(area + QSize(5, 5));
    ComposeBackground(main, scratch, source);
    client->viewport()->update();
}

void ComposeBackground(frmMain* main, PictureBox* scratch, PictureBox* source) {
    QMdiArea* client = main->mdiArea();
    const QSize area = client->viewport()->size();
    const QPixmap& src = source->image();
    if (src.isNull() || area.isEmpty()) {
        client->setBackground(main->palette().brush(QPalette::Dark));
        return;
    }
    // The picture is drawn for the usual size of the area; any other size is scaled to.
    QPixmap composed = src;
    if (src.size() != area) {
        composed = QPixmap(area);
        QPainter p(&composed);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(QPoint(0, 0), area), src, src.rect());
    }
    scratch->setPicture(composed);
    client->setBackground(QBrush(composed));
}

// --- access for other windows ----------------------------------------------------------

namespace {
QPointer<QWidget> g_main;
QPointer<QWidget> g_standalonePractice;
} // namespace

QWidget* MainWindow() { return g_main; }
void SetMainWindow(QWidget* w) { g_main = w; }

QWidget* OpenPracticeWindow(const QString& formName) {
    if (auto* m = qobject_cast<frmMain*>(g_main.data()))
        return m->openPracticeWindow(formName);
    // No frame (tests): the window opens on its own.
    if (g_standalonePractice)
        CloseWindow(g_standalonePractice);
    QWidget* w = CreateForm(formName, nullptr);
    if (!w)
        return nullptr;
    w->setObjectName(formName);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(635, 400);
    w->show();
    g_standalonePractice = w;
    return w;
}

QWidget* ActivePracticeWindow() {
    if (auto* m = qobject_cast<frmMain*>(g_main.data()))
        return m->activePracticeWindow();
    return g_standalonePractice;
}

void CloseWindow(QWidget* window) {
    if (!window)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}
