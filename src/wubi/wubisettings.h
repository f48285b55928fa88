// The Wubi drills' page of the function settings dialog, "五笔打字": the code version and the
// drills' switches.
#pragma once

#include "shell/settingspage.h"

class QCheckBox;
class QRadioButton;

class WubiSettingsPage : public SettingsPage {
public:
    WubiSettingsPage();
    void fill(const SettingsRecord& s) override;
    // A new code version loads its tables at once.
    bool store() override;

private:
    QRadioButton* wubiOp86;
    QRadioButton* wubiOp98;
    QCheckBox* wubiCheck1;
    QCheckBox* wubiCheck2;
};
