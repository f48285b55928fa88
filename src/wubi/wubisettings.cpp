/*
 * Shows the Wubi settings as two option buttons and two check boxes. The controls are filled from
 * a settings record, and storing writes back to the global Settings only what differs.
 */
#include "wubi/wubisettings.h"

#include <QCheckBox>
#include <QRadioButton>

#include "core/settings.h"
#include "shell/settingscontrols.h"
#include "shell/wubiview.h"

WubiSettingsPage::WubiSettingsPage() {
    wubiOp86 = MakeOption(nullptr, "wubiOp86", "五笔86版");
    wubiOp98 = MakeOption(nullptr, "wubiOp98", "五笔98版");
    wubiCheck1 = MakeCheckBox(nullptr, "wubiCheck1", "继续上次练习");
    wubiCheck2 = MakeCheckBox(nullptr, "wubiCheck2", "提示五笔编码及字根拆分");
    LayOutOptionPage(this, "输入方式", wubiOp86, wubiOp98, {wubiCheck1, wubiCheck2});
}

void WubiSettingsPage::fill(const SettingsRecord& s) {
    wubiCheck1->setChecked(s.WuBi.ContinueLast != 0);
    wubiCheck2->setChecked(s.WuBi.CodeTip != 0);
    (s.WuBi.Wb86 != 0 ? wubiOp86 : wubiOp98)->setChecked(true);
}

bool WubiSettingsPage::store() {
    SettingsRecord& s = Settings;
    StoreFlagIfChanged(s.WuBi.ContinueLast, wubiCheck1);
    StoreFlagIfChanged(s.WuBi.CodeTip, wubiCheck2);
    // Compared as truth values, so any nonzero Wb86 counts as 86 and is not rewritten. The setting
    // is stored before loading because LoadWubiTables picks its file by it.
    if ((s.WuBi.Wb86 != 0) != wubiOp86->isChecked()) {
        StoreSetting(s.WuBi.Wb86, wubiOp86->isChecked() ? -1 : 0);
        LoadWubiTablesOrTell(window());
    }
    return true;
}
