// The main window: command routing through the window registry, the one-practice-window
// rule, the date panel.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    void closeEvent(QCloseEvent* e) override { ++g_closed; QWidget::closeEvent(e); }
};
const char* kProbeForms[] = {"frmWubi", "frmWubi98", "frmIntest", "frmIntest1", "frmEngChar",
                             "frmEngChar1", "frmWbDict"};
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void routingFollowsSettings_data();
    void routingFollowsSettings();
    void menusAndToolBar();
    void onePracticeWindowAtATime();
    void dictionaryStaysBesidePracticeWindow();
    void practiceWindowClosesAndMinimisesAsAChild();
    void datePanelFormat();
};

void MainWindowTest::initTestCase() {
    InstallQuietServices();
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
    QCOMPARE(main.commandAction("mnuOther_3")->text(), QString("系统设置"));
    QCOMPARE(main.commandAction("intest")->toolTip(), QString("内部对照测试"));
    // Registered windows are reachable; the rest stay disabled.
    QVERIFY(main.commandAction("mnuCh_1")->isEnabled());
    QVERIFY(main.commandAction("wbdict")->isEnabled());
    QVERIFY(main.commandAction("mnuHelp_3")->isEnabled());
    QCOMPARE(main.commandAction("mnuGame_1")->isEnabled(), FormRegistered("frmGameApp"));
    // A setting changed at run time reroutes the next command.
    Settings.EngChar.Lesson = "1.txt";
    main.runCommand("mnuEn_1");
    QCOMPARE(main.activePracticeWindow()->objectName(), QString("frmEngChar1"));
    SetMainWindow(nullptr);
}

void MainWindowTest::onePracticeWindowAtATime() {
    TestProgramFolder folder;
    frmMain main;
    main.show();
    g_closed = 0;
    QWidget* first = main.openPracticeWindow("frmWubi");
    QVERIFY(first);
    QPointer<QWidget> firstGuard(first);
    // The same command again closes the window (closing actions run) and opens a new one.
    main.runCommand("mnuCh_1");
    QCOMPARE(g_closed, 1);
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QVERIFY(main.activePracticeWindow() != nullptr);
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
    QCOMPARE(main.activePracticeWindow(), practice);
    QWidget* dict = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmWbDict" && w->isVisible())
            dict = w;
    QVERIFY(dict);
    main.runCommand("mnuCh_1");
    QVERIFY(dict->isVisible());
    dict->close();
    SetMainWindow(nullptr);
}

void MainWindowTest::practiceWindowClosesAndMinimisesAsAChild() {
    TestProgramFolder folder;
    frmMain main;
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    g_closed = 0;
    main.runCommand("mnuTest_1");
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
    QTRY_VERIFY(sub->isMaximized());
    QCOMPARE(g_closed, 0);
    // Ctrl+F4 closes it, with its closing actions.
    QTest::keyClick(&main, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(g_closed, 1);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(main.activePracticeWindow(), nullptr);
    SetMainWindow(nullptr);
}

void MainWindowTest::datePanelFormat() {
    QCOMPARE(frmMain::DateText(QDate(2026, 3, 5)), QString("日期：2026年3月5日  周四    "));
    QCOMPARE(frmMain::DateText(QDate(2026, 12, 14)), QString("日期：2026年12月14日  周一    "));
    TestProgramFolder folder;
    frmMain main;
    QCOMPARE(main.datePanelText(), frmMain::DateText(QDate::currentDate()));
    SetMainWindow(nullptr);
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
