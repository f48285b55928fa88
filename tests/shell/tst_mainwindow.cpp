// The main window: command routing through the window registry, the one-practice-window
// rule, the date panel.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include "shell/commands.h"
#include "shell/formregistry.h"
#include "shell/frmmain.h"
#include "shell/mainwindow_access.h"
#include "core/settings.h"
#include "testenv.h"

namespace {
// A practice window that counts its closing actions.
int g_closed = 0;
class ProbeForm : public QWidget {
public:
    using QWidget::QWidget;
protected:
    // Counts each close event before the base class handles it. The counter is shared by the whole
    // program, so a test that checks it sets it to 0 first.
    void closeEvent(QCloseEvent* e) override { ++g_closed; QWidget::closeEvent(e); }
};
const char* kProbeForms[] = {"frmWubi", "frmWubi98", "frmIntest", "frmIntest1", "frmEngChar",
                             "frmEngChar1", "frmWbDict"};
} // namespace

// Tests the command table and routing on their own first, then a real frmMain that opens ProbeForm
// windows. initTestCase has to fill the registry before a frmMain is built, since the actions of
// unregistered forms are disabled. The tests that build a frmMain end with SetMainWindow(nullptr),
// so the shared pointer does not outlast the local window.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void routingFollowsSettings_data();
    void routingFollowsSettings();
    void menusAndToolBar();
    void commandTableHasOnePlaceForEachRow();
    void onePracticeWindowAtATime();
    void dictionaryStaysBesidePracticeWindow();
    void practiceWindowClosesAndMinimisesAsAChild();
    void datePanelFormat();
};

void MainWindowTest::initTestCase() {
    InstallQuietServices();
    // ProbeForm gets no object name here, so the names that later tests read, such as "frmIntest",
    // are given by the code that opens the window.
    for (const char* name : kProbeForms)
        RegisterForm(name, [](QWidget* p) -> QWidget* { return new ProbeForm(p); });
}

void MainWindowTest::routingFollowsSettings_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("wb86");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("form");
    QTest::newRow("wubi 86 menu") << "mnuCh_1" << 1 << 0 << "0.txt" << "frmWubi";
    // Any non-zero Wb86 selects frmWubi: -1 routes just as 1 does, and only the 0 rows expect
    // frmWubi98.
    QTest::newRow("wubi -1 button") << "wubi" << -1 << 0 << "0.txt" << "frmWubi";
    QTest::newRow("wubi 98 menu") << "mnuCh_1" << 0 << 0 << "0.txt" << "frmWubi98";
    QTest::newRow("wubi 98 button") << "wubi" << 0 << 0 << "0.txt" << "frmWubi98";
    QTest::newRow("intest multi-line") << "mnuTest_1" << 1 << 0 << "0.txt" << "frmIntest";
    QTest::newRow("intest over-under menu") << "mnuTest_1" << 1 << 1 << "0.txt" << "frmIntest1";
    QTest::newRow("intest over-under button") << "intest" << 1 << 1 << "0.txt" << "frmIntest1";
    QTest::newRow("key drill main") << "mnuEn_1" << 1 << 0 << "0.txt" << "frmEngChar";
    QTest::newRow("key drill keypad") << "mnuEn_1" << 1 << 0 << "1.txt" << "frmEngChar1";
    QTest::newRow("records") << "testrec" << 1 << 0 << "0.txt" << "frmTestRec";
    QTest::newRow("dictionary") << "mnuOther_5" << 1 << 0 << "0.txt" << "frmWbDict";
}

void MainWindowTest::routingFollowsSettings() {
    QFETCH(QString, command);
    QFETCH(int, wb86);
    QFETCH(int, style);
    QFETCH(QString, lesson);
    QFETCH(QString, form);
    TestProgramFolder folder(false);
    Settings.WuBi.Wb86 = qint16(wb86);
    Settings.Intest.Style = qint16(style);
    Settings.EngChar.Lesson = lesson;
    bool known = false;
    // The target is worked out from the settings at the time of the call, without a main window.
    // known is a separate result that tells whether the command exists.
    QCOMPARE(TargetForCommand(command, &known).form, form);
    QVERIFY(known);
}

void MainWindowTest::menusAndToolBar() {
    TestProgramFolder folder;
    frmMain main;
    QCOMPARE(main.windowTitle(), QString("键途2006  "));
    QStringList menus;
    for (QAction* a : main.menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, QStringList({"中文打字(&C)", "英文打字(&E)", "打字游戏(&G)", "速度测试(&T)",
                                 "其它功能(&O)", "帮助(&H)"}));
    // commandAction takes either kind of name: the menu item's, as here, or the tool bar key, as
    // on the next line.
    QCOMPARE(main.commandAction("mnuOther_3")->text(), QString("系统设置"));
    QCOMPARE(main.commandAction("intest")->toolTip(), QString("内部对照测试"));
    // Each menu's items top down and the tool bar's buttons left to right ("-": a separator).
    auto rows = [](const QList<QAction*>& actions) {
        // Separators are kept as "-", so a missing or misplaced one fails the comparison just as a
        // wrong item does.
        QStringList out;
        for (const QAction* a : actions)
            out << (a->isSeparator() ? QString("-") : a->objectName() + "=" + a->text());
        return out;
    };
    // The order is that of the table's positions, not of the numbers in the names: mnuOther_5
    // stands first in its menu.
    const QList<QPair<QString, QStringList>> menuItems = {
        {"mnuCh", {"mnuCh_1=五笔打字", "mnuCh_2=文章练习", "-", "mnuCh_4=退出(&X)"}},
        {"mnuEn", {"mnuEn_1=键位练习", "mnuEn_2=单词练习", "mnuEn_3=文章练习"}},
        {"mnuGame", {"mnuGame_1=吃苹果", "mnuGame_2=打地鼠"}},
        {"mnuTest", {"mnuTest_1=内部对照", "mnuTest_2=外部对照", "mnuTest_3=自由录入"}},
        {"mnuOther", {"mnuOther_5=五笔字典", "mnuOther_1=打字成绩", "mnuOther_2=功能设置", "mnuOther_3=系统设置"}},
        {"mnuHelp", {"mnuHelp_1=使用说明", "mnuHelp_2=打字教程", "-", "mnuHelp_3=关于..."}},
    };
    for (const auto& [menu, items] : menuItems) {
        const QMenu* m = main.findChild<QMenu*>(menu);
        QVERIFY2(m, qPrintable(menu));
        QCOMPARE(rows(m->actions()), items);
    }
    const QToolBar* bar = main.findChild<QToolBar*>("Toolbar1");
    QCOMPARE(rows(bar->actions()),
             QStringList({"wubi=五笔打字", "wubiart=中文文章", "-", "engword=英文单词", "engart=英文文章", "-",
                          "intest=内部对照", "outtest=外部对照", "-", "wbdict=五笔字典", "testrec=打字成绩", "-",
                          "exit=退出系统"}));
    for (const QAction* a : bar->actions())
        QVERIFY2(a->isSeparator() || !a->icon().isNull(), qPrintable(a->objectName()));
    // Registered windows are reachable; the rest stay disabled.
    QVERIFY(main.commandAction("mnuCh_1")->isEnabled());
    QVERIFY(main.commandAction("wbdict")->isEnabled());
    QVERIFY(main.commandAction("mnuHelp_3")->isEnabled());
    // No probe is registered for frmGameApp, so the expected state is asked of the registry
    // instead of being fixed.
    QCOMPARE(main.commandAction("mnuGame_1")->isEnabled(), FormRegistered("frmGameApp"));
    // A setting changed at run time reroutes the next command.
    Settings.EngChar.Lesson = "1.txt";
    // The window was built before the lesson changed, so opening frmEngChar1 shows that the route
    // is not fixed when the menus are made.
    main.runCommand("mnuEn_1");
    QCOMPARE(main.activePracticeWindow()->objectName(), QString("frmEngChar1"));
    SetMainWindow(nullptr);
}

// The menus and the tool bar are built from the table: a row added in a taken place, a gap,
// a name used twice or a command that opens nothing would show up in the frame.
void MainWindowTest::commandTableHasOnePlaceForEachRow() {
    QMap<QString, QList<int>> places;  // menu name ("" for the menu bar, "tool bar") -> positions
    QSet<QString> names;
    for (const CommandRow& r : CommandTable()) {
        // Only a label for failure messages: the caption, else the key, else "separator".
        const QString what = QString::fromUtf8(r.caption ? r.caption : r.key ? r.key : "separator");
        // A row must appear somewhere: in a menu, on the menu bar as a title, or on the tool bar.
        QVERIFY2(r.menu || r.type == CommandRow::MenuTitle || r.toolPosition > 0, qPrintable(what));
        if (r.type == CommandRow::MenuTitle)
            places[""] << r.position;
        else if (r.menu)
            places[r.menu] << r.position;
        // Not an else branch: one row can hold a place in a menu and another on the tool bar, and
        // both are counted.
        if (r.toolPosition > 0)
            places["tool bar"] << r.toolPosition;
        // Menu names and tool bar keys go into one set because commands are looked up by either,
        // so a key equal to some other row's name would be ambiguous.
        for (const char* name : {r.name, r.key}) {
            if (!name)
                continue;
            QVERIFY2(!names.contains(name), name);
            names.insert(name);
        }
        // Titles and separators have had their places and names recorded by now; the checks below
        // apply to commands alone.
        if (r.type != CommandRow::Command)
            continue;
        QVERIFY2(!r.menu || (r.name && r.caption), qPrintable(what));
        // A button needs its key, picture, caption and tip; a row with tool position 0 has no
        // button and may leave them out.
        QVERIFY2(r.toolPosition == 0 || (r.key && r.picture && r.buttonCaption && r.tip), qPrintable(what));
        // A command needs a fixed form or a choose entry; only Exit may have neither, as it opens
        // no window.
        QVERIFY2(r.kind == FormKind::Exit || r.form || r.choose, qPrintable(what));
    }
    for (auto it = places.begin(); it != places.end(); ++it) {
        // Once sorted, the positions must read 1, 2, 3 and so on. With 1, 2, 2 the third place
        // expects 3 and finds 2, a duplicate; with 1, 3 the second expects 2 and finds 3, a gap.
        std::sort(it->begin(), it->end());
        for (int i = 0; i < it->size(); ++i)
            QVERIFY2(it->at(i) == i + 1, qPrintable(it.key() + ": position " + QString::number(it->at(i))));
    }
    // Every menu a row sits in has a title, and every title has rows.
    QSet<QString> titles;
    for (const CommandRow& r : CommandTable())
        if (r.type == CommandRow::MenuTitle)
            titles.insert(r.name);
    QSet<QString> menus(places.keyBegin(), places.keyEnd());
    // These two keys stand for the menu bar and the tool bar, not for menus, so no title matches
    // them.
    menus -= QSet<QString>{"", "tool bar"};
    QCOMPARE(menus, titles);
}

void MainWindowTest::onePracticeWindowAtATime() {
    TestProgramFolder folder;
    frmMain main;
    main.show();
    g_closed = 0;
    QWidget* first = main.openPracticeWindow("frmWubi");
    QVERIFY(first);
    // The window is destroyed during the test; QPointer turns null then, where the plain pointer
    // would dangle.
    QPointer<QWidget> firstGuard(first);
    // The same command again closes the window (closing actions run) and opens a new one.
    main.runCommand("mnuCh_1");
    // The close event has already run when runCommand returns, so no waiting is needed here.
    QCOMPARE(g_closed, 1);
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QVERIFY(main.activePracticeWindow() != nullptr);
    // Destruction may come later than closing, so this check lets the event loop run until the
    // object is gone.
    QTRY_VERIFY(firstGuard.isNull());
    main.runCommand("mnuTest_1");
    QCOMPARE(g_closed, 2);
    QCOMPARE(main.activePracticeWindow()->objectName(), QString("frmIntest"));
    QVERIFY(main.mdiArea()->subWindowList().first()->isMaximized());
    // Closing the main window closes the practice window with its closing actions.
    main.close();
    QCOMPARE(g_closed, 3);
    SetMainWindow(nullptr);
}

void MainWindowTest::dictionaryStaysBesidePracticeWindow() {
    TestProgramFolder folder;
    frmMain main;
    main.show();
    main.runCommand("mnuTest_1");
    QWidget* practice = main.activePracticeWindow();
    main.runCommand("wbdict");
    // The same pointer as before: opening the dictionary neither closed nor replaced the practice
    // window.
    QCOMPARE(main.activePracticeWindow(), practice);
    QWidget* dict = nullptr;
    // The dictionary is looked for among the top-level widgets because it is a window of its own,
    // not a child in the MDI area.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmWbDict" && w->isVisible())
            dict = w;
    QVERIFY(dict);
    // This replaces the practice window; the dictionary must stay open through it.
    main.runCommand("mnuCh_1");
    QVERIFY(dict->isVisible());
    // Commands for practice windows leave the dictionary open, so the test closes it itself.
    dict->close();
    SetMainWindow(nullptr);
}

void MainWindowTest::practiceWindowClosesAndMinimisesAsAChild() {
    TestProgramFolder folder;
    frmMain main;
    main.show();
    main.activateWindow();
    // Qt matches shortcuts against the active window, so the Ctrl+F4 below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    g_closed = 0;
    main.runCommand("mnuTest_1");
    // value(0) gives null on an empty list, and the next check catches that before sub is used.
    QMdiSubWindow* sub = main.mdiArea()->subWindowList().value(0);
    QVERIFY(sub && sub->isMaximized());
    // Its minimise and close buttons sit at the right of the menu bar.
    QVERIFY(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(sub->windowFlags() & Qt::WindowCloseButtonHint);
    QWidget* controls = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    QVERIFY(controls && controls->isVisible());
    // Minimised and restored, it fills the client area again.
    QPointer<QMdiSubWindow> guard(sub);
    sub->showMinimized();
    QVERIFY(sub->isMinimized());
    sub->showNormal();
    // The return to maximised may follow showNormal() only after some events, so it is waited for.
    QTRY_VERIFY(sub->isMaximized());
    // Minimising and restoring must not run the closing actions.
    QCOMPARE(g_closed, 0);
    // Ctrl+F4 closes it, with its closing actions.
    QTest::keyClick(&main, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(g_closed, 1);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(main.activePracticeWindow(), nullptr);
    SetMainWindow(nullptr);
}

void MainWindowTest::datePanelFormat() {
    // Month and day have no leading zeros, two spaces stand before the weekday and four follow it;
    // 5 March 2026 is a Thursday, hence 周四.
    QCOMPARE(frmMain::DateText(QDate(2026, 3, 5)), QString("日期：2026年3月5日  周四    "));
    QCOMPARE(frmMain::DateText(QDate(2026, 12, 14)), QString("日期：2026年12月14日  周一    "));
    TestProgramFolder folder;
    frmMain main;
    QCOMPARE(main.datePanelText(), frmMain::DateText(QDate::currentDate()));
    SetMainWindow(nullptr);
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
