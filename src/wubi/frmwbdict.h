// The Wubi dictionary "五笔字典": the code and radical split of one character in the 86 or
// the 98 version. A free-standing tool window; the tables are switched to the version asked
// for only for the moment of the lookup.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class PictureBox;

class frmWbDict : public QDialog {
    Q_OBJECT
public:
    explicit frmWbDict(QWidget* parent = nullptr);

    // The version asked for by the last button: 86, 98, or 0 before the first lookup.
    int askedVersion() const { return m_version; }
    // What a click on "86编码" (86) or "98编码" (98) does.
    void lookUp(int version);

private:
    void ShowCode();

    QLabel* Label1 = nullptr;
    QLineEdit* txtHz = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* txtCode = nullptr;
    QLabel* Label2 = nullptr;
    PictureBox* picZg = nullptr;
    PictureBox* pic86 = nullptr;
    PictureBox* pic98 = nullptr;
    int m_version = 0;
};
