// The games' pages of the function settings dialog, "吃苹果" and "打地鼠": what falls or pops
// up, how fast, how many characters at once and for how long.
#pragma once

#include "shell/settingspage.h"

class QLineEdit;
class QRadioButton;
class QSlider;

class GameSettingsPage : public SettingsPage {
protected:
    // The controls' object names, in the order of the page: the two option buttons, the
    // slider, the character count and its arrows, the game time and its arrows, and for a
    // game whose characters go away, the time they stay and its arrows.
    struct Names {
        const char* letters;
        const char* characters;
        const char* speed;
        const char* charNums;
        const char* charNumsArrows;
        const char* gameTime;
        const char* gameTimeArrows;
        const char* overTime = nullptr;
        const char* overTimeArrows = nullptr;
    };
    explicit GameSettingsPage(const Names& names);

    void fillGame(qint16 style, qint16 speedValue, qint16 charNumsValue, qint16 gameTimeValue);
    // The style every time; speed, character count and game time when changed.
    void storeGame(qint16& style, qint16& speedKey, qint16& charNumsKey, qint16& gameTimeKey);

    QRadioButton* letters;      // English letters, style 0
    QRadioButton* characters;   // Chinese characters, style 1
    QSlider* speed;
    QLineEdit* charNums;
    QLineEdit* gameTime;
    QLineEdit* overTime = nullptr;
};

class AppleGameSettingsPage : public GameSettingsPage {
public:
    AppleGameSettingsPage();
    void fill(const SettingsRecord& s) override;
    bool store() override;
};

class MoleGameSettingsPage : public GameSettingsPage {
public:
    MoleGameSettingsPage();
    void fill(const SettingsRecord& s) override;
    bool store() override;
};
