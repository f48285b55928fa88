/*
 * Steps a whole number that is held only as the text of a read-only line edit. Each arrow click
 * reads the field, clamps the number, adds the step and writes it back, so text set by the program
 * counts at the next step.
 */
#include "shell/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/inifile.h"

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_min(minimum), m_max(maximum) {
    buddy->setReadOnly(true);
    buddy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto makeArrow = [this, column](Qt::ArrowType type, int step) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        connect(b, &QToolButton::clicked, this, [this, step] { stepBy(step); });
        column->addWidget(b);
        return b;
    };
    m_up = makeArrow(Qt::UpArrow, 1);
    m_down = makeArrow(Qt::DownArrow, -1);
    setFixedSize(16, 22);
}

void UpDown::stepBy(int steps) {
    // With a range of 0 to 100, a field showing 120 becomes 100 first, and a step of -1 then gives
    // 99.
    const qint64 now = std::clamp<qint64>(IniFile::parseLeadingInt(m_buddy->text().trimmed()), m_min, m_max);
    const qint64 next = std::clamp<qint64>(now + steps, m_min, m_max);
    m_buddy->setText(QString::number(next));
}
