/*
 * Two settings pages that show a settings record in their controls and write the choices back to
 * the global Settings. fill() loads the controls from the record it is given, and store() reads
 * them back, so the controls hold pending choices until then. The word page can refuse a letter
 * range through check(); the key page has nothing to refuse.
 */
#include "english/englishsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings.h"
#include "shell/settingscontrols.h"

WordDrillSettingsPage::WordDrillSettingsPage() {
    auto* group = new QGroupBox(QStringLiteral("词库设置"), this);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 6);
    // The order matters: store() makes the lesson's file name from the position in this list, so
    // the fourth entry is "3.txt". Moving an entry would make saved settings point to another
    // library.
    EngWordCombo1 = MakeDropDownList(group, "EngWordCombo1",
                                     Utf8Texts({"新版小学英语", "新版初中英语", "新版高中英语", "大学1~4级英语",
                                                "大学5~6级英语", "GRE词汇进阶", "新编GMAT词汇",
                                                "托福600分词汇"}));
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QChar(c));
    EngWordCombo2 = MakeDropDownList(group, "EngWordCombo2", letters);
    EngWordCombo3 = MakeDropDownList(group, "EngWordCombo3", letters);
    grid->addWidget(MakeLabel(group, "词库:"), 0, 0);
    grid->addWidget(EngWordCombo1, 0, 1, 1, 4);
    grid->addWidget(MakeLabel(group, "范围:"), 1, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(MakeLabel(group, "从"));
    range->addWidget(EngWordCombo2);
    range->addSpacing(8);
    range->addWidget(MakeLabel(group, "到"));
    range->addWidget(EngWordCombo3);
    range->addStretch(1);
    grid->addLayout(range, 1, 1, 1, 4);
    // The last column takes the spare width, so the label column stays narrow.
    grid->setColumnStretch(4, 1);
    EngWordCheck1 = MakeCheckBox(this, "EngWordCheck1", "继续上次练习");
    EngWordCheck2 = MakeCheckBox(this, "EngWordCheck2", "即时发音");
    EngWordCheck3 = MakeCheckBox(this, "EngWordCheck3", "光标提示");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->addWidget(group);
    auto* checks = new QHBoxLayout;
    checks->addWidget(EngWordCheck1);
    checks->addWidget(EngWordCheck2);
    checks->addWidget(EngWordCheck3);
    v->addLayout(checks);
    v->addStretch(1);
}

void WordDrillSettingsPage::fill(const SettingsRecord& s) {
    // One character is enough for the library number, as the eight entries have positions 0 to 7.
    SelectListPosition(EngWordCombo1, SettingNumber(s.EngWord.Lesson.left(1)));
    // A letter that is not in the list gives -1, which leaves nothing selected; store() then keeps
    // the saved letter.
    EngWordCombo2->setCurrentIndex(EngWordCombo2->findText(s.EngWord.StartChar));
    EngWordCombo3->setCurrentIndex(EngWordCombo3->findText(s.EngWord.EndChar));
    EngWordCheck1->setChecked(s.EngWord.ContinueLast != 0);
    EngWordCheck2->setChecked(s.EngWord.Speech != 0);
    EngWordCheck3->setChecked(s.EngWord.CursorTip != 0);
}

// Equal letters pass, so a range may be a single letter such as C to C. A problem carries its
// message together with the list box it concerns.
SettingsProblem WordDrillSettingsPage::check() const {
    if (EngWordCombo2->currentText().left(1) > EngWordCombo3->currentText().left(1))
        return {QStringLiteral("尾字母必须大于等于首字母"), EngWordCombo2};
    return {};
}

bool WordDrillSettingsPage::store() {
    SettingsRecord& s = Settings;
    const int library = EngWordCombo1->currentIndex();
    // Progress belongs to one library, so choosing another sets CurWord back to 1 and WordNums to
    // 0. Storing the page with the same library leaves both as they are, and so does an empty
    // selection, whose index is -1.
    if (library >= 0 && library != SettingNumber(s.EngWord.Lesson)) {
        StoreSetting(s.EngWord.Lesson, QString::number(library) + QStringLiteral(".txt"));
        StoreSetting(s.EngWord.CurWord, 1);
        StoreSetting(s.EngWord.WordNums, 0);
    }
    // The letters and the flags below are stored only when the range is accepted; false tells the
    // caller that it was not.
    if (check())
        return false;
    if (EngWordCombo2->currentIndex() >= 0)
        StoreSettingIfChanged(s.EngWord.StartChar, EngWordCombo2->currentText());
    if (EngWordCombo3->currentIndex() >= 0)
        StoreSettingIfChanged(s.EngWord.EndChar, EngWordCombo3->currentText());
    StoreFlagIfChanged(s.EngWord.ContinueLast, EngWordCheck1);
    StoreFlagIfChanged(s.EngWord.Speech, EngWordCheck2);
    StoreFlagIfChanged(s.EngWord.CursorTip, EngWordCheck3);
    return true;
}

KeyDrillSettingsPage::KeyDrillSettingsPage() {
    EngCharOption1 = MakeOption(nullptr, "EngCharOption1", "常规键盘");
    EngCharOption2 = MakeOption(nullptr, "EngCharOption2", "数字小键盘");
    EngCharCheck1 = MakeCheckBox(nullptr, "EngCharCheck1", "继续上次练习");
    EngCharCheck2 = MakeCheckBox(nullptr, "EngCharCheck2", "光标提示");
    // The four controls are made without a parent and handed over here together with the page that
    // is to show them.
    LayOutOptionPage(this, "键盘类型", EngCharOption1, EngCharOption2, {EngCharCheck1, EngCharCheck2});
}

// Any lesson other than "0.txt" selects the second option, so the next store() writes it as
// "1.txt".
void KeyDrillSettingsPage::fill(const SettingsRecord& s) {
    (s.EngChar.Lesson == u"0.txt" ? EngCharOption1 : EngCharOption2)->setChecked(true);
    EngCharCheck1->setChecked(s.EngChar.ContinueLast != 0);
    EngCharCheck2->setChecked(s.EngChar.CursorTip != 0);
}

bool KeyDrillSettingsPage::store() {
    SettingsRecord& s = Settings;
    // The two options stand for exactly two lesson files, and unlike a change of library on the
    // word page, a change here resets no other setting.
    StoreSetting(s.EngChar.Lesson, EngCharOption1->isChecked() ? QStringLiteral("0.txt") : QStringLiteral("1.txt"));
    StoreFlagIfChanged(s.EngChar.ContinueLast, EngCharCheck1);
    StoreFlagIfChanged(s.EngChar.CursorTip, EngCharCheck2);
    return true;
}
