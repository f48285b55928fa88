/*
 * Builds the settings page that both games share and carries values between its controls and the
 * settings. The base class makes the controls from a set of names and handles the four values
 * common to both games; each derived page supplies its names and picks its own part of the record.
 * fill() reads the record it is given, while store() writes straight into the global Settings.
 */
#include "games/gamesettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/settings.h"
#include "shell/settingscontrols.h"

GameSettingsPage::GameSettingsPage(const Names& names) {
    auto* group = new QGroupBox(QStringLiteral("练习类型"), this);
    auto* gv = new QVBoxLayout(group);
    gv->setContentsMargins(10, 4, 10, 6);
    letters = MakeOption(group, names.letters, "英文字母");
    characters = MakeOption(group, names.characters, "中文单字");
    gv->addWidget(letters);
    gv->addWidget(characters);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(12, 0, 0, 0);
    grid->setVerticalSpacing(3);
    speed = Named(new QSlider(Qt::Horizontal, this), names.speed);
    // These are the speeds that the game windows turn into a tick interval;
    // AppleGame::moveInterval() expects 1 to 100.
    speed->setRange(1, 100);
    speed->setSingleStep(1);
    speed->setPageStep(5);
    speed->setTickPosition(QSlider::NoTicks);
    grid->addWidget(MakeLabel(this, "游戏速度"), 0, 0);
    grid->addWidget(speed, 0, 1);
    // A caption and a spin pair in a row of the grid; the field it returns.
    auto spinRow = [&](int row, const char* caption, const char* fieldName, const char* arrowsName, int maximum,
                       const char* unit) {
        grid->addWidget(MakeLabel(this, caption), row, 0);
        const SpinPair pair = MakeSpinPair(this, fieldName, arrowsName, 1, maximum, unit);
        grid->addWidget(pair.row, row, 1);
        return pair.field;
    };
    charNums = spinRow(1, "字符个数", names.charNums, names.charNumsArrows, 9, nullptr);
    gameTime = spinRow(2, "游戏时间", names.gameTime, names.gameTimeArrows, 99, nullptr);
    // The row exists only when a name is given. The apple page gives none, so only the mole page
    // may touch overTime.
    if (names.overTime)
        overTime = spinRow(3, "消失时间", names.overTime, names.overTimeArrows, 30, "秒");
    // An empty stretching row below the others takes the spare height and keeps them together at
    // the top.
    grid->setRowStretch(4, 1);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 4, 6, 4);
    h->addWidget(group, 0, Qt::AlignTop);
    h->addLayout(grid, 1);
}

// Any style but 0 picks characters. QSlider clamps the speed to its range, so a stored 0 shows as
// 1, while the two text fields are given the number as it is.
void GameSettingsPage::fillGame(qint16 style, qint16 speedValue, qint16 charNumsValue, qint16 gameTimeValue) {
    (style != 0 ? characters : letters)->setChecked(true);
    speed->setValue(speedValue);
    gameTime->setText(QString::number(gameTimeValue));
    charNums->setText(QString::number(charNumsValue));
}

// The parameters are references to the settings fields, so values are written in place. The style
// comes back only as 0 or 1: a stored 2 checks characters and is passed on as 1.
void GameSettingsPage::storeGame(qint16& style, qint16& speedKey, qint16& charNumsKey, qint16& gameTimeKey) {
    StoreSetting(style, letters->isChecked() ? 0 : 1);
    StoreSettingIfChanged(speedKey, speed->value());
    StoreSettingIfChanged(charNumsKey, SettingNumber(charNums->text()));
    StoreSettingIfChanged(gameTimeKey, SettingNumber(gameTime->text()));
}

AppleGameSettingsPage::AppleGameSettingsPage()
    : GameSettingsPage({.letters = "GameAppOp1", .characters = "GameAppOp2", .speed = "GameAppSl1",
                        .charNums = "GameAppCharNums", .charNumsArrows = "UpDown3", .gameTime = "GameAppTime",
                        .gameTimeArrows = "UpDown4"}) {}

void AppleGameSettingsPage::fill(const SettingsRecord& s) {
    fillGame(s.GameApp.Style, s.GameApp.Speed, s.GameApp.CharNums, s.GameApp.GameTime);
}

bool AppleGameSettingsPage::store() {
    SettingsRecord& s = Settings;
    storeGame(s.GameApp.Style, s.GameApp.Speed, s.GameApp.CharNums, s.GameApp.GameTime);
    return true;
}

MoleGameSettingsPage::MoleGameSettingsPage()
    : GameSettingsPage({.letters = "GameMouOp1", .characters = "GameMouOp2", .speed = "GameMouSl1",
                        .charNums = "GameMoucharnums", .charNumsArrows = "UpDown5", .gameTime = "GameMouTime",
                        .gameTimeArrows = "UpDown6", .overTime = "GameMouOver", .overTimeArrows = "UpDown7"}) {}

void MoleGameSettingsPage::fill(const SettingsRecord& s) {
    fillGame(s.GameMou.Style, s.GameMou.Speed, s.GameMou.CharNums, s.GameMou.GameTime);
    overTime->setText(QString::number(s.GameMou.OverTime));
}

bool MoleGameSettingsPage::store() {
    SettingsRecord& s = Settings;
    storeGame(s.GameMou.Style, s.GameMou.Speed, s.GameMou.CharNums, s.GameMou.GameTime);
    StoreSettingIfChanged(s.GameMou.OverTime, SettingNumber(overTime->text()));
    return true;
}
