// The speed tests' page of the function settings dialog, "速度测试": the layout of the
// internal comparison test and its cursor hint.
#pragma once

#include "shell/settingspage.h"

class QCheckBox;
class QRadioButton;

class SpeedTestSettingsPage : public SettingsPage {
public:
    SpeedTestSettingsPage();
    void fill(const SettingsRecord& s) override;
    // Stored under the section spelled InTest.
    bool store() override;

private:
    QRadioButton* InTestOption1;  // several lines, style 0
    QRadioButton* InTestOption2;  // one line over the other, style 1
    QCheckBox* InTestCheck1;
};
