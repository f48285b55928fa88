// The function settings dialog and the system settings panel.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include "core/settings.h"
#include "services/fonts.h"
#include "services/hotkey.h"
#include "shell/commands.h"
#include "shell/drawnbutton.h"
#include "shell/frmconfig.h"
#include "shell/frmsysset.h"
#include "shell/settingspage.h"
#include "shell/tabstrip.h"
#include "shell/updown.h"
#include "testenv.h"
#include "wubicode/wubidata.h"

namespace {

// A control of the dialog by its object name; a dialog without it ends the test.
template <class T>
T* control(const QWidget& dlg, const char* name) {
    // findChild searches all levels, so controls deep inside the tab pages are found. A control
    // with the right name but another type counts as missing. The dialog keeps ownership of the
    // result.
    T* w = dlg.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("the dialog has no %s named %s", T::staticMetaObject.className(), name);
    return w;
}

// Every key written, as "Section/Key=value", in order.
struct WriteLog {
    QStringList lines;
    WriteLog() {
        // The watcher holds a pointer to this log, so the log has to outlive the writes it
        // records. The destructor sets no watcher instead of restoring an earlier one; keep one
        // log alive at a time.
        SetSettingWriteWatcher([this](const QString& s, const QString& k, const QString& v) {
            lines << s + "/" + k + "=" + v;
        });
    }
    ~WriteLog() { SetSettingWriteWatcher(nullptr); }
};

// A grabber that always succeeds or always reports the key as held elsewhere.
class FakeGrabber : public KeyGrabber {
public:
    explicit FakeGrabber(bool available, bool taken = false) : m_available(available), m_taken(taken) {}
    bool available() const override { return m_available; }
    // Never empty, so looking up a key cannot be what fails. Different symbols may share a code,
    // as 0x141 and 0x41 both give 0x41, which is harmless because grab() does not look at the
    // code.
    QList<quint8> keyCodes(quint32 sym) override { return {quint8(sym & 0x7f)}; }
    quint16 numLockMask() override { return X11Mask::Mod2; }
    // Depends on m_taken alone. Availability is a separate answer, which lets a test tell "no
    // grabbing here" from "this key is in use".
    bool grab(quint8, quint16) override { return !m_taken; }
    void ungrab(quint8, quint16) override {}
private:
    bool m_available, m_taken;
};

} // namespace

class SettingsDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        InstallQuietServices();
        // The grabber is shared by the whole process. Tests that install another one put a
        // granting grabber back at their end, so that later tests start from this state.
        SetKeyGrabber(std::make_unique<FakeGrabber>(true));
    }
    void configHasItsTabsAndControls();
    void configFillsAndSkipsWhatItCannotShow();
    void unchangedConfirmRewritesOnlyEveryTimeKeys();
    void confirmStoresInItsOrder();
    void letterCheckStopsAfterWordLibrary();
    void cancelEscAndCloseBoxStoreNothing();
    void wubiVersionSwitchReloadsTables();
    void spinPairsStayInRange();
    void configWithSomePagesOnly();

    void fontListsFromFontDatabase();
    void hotKeyFieldTakesOnlyHotKeys();
    void sysSetConfirmWritesSevenKeysAndSetsHotKey();
    void sysSetDefaultsThenCancelStoreNothing();
    void sysSetButtonsAreRegions();
    void hotKeyTakenOrUnavailableIsTold();
};

void SettingsDialogsTest::configHasItsTabsAndControls() {
    TestProgramFolder folder(false);
    frmConfig dlg;
    QCOMPARE(dlg.windowTitle(), QString("功能设置"));
    QCOMPARE(dlg.size(), QSize(386, 228));
    QStringList tabs;
    for (int i = 0; i < dlg.SSTab1->count(); ++i)
        tabs << dlg.SSTab1->tabText(i);
    QCOMPARE(tabs, QStringList({"英文单词", "英文文章", "五笔打字", "中文文章", "速度测试", "键位练习", "吃苹果", "打地鼠"}));
    // The position in this list is the number in the stored file name: index 4 is stored as 4.txt.
    QCOMPARE(control<QComboBox>(dlg, "EngWordCombo1")->count(), 8);
    QCOMPARE(control<QComboBox>(dlg, "EngWordCombo1")->itemText(4), QString("大学5~6级英语"));
    QCOMPARE(control<QComboBox>(dlg, "EngWordCombo2")->count(), 26);
    QCOMPARE(control<QComboBox>(dlg, "wubiartCombo")->itemText(5), QString("杂项"));
    QCOMPARE(control<QCheckBox>(dlg, "wubiCheck2")->text(), QString("提示五笔编码及字根拆分"));
    QCOMPARE(control<QSlider>(dlg, "GameMouSl1")->maximum(), 100);
    QCOMPARE(control<UpDown>(dlg, "UpDown7")->maximum(), 30);
    QCOMPARE(control<UpDown>(dlg, "UpDown4")->maximum(), 99);
    QVERIFY(control<QLineEdit>(dlg, "EngArtText")->isReadOnly());
    // These are looked up as plain widgets, so only their presence is checked, not their type. The
    // name is passed on as the failure message.
    for (const char* name : {"EngWordCheck3", "EngArtCheck3", "InTestOption2", "EngCharOption2", "GameAppOp2",
                             "GameMoucharnums", "UpDown1", "UpDown2", "UpDown5", "UpDown6", "Command1", "Command2"})
        QVERIFY2(dlg.findChild<QWidget*>(name), name);
    // An auto-default button would be pressed by Return. The dialog relies on this being off to
    // ignore that key.
    QVERIFY(!dlg.Command1->autoDefault() && !dlg.Command2->autoDefault());
}

void SettingsDialogsTest::configFillsAndSkipsWhatItCannotShow() {
    TestProgramFolder folder(false);
    // Two values have no entry to show: the library list runs from 0 to 7, so 9.txt is beyond it,
    // and a small c is not among the 26 capitals. The other values are valid and show that one bad
    // value does not stop the rest from being filled in.
    folder.writeFile("zimbrel.ini",
                     "[EngWord]\r\nLesson=9.txt\r\nStartChar=c\r\nEndChar=Q\r\nSpeech=0\r\n"
                     "[EngChar]\r\nLesson=1.txt\r\n[WuBi]\r\nWb86=0\r\n[WuBiArt]\r\nLessonType=3\r\nLesson=17\r\n"
                     "[InTest]\r\nStyle=1\r\nCursorTip=0\r\n[GameMou]\r\nOverTime=12\r\nSpeed=33\r\n");
    // The file has to be written before this call and the dialog built after it, because the
    // controls are filled from the loaded record.
    LoadSettings();
    frmConfig dlg;
    QCOMPARE(dlg.SSTab1->currentIndex(), 0);
    QCOMPARE(control<QComboBox>(dlg, "EngWordCombo1")->currentIndex(), -1);  // no tenth library
    QCOMPARE(control<QComboBox>(dlg, "EngWordCombo2")->currentIndex(), -1);  // not a capital letter
    QCOMPARE(control<QComboBox>(dlg, "EngWordCombo3")->currentText(), QString("Q"));
    QVERIFY(!control<QCheckBox>(dlg, "EngWordCheck2")->isChecked());
    // This flag is not in the file, so the box shows the default, which is on.
    QVERIFY(control<QCheckBox>(dlg, "EngWordCheck1")->isChecked());
    QVERIFY(control<QRadioButton>(dlg, "EngCharOption2")->isChecked());
    QVERIFY(control<QRadioButton>(dlg, "wubiOp98")->isChecked());
    // LessonType is the zero-based position in the list, so 3 selects the fourth entry. The lesson
    // number beside it is shown as it was stored.
    QCOMPARE(control<QComboBox>(dlg, "wubiartCombo")->currentText(), QString("小说"));
    QCOMPARE(control<QLineEdit>(dlg, "wubiartText")->text(), QString("17"));
    QVERIFY(control<QRadioButton>(dlg, "InTestOption2")->isChecked());
    QVERIFY(!control<QCheckBox>(dlg, "InTestCheck1")->isChecked());
    QCOMPARE(control<QLineEdit>(dlg, "GameMouOver")->text(), QString("12"));
    QCOMPARE(control<QSlider>(dlg, "GameMouSl1")->value(), 33);
    // What the dialog could not show is left as it is.
    WriteLog log;
    // store() also has to succeed: an empty first letter must not trip the check that compares it
    // with the last letter Q.
    QVERIFY(dlg.store());
    for (const QString& line : log.lines)
        QVERIFY2(!line.startsWith("EngWord/"), qPrintable(line));
}

void SettingsDialogsTest::unchangedConfirmRewritesOnlyEveryTimeKeys() {
    TestProgramFolder folder(false);
    // Flags stored as -1 still count as on; Wb86 = 1 is the 86 version like -1.
    folder.writeFile("zimbrel.ini", "[EngArt]\r\nContinueLast=-1\r\nLesson=7\r\n[WuBi]\r\nWb86=1\r\n"
                                    "[GameApp]\r\nSpeed=70\r\n");
    LoadSettings();
    frmConfig dlg;
    // Created after the dialog, so the log holds only what the confirm button writes.
    WriteLog log;
    QTest::mouseClick(dlg.Command1, Qt::LeftButton);
    // These four choices are written at each confirm, changed or not. Other values are written
    // only when they differ in meaning, so a flag stored as -1 is not rewritten as 1, and Wb86=1
    // is not rewritten as -1.
    QCOMPARE(log.lines, QStringList({"EngChar/Lesson=0.txt", "InTest/Style=0", "GameApp/Style=1", "GameMou/Style=1"}));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void SettingsDialogsTest::confirmStoresInItsOrder() {
    TestProgramFolder folder(false);
    frmConfig dlg;
    control<QRadioButton>(dlg, "EngCharOption2")->setChecked(true);
    control<QCheckBox>(dlg, "EngCharCheck2")->setChecked(false);
    // A new library also sets CurWord back to 1 and WordNums to 0, since a place in the old
    // library means nothing in the new one.
    control<QComboBox>(dlg, "EngWordCombo1")->setCurrentIndex(4);
    control<QComboBox>(dlg, "EngWordCombo2")->setCurrentIndex(2);
    control<QComboBox>(dlg, "EngWordCombo3")->setCurrentIndex(2);  // equal letters pass
    control<QCheckBox>(dlg, "EngWordCheck2")->setChecked(false);
    control<QComboBox>(dlg, "EngArtCombo")->setCurrentIndex(1);
    // Two steps up from the default lesson 1 give 3.
    control<UpDown>(dlg, "UpDown2")->stepBy(2);
    control<QCheckBox>(dlg, "wubiCheck1")->setChecked(false);
    control<QComboBox>(dlg, "wubiartCombo")->setCurrentIndex(2);  // only the type: the lesson stays
    control<QRadioButton>(dlg, "InTestOption2")->setChecked(true);
    control<QCheckBox>(dlg, "InTestCheck1")->setChecked(false);
    control<QRadioButton>(dlg, "GameAppOp1")->setChecked(true);
    control<QSlider>(dlg, "GameAppSl1")->setValue(80);
    // One step up from 5 characters gives the 6 expected below, and the next line takes the time
    // from 6 down to 5.
    control<UpDown>(dlg, "UpDown3")->stepBy(1);
    control<UpDown>(dlg, "UpDown7")->stepBy(-1);
    WriteLog log;
    QVERIFY(dlg.store());
    // The storing order is not the order of the tabs: EngChar belongs to the sixth tab but is
    // stored first. EngArt/CurWord appears twice because the type and the lesson both changed and
    // each resets the place. WuBiArt changed only its type, so it resets once and writes no
    // lesson. GameMou/Style is there although nobody touched it.
    QCOMPARE(log.lines, QStringList({
        "EngChar/Lesson=1.txt", "EngChar/CursorTip=0",
        "EngWord/Lesson=4.txt", "EngWord/CurWord=1", "EngWord/WordNums=0",
        "EngWord/StartChar=C", "EngWord/EndChar=C", "EngWord/Speech=0",
        "EngArt/CurWord=1", "EngArt/LessonType=1", "EngArt/CurWord=1", "EngArt/Lesson=3",
        "WuBi/ContinueLast=0",
        "WuBiArt/CurWord=1", "WuBiArt/LessonType=2",
        "InTest/Style=1", "InTest/CursorTip=0",
        "GameApp/Style=0", "GameApp/Speed=80", "GameApp/CharNums=6",
        "GameMou/Style=1", "GameMou/OverTime=5",
    }));
    // The record and the file agree.
    const SettingsRecord stored = Settings;
    LoadSettings();
    QCOMPARE(Settings.EngWord.Lesson, stored.EngWord.Lesson);
    QCOMPARE(Settings.Intest.Style, qint16(1));
    QCOMPARE(Settings.Intest.CursorTip, QString("0"));
    QCOMPARE(Settings.WuBiArt.Lesson, QString("1"));
    // The stored choice also decides which window a command opens: Style 1 leads to frmIntest1,
    // and lesson 1.txt to frmEngChar1.
    QCOMPARE(TargetForCommand("mnuTest_1").form, QString("frmIntest1"));
    QCOMPARE(TargetForCommand("mnuEn_1").form, QString("frmEngChar1"));
}

void SettingsDialogsTest::letterCheckStopsAfterWordLibrary() {
    TestProgramFolder folder(false);
    frmConfig dlg;
    dlg.show();
    // Leaves the first tab, so that the jump back to it after the error can be seen.
    dlg.SSTab1->setCurrentIndex(3);
    control<QComboBox>(dlg, "EngWordCombo1")->setCurrentIndex(4);
    control<QComboBox>(dlg, "EngWordCombo2")->setCurrentText("C");
    control<QComboBox>(dlg, "EngWordCombo3")->setCurrentText("B");
    // This change and the next sit on pages stored after the word page. Neither may reach the
    // record or the file once the letters C and B have been refused.
    control<QCheckBox>(dlg, "EngArtCheck1")->setChecked(false);
    control<QRadioButton>(dlg, "GameAppOp1")->setChecked(true);
    MessageRecorder messages;
    WriteLog log;
    QTest::mouseClick(dlg.Command1, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList({"尾字母必须大于等于首字母"}));
    QCOMPARE(messages.entries[0].title, QString("错误提示"));
    QCOMPARE(messages.entries[0].icon, QMessageBox::NoIcon);
    QCOMPARE(messages.entries[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The letters are checked in the middle of storing. The EngChar page and the new word library
    // are already written by then and are not taken back; the letters and the later pages are not
    // written.
    QCOMPARE(log.lines, QStringList({"EngChar/Lesson=0.txt", "EngWord/Lesson=4.txt", "EngWord/CurWord=1",
                                     "EngWord/WordNums=0"}));
    QVERIFY(dlg.isVisible());
    // Still 0, the value before any decision, because the dialog stays open for a correction.
    QCOMPARE(dlg.result(), 0);
    QCOMPARE(dlg.SSTab1->currentIndex(), 0);
    // The focus goes to the first letter, on the page that has just been brought to the front.
    QCOMPARE(dlg.focusWidget(), static_cast<QWidget*>(control<QComboBox>(dlg, "EngWordCombo2")));
    QCOMPARE(Settings.EngArt.ContinueLast, qint16(1));
    QCOMPARE(Settings.EngWord.StartChar, QString("A"));
}

void SettingsDialogsTest::cancelEscAndCloseBoxStoreNothing() {
    TestProgramFolder folder(false);
    // Outside both blocks, so one log covers leaving by the cancel button and leaving by the close
    // box.
    WriteLog log;
    {
        frmConfig dlg;
        dlg.show();
        // Something has to be changed first. With an untouched dialog, an empty log would say
        // little about whether cancelling stores.
        control<QRadioButton>(dlg, "wubiOp98")->setChecked(true);
        control<QComboBox>(dlg, "EngWordCombo3")->setCurrentIndex(25);
        // QDialog on its own rejects on Escape. This dialog has to swallow both Escape and Return
        // and stay open.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QTest::keyClick(&dlg, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QTest::mouseClick(dlg.Command2, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
    {
        frmConfig dlg;
        dlg.show();
        control<QRadioButton>(dlg, "GameAppOp1")->setChecked(true);
        dlg.close();
        QVERIFY(!dlg.isVisible());
    }
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(Settings.WuBi.Wb86, qint16(1));
    // No settings file was created at all, which also rules out a write that went past the
    // watcher.
    QVERIFY(!QFile::exists(IniPath));
}

void SettingsDialogsTest::wubiVersionSwitchReloadsTables() {
    TestProgramFolder folder(false);
    // The reload reads real table files, so both versions have to be in the test folder before the
    // first load.
    folder.copyFromProgram("wb86.dat");
    folder.copyFromProgram("wb98.dat");
    QVERIFY(LoadWubiTables());
    QCOMPARE(LoadedWubiVersion(), 86);
    QCOMPARE(TargetForCommand("mnuCh_1").form, QString("frmWubi"));
    {
        frmConfig dlg;
        control<QRadioButton>(dlg, "wubiOp98")->setChecked(true);
        WriteLog log;
        QVERIFY(dlg.store());
        // Only one line is looked for, because the keys written at each confirm are in the log as
        // well.
        QVERIFY(log.lines.contains("WuBi/Wb86=0"));
    }
    // store() has already loaded the other tables; no restart and no further call is needed. The
    // menu command and the plain wubi command both lead to the window of the new version.
    QCOMPARE(LoadedWubiVersion(), 98);
    QCOMPARE(TargetForCommand("mnuCh_1").form, QString("frmWubi98"));
    QCOMPARE(TargetForCommand("wubi").form, QString("frmWubi98"));
    {
        frmConfig dlg;
        QVERIFY(control<QRadioButton>(dlg, "wubiOp98")->isChecked());
        control<QRadioButton>(dlg, "wubiOp86")->setChecked(true);
        WriteLog log;
        QVERIFY(dlg.store());
        // Switching back writes -1 and not 1. Both mean the 86 version when read, so code that
        // reads this value should test for zero and not compare with 1.
        QVERIFY(log.lines.contains("WuBi/Wb86=-1"));
    }
    QCOMPARE(LoadedWubiVersion(), 86);
    // Read again from the file, to show that -1 is what was saved and not just what the record in
    // memory holds.
    LoadSettings();
    QCOMPARE(Settings.WuBi.Wb86, qint16(-1));
}

void SettingsDialogsTest::spinPairsStayInRange() {
    TestProgramFolder folder(false);
    // 45 lies above the range of its pair, while 9 is exactly at the top of its own.
    folder.writeFile("zimbrel.ini", "[EngArt]\r\nLesson=45\r\n[GameApp]\r\nCharNums=9\r\n");
    LoadSettings();
    frmConfig dlg;
    QCOMPARE(control<QLineEdit>(dlg, "EngArtText")->text(), QString("45"));  // shown as stored
    // One press down leads from 45 to 29, not to 44: the first step brings a number from outside
    // back into the range.
    QTest::mouseClick(control<UpDown>(dlg, "UpDown2")->downButton(), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(dlg, "EngArtText")->text(), QString("29"));
    // At the upper end a press changes nothing; the number does not wrap round to the lowest.
    QTest::mouseClick(control<UpDown>(dlg, "UpDown3")->upButton(), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(dlg, "GameAppCharNums")->text(), QString("9"));
    // Ten steps down at once stop at 1, so a large step is cut at the limit instead of going to
    // zero or below.
    control<UpDown>(dlg, "UpDown5")->stepBy(-10);
    QCOMPARE(control<QLineEdit>(dlg, "GameMoucharnums")->text(), QString("1"));
    QTest::keyClicks(control<QLineEdit>(dlg, "GameAppTime"), "77");
    QCOMPARE(control<QLineEdit>(dlg, "GameAppTime")->text(), QString("1"));  // nothing can be typed
}

// Pages not registered are absent: the others keep their tabs' order and their storing order.
void SettingsDialogsTest::configWithSomePagesOnly() {
    TestProgramFolder folder(false);
    // A copy of the registered list. Taking two entries out of it leaves the registration
    // untouched for the other tests.
    QList<SettingsPageEntry> pages = RegisteredSettingsPages();
    pages.removeIf([](const SettingsPageEntry& e) { return e.caption == "英文单词" || e.caption == "吃苹果"; });
    frmConfig dlg(pages);
    QStringList tabs;
    for (int i = 0; i < dlg.SSTab1->count(); ++i)
        tabs << dlg.SSTab1->tabText(i);
    QCOMPARE(tabs, QStringList({"英文文章", "五笔打字", "中文文章", "速度测试", "键位练习", "打地鼠"}));
    QVERIFY(!dlg.findChild<QWidget*>("EngWordCombo2"));
    control<QCheckBox>(dlg, "EngCharCheck1")->setChecked(false);
    WriteLog log;
    QTest::mouseClick(dlg.Command1, Qt::LeftButton);
    // EngChar is still stored before InTest although its tab comes after it. GameApp/Style,
    // otherwise written at each confirm, is gone together with its page.
    QCOMPARE(log.lines, QStringList({"EngChar/Lesson=0.txt", "EngChar/ContinueLast=0", "InTest/Style=0",
                                     "GameMou/Style=1"}));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    frmConfig empty(QList<SettingsPageEntry>{});
    QCOMPARE(empty.SSTab1->count(), 0);
    // With no page there is nothing to refuse, so storing succeeds.
    QVERIFY(empty.store());
}

// ---- system settings panel ----------------------------------------------------------------

void SettingsDialogsTest::fontListsFromFontDatabase() {
    // The flag is not the only thing that decides: 宋体 has false and still belongs to the Chinese
    // list, while a font with a Latin name gets there through true. Names beginning with @ are
    // left out of both lists, whatever their flag. The order of the input is kept.
    const QList<InstalledFont> fonts = {
        {"Courier New", false}, {"宋体", false}, {"@宋体", false}, {"Noto Sans CJK SC", true},
        {"DejaVu Sans", false}, {"@Noto Sans CJK SC", true}, {"楷体", true},
    };
    const FontLists lists = SplitFontLists(fonts);
    QCOMPARE(lists.chinese, QStringList({"宋体", "Noto Sans CJK SC", "楷体"}));
    QCOMPARE(lists.english, QStringList({"Courier New", "DejaVu Sans"}));

    TestProgramFolder folder;
    folder.writeFile("zimbrel.ini", "[SysPara]\r\nFontC=楷体\r\nFontE=Arial\r\n");
    LoadSettings();
    // The answer holds only as long as this object lives, so it needs a name; a discarded
    // temporary would end it before the panel asks.
    const auto fontAnswers = ScopedAnswers(InstalledFontsAnswers(), [fonts] { return fonts; });
    {
        frmSysSet panel;
        QCOMPARE(panel.cboC->count(), 3);
        QCOMPARE(panel.cboC->currentText(), QString("楷体"));
        QCOMPARE(panel.CboE->currentIndex(), -1);  // Arial is not installed
        WriteLog log;
        panel.confirm();
        // Unlike the function settings, this panel writes an empty name when the stored font has
        // no entry. Confirming therefore replaces Arial with nothing.
        QCOMPARE(log.lines.mid(0, 2), QStringList({"SysPara/FontC=楷体", "SysPara/FontE="}));
    }
}

void SettingsDialogsTest::hotKeyFieldTakesOnlyHotKeys() {
    HotKeyField field;
    // The low byte is the key and the high byte the modifiers: 1 for Shift, 2 for Ctrl, 4 for Alt.
    // 833 is 3 * 256 + 65, so Ctrl+Shift and the letter A.
    field.setValue(833);
    QCOMPARE(field.text(), QString("Ctrl+Shift+A"));
    QTest::keyClick(&field, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(field.text(), QString("Ctrl+Alt+F5"));
    // 6 * 256 + 116: Ctrl and Alt together make 6, and 116 is F5.
    QCOMPARE(field.value(), 1652);
    // Home, a comma and Shift on its own are not accepted as hot keys. The field keeps the last
    // good value instead of clearing itself.
    QTest::keyClick(&field, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Comma);
    QTest::keyClick(&field, Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(field.value(), 1652);
    QCOMPARE(field.text(), QString("Ctrl+Alt+F5"));
    // Qt reports the character that Shift produces, not the digit on the key. The field has to
    // turn the exclamation mark back into 1, with code 49, before adding 256 for Shift.
    QTest::keyClick(&field, Qt::Key_Exclam, Qt::ShiftModifier);  // Shift+1 on a US keyboard
    QCOMPARE(field.text(), QString("Shift+1"));
    QCOMPARE(field.value(), 256 + 49);
}

void SettingsDialogsTest::sysSetConfirmWritesSevenKeysAndSetsHotKey() {
    TestProgramFolder folder;
    const auto fontAnswers = ScopedAnswers(InstalledFontsAnswers(), [] { return QList<InstalledFont>{{"宋体", true}, {"Courier New", false}}; });
    auto* grabber = new FakeGrabber(true);
    SetKeyGrabber(std::unique_ptr<KeyGrabber>(grabber));
    SoundRecorder recorder;
    const QVector<RecordingSoundPlayer::Call>& sounds = recorder.calls;
    {
        frmSysSet panel;
        QCOMPARE(panel.size(), QSize(371, 182));
        QVERIFY(panel.windowFlags() & Qt::FramelessWindowHint);
        // No value is stored yet, so these are the defaults: music off, key sounds on, F11 and F12
        // as the two keys.
        QVERIFY(!panel.ckMusic->isChecked() && panel.ckMusicKey->isChecked());
        QCOMPARE(panel.rtActive->text(), QString("F11"));
        QCOMPARE(panel.rtClose->text(), QString("F12"));
        QCOMPARE(panel.cboC->currentText(), QString("宋体"));
        panel.show();
        QTest::keyClick(panel.rtActive, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        panel.ckMusicKey->setChecked(false);
        WriteLog log;
        MessageRecorder messages;
        // The drawn buttons are areas of the panel and not widgets, so the mouse events go to the
        // panel. The pointer is moved there first, as a real mouse would be before it clicks.
        QTest::mouseMove(&panel, QPoint(300, 50));
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 50));
        // All seven values are written in this fixed order, changed or not. CloseKey=123 is the
        // untouched F12, and 833 is the combination just typed.
        QCOMPARE(log.lines, QStringList({"SysPara/FontC=宋体", "SysPara/FontE=Courier New", "SysPara/Music=0",
                                         "SysPara/MusicEffect=1", "SysPara/MusicKey=0", "SysPara/ActiveKey=833",
                                         "SysPara/CloseKey=123"}));
        QVERIFY(messages.entries.isEmpty());
        QVERIFY(!panel.isVisible());
    }
    // The panel is gone by now. The hot key belongs to a shared object and stays in force without
    // it.
    QCOMPARE(ActivationHotKey().hotKey(), 833);
    QVERIFY(ActivationHotKey().isGrabbed());
    QVERIFY(!sounds.isEmpty() && sounds.last().stop);  // music off: sound stops
    // The grabber and the services outlive this test, so they are put back for the next one.
    SetKeyGrabber(std::make_unique<FakeGrabber>(true));
    InstallQuietServices();
}

void SettingsDialogsTest::sysSetDefaultsThenCancelStoreNothing() {
    TestProgramFolder folder;
    // These values differ from the defaults, so pressing the default button has something to
    // change. 1073 is 4 * 256 + 49, which is Alt+1, and 0 means no key and shows as an empty
    // field.
    folder.writeFile("zimbrel.ini", "[SysPara]\r\nMusic=1\r\nMusicEffect=0\r\nActiveKey=1073\r\nCloseKey=0\r\n");
    LoadSettings();
    const auto fontAnswers = ScopedAnswers(InstalledFontsAnswers(), [] { return QList<InstalledFont>{{"宋体", true}, {"Courier New", false}, {"Arial", false}}; });
    WriteLog log;
    {
        frmSysSet panel;
        panel.show();
        QCOMPARE(panel.rtActive->text(), QString("Alt+1"));
        QCOMPARE(panel.rtClose->text(), QString());
        QVERIFY(panel.ckMusic->isChecked() && !panel.ckMusicEffect->isChecked());
        panel.CboE->setCurrentText("Arial");
        QTest::mouseMove(&panel, QPoint(300, 105));
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 105));  // 默认
        // The default button only fills the controls. It neither closes the panel nor writes
        // anything; that would take a confirm.
        QVERIFY(panel.isVisible());
        QVERIFY(!panel.ckMusic->isChecked() && panel.ckMusicEffect->isChecked() && panel.ckMusicKey->isChecked());
        QCOMPARE(panel.CboE->currentText(), QString("Courier New"));
        QCOMPARE(panel.rtActive->value(), 122);
        QCOMPARE(panel.rtClose->text(), QString("F12"));
        QTest::mouseMove(&panel, QPoint(300, 77));
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 77));  // 取消
        QVERIFY(!panel.isVisible());
    }
    QVERIFY(log.lines.isEmpty());
    // The field showed 122 after the defaults, but cancelling drops it and the record keeps the
    // loaded key.
    QCOMPARE(Settings.SysPara.ActiveKey, qint16(1073));
}

void SettingsDialogsTest::sysSetButtonsAreRegions() {
    TestProgramFolder folder;
    frmSysSet panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The first button begins at x = 272 and its edge does not belong to it, so 273 is the first
    // column inside.
    QTest::mouseMove(&panel, QPoint(273, 41));
    // Buttons are numbered from 1; 0 means that the pointer is over none of them.
    QCOMPARE(panel.hoverButton(), qint16(1));
    QCOMPARE(panel.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&panel, QPoint(272, 41));  // bounds are exclusive
    QCOMPARE(panel.hoverButton(), qint16(0));
    QCOMPARE(panel.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&panel, QPoint(351, 113));
    QCOMPARE(panel.hoverButton(), qint16(3));
    WriteLog log;
    // A point in the gap below the first button. A click there must neither confirm nor cancel.
    QTest::mouseMove(&panel, QPoint(300, 62));
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 62));  // between two buttons
    QVERIFY(panel.isVisible());
    QVERIFY(log.lines.isEmpty());
}

void SettingsDialogsTest::hotKeyTakenOrUnavailableIsTold() {
    TestProgramFolder folder;
    // Grabbing works here, but the key is held by another program.
    SetKeyGrabber(std::make_unique<FakeGrabber>(true, true));
    {
        frmSysSet panel;
        MessageRecorder messages;
        panel.confirm();
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY(messages.texts()[0].contains("F11"));
        QVERIFY(messages.texts()[0].contains("已被其他程序占用"));
    }
    QCOMPARE(Settings.SysPara.ActiveKey, qint16(122));  // stored all the same
    // The refusal concerns only the grab. The choice is kept in the record and in the file, and
    // the message names the key.
    QVERIFY(QFile::exists(IniPath));
    QVERIFY(!ActivationHotKey().isGrabbed());
    SetKeyGrabber(std::make_unique<FakeGrabber>(true));
    {
        frmSysSet panel;
        // The grabber would grant this key, so the refusal comes from the check for a modifier.
        // The value is stored even so, and the message tells the user about Ctrl.
        panel.rtActive->setValue('A');  // a plain letter would take "a" from every program
        MessageRecorder messages;
        panel.confirm();
        QCOMPARE(messages.entries.size(), 1);
        QVERIFY(messages.texts()[0].contains("Ctrl"));
        QVERIFY(!ActivationHotKey().isGrabbed());
        QCOMPARE(Settings.SysPara.ActiveKey, qint16('A'));
    }
    SetKeyGrabber(std::make_unique<FakeGrabber>(false));
    // Each round builds a new panel, so the note that the user has been told is kept outside the
    // panel. A test that ran earlier with an unavailable grabber would use up the single message.
    for (int i = 0; i < 2; ++i) {
        frmSysSet panel;
        // Set explicitly, because the block above left the plain letter A stored, and that would
        // bring up its own message.
        panel.rtActive->setValue(122);
        MessageRecorder messages;
        panel.confirm();
        QCOMPARE(messages.entries.size(), i == 0 ? 1 : 0);  // told once per run
        if (i == 0)
            QVERIFY(messages.texts()[0].contains("热键"));
    }
    SetKeyGrabber(std::make_unique<FakeGrabber>(true));
}

QTEST_MAIN(SettingsDialogsTest)
#include "tst_settingsdialogs.moc"
