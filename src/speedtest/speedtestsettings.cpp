#include "speedtest/speedtestsettings.h"

#include <QCheckBox>
#include <QRadioButton>

#include "core/settings.h"
#include "shell/settingscontrols.h"

SpeedTestSettingsPage::SpeedTestSettingsPage() {
    InTestOption1 = MakeOption(nullptr, "InTestOption1", "多行对照式");
    InTestOption2 = MakeOption(nullptr, "InTestOption2", "上下对照式");
    InTestCheck1 = MakeCheckBox(nullptr, "InTestCheck1", "光标提示");
    LayOutOptionPage(this, "显示方式", InTestOption1, InTestOption2, {InTestCheck1});
}

void SpeedTestSettingsPage::fill(const SettingsRecord& s) {
    (s.Intest.Style != 0 ? InTestOption2 : InTestOption1)->setChecked(true);
    InTestCheck1->setChecked(SettingNumber(s.Intest.CursorTip) != 0);
}

bool SpeedTestSettingsPage::store() {
    SettingsRecord& s = Settings;
    StoreSetting(s.Intest.Style, InTestOption1->isChecked() ? 0 : 1, "InTest");
    if (CheckBoxValue(InTestCheck1) != SettingNumber(s.Intest.CursorTip))
        StoreSetting(s.Intest.CursorTip, QString::number(CheckBoxValue(InTestCheck1)), "InTest");
    return true;
}
