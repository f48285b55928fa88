// The function settings dialog "功能设置": the options of every practice window, on eight
// tabs. It fills its controls from Settings when it opens; "确定" stores what changed (and the
// keys stored every time) in a fixed order; "取消" and the close box store nothing.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class TabStrip;
class UpDown;

class frmConfig : public QDialog {
    Q_OBJECT
public:
    explicit frmConfig(QWidget* parent = nullptr);

    // Stores the controls' values; false when the letter check stopped it (what was stored
    // before the check stays stored).
    bool store();

    TabStrip* SSTab1;
    QPushButton* Command1;  // 确定
    QPushButton* Command2;  // 取消

    // 英文单词
    QComboBox* EngWordCombo1;
    QComboBox* EngWordCombo2;
    QComboBox* EngWordCombo3;
    QCheckBox* EngWordCheck1;
    QCheckBox* EngWordCheck2;
    QCheckBox* EngWordCheck3;
    // 英文文章
    QComboBox* EngArtCombo;
    QLineEdit* EngArtText;
    UpDown* UpDown2;
    QCheckBox* EngArtCheck1;
    QCheckBox* EngArtCheck3;
    // 五笔打字
    QRadioButton* wubiOp86;
    QRadioButton* wubiOp98;
    QCheckBox* wubiCheck1;
    QCheckBox* wubiCheck2;
    // 中文文章
    QComboBox* wubiartCombo;
    QLineEdit* wubiartText;
    UpDown* UpDown1;
    QCheckBox* wubiartCheck1;
    QCheckBox* wubiartCheck2;
    QCheckBox* wubiartCheck3;
    // 速度测试
    QRadioButton* InTestOption1;
    QRadioButton* InTestOption2;
    QCheckBox* InTestCheck1;
    // 键位练习
    QRadioButton* EngCharOption1;
    QRadioButton* EngCharOption2;
    QCheckBox* EngCharCheck1;
    QCheckBox* EngCharCheck2;
    // 吃苹果
    QRadioButton* GameAppOp1;
    QRadioButton* GameAppOp2;
    QSlider* GameAppSl1;
    QLineEdit* GameAppCharNums;
    UpDown* UpDown3;
    QLineEdit* GameAppTime;
    UpDown* UpDown4;
    // 打地鼠
    QRadioButton* GameMouOp1;
    QRadioButton* GameMouOp2;
    QSlider* GameMouSl1;
    QLineEdit* GameMoucharnums;
    UpDown* UpDown5;
    QLineEdit* GameMouTime;
    UpDown* UpDown6;
    QLineEdit* GameMouOver;
    UpDown* UpDown7;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void fill();
};
