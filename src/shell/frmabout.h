// The about window: it grows from the middle of the screen when it opens and shrinks
// back before it closes.
#pragma once

#include <QDialog>

class QPushButton;
class QTimer;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    // Geometry in twips, as the animation steps are defined.
    int widthTwips() const { return m_widthTwips; }
    int leftTwips() const { return m_leftTwips; }
    bool opening() const;
    bool closingAnimation() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void openStep();
    void closeStep();
    void applyGeometry();

    QTimer* Timer2;
    QTimer* Timer3;
    QPushButton* Command1;
    int m_widthTwips = 0;
    int m_leftTwips = 0;
    int m_topPixels = 0;
    bool m_closingAllowed = false;
};
