// The system settings panel: fonts, sound switches and hot keys, on a borderless picture
// ("xtsz") with three drawn buttons, "确定", "取消" and "默认".
#pragma once

#include <QDialog>
#include <QLineEdit>

class DrawnButton;
class QCheckBox;
class QComboBox;

// A field that shows a key combination and keeps its value, flags × 256 + virtual-key code.
// A key that cannot be a hot key leaves it as it was; nothing can be typed into it.
class HotKeyField : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyField(QWidget* parent = nullptr);
    int value() const { return m_value; }
    // Shows a stored combination (its low byte the key, its high byte the flags).
    void setValue(int value);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_value = 0;
};

class frmSysSet : public QDialog {
    Q_OBJECT
public:
    explicit frmSysSet(QWidget* parent = nullptr);

    QComboBox* cboC;
    QComboBox* CboE;
    HotKeyField* rtActive;
    HotKeyField* rtClose;
    QCheckBox* ckMusic;
    QCheckBox* ckMusicEffect;
    QCheckBox* ckMusicKey;
    DrawnButton* buttons[3];  // 确定, 取消, 默认

    // The drawn button under the mouse: 1 确定, 2 取消, 3 默认, 0 none.
    qint16 hoverButton() const;

    void confirm();
    void restoreDefaults();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Sets the activation hot key and tells the user when it cannot work: a key held by another
// program each time, a session without global keys once per run.
void ApplyActivationHotKey(int value, QWidget* parent);
