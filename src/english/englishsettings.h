// The English drills' pages of the function settings dialog: "英文单词" (word drills) and
// "键位练习" (key drills).
#pragma once

#include "shell/settingspage.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class WordDrillSettingsPage : public SettingsPage {
public:
    WordDrillSettingsPage();
    void fill(const SettingsRecord& s) override;
    // The start letter must not sort after the end letter.
    SettingsProblem check() const override;
    // A new library is stored, and starts from its beginning, before the letter check.
    bool store() override;

private:
    QComboBox* EngWordCombo1;  // library
    QComboBox* EngWordCombo2;  // start letter
    QComboBox* EngWordCombo3;  // end letter
    QCheckBox* EngWordCheck1;
    QCheckBox* EngWordCheck2;
    QCheckBox* EngWordCheck3;
};

class KeyDrillSettingsPage : public SettingsPage {
public:
    KeyDrillSettingsPage();
    void fill(const SettingsRecord& s) override;
    bool store() override;

private:
    QRadioButton* EngCharOption1;  // main keyboard, lesson "0.txt"
    QRadioButton* EngCharOption2;  // numeric keypad, lesson "1.txt"
    QCheckBox* EngCharCheck1;
    QCheckBox* EngCharCheck2;
};
