// A spin pair: a pair of arrows beside a read-only text field that step the whole number
// shown in the field by 1 within a range. The user cannot type into the field; the program
// may set any text into it.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    QLineEdit* buddy() const { return m_buddy; }
    // Steps the number in the field (a number outside the range first moves into it).
    void stepBy(int steps);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

private:
    QLineEdit* m_buddy;
    int m_min, m_max;
    QToolButton* m_up;
    QToolButton* m_down;
};
