#include "shell/tabstrip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

TabStrip::TabStrip(int tabsPerRow, QWidget* parent)
    : QWidget(parent), m_perRow(qMax(1, tabsPerRow)), m_pages(new QStackedWidget(this)) {
    setFocusPolicy(Qt::TabFocus);
}

int TabStrip::addTab(QWidget* page, const QString& caption) {
    m_captions << caption;
    const int index = m_pages->addWidget(page);
    if (m_current < 0)
        setCurrentIndex(0);
    resizeEvent(nullptr);
    update();
    return index;
}

QWidget* TabStrip::widget(int index) const { return m_pages->widget(index); }

void TabStrip::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    m_pages->setCurrentIndex(index);
    update();
    emit currentChanged(index);
}

int TabStrip::rows() const { return (count() + m_perRow - 1) / m_perRow; }

int TabStrip::tabHeight() const { return fontMetrics().height() + 8; }

// The row holding the current tab is drawn next to the page, as on a card index.
QRect TabStrip::tabRect(int index) const {
    if (index < 0 || index >= count())
        return QRect();
    const int r = rows();
    const int row = index / m_perRow;
    const int currentRow = m_current >= 0 ? m_current / m_perRow : r - 1;
    // The current tab's row moves to the bottom; the rows above keep their order.
    int line = row == currentRow ? r - 1 : (row < currentRow ? row : row - 1);
    const int inRow = qMin(m_perRow, count() - row * m_perRow);
    const int w = width() / inRow;
    const int col = index % m_perRow;
    const int x = col * w;
    const int right = col == inRow - 1 ? width() : x + w;
    return QRect(x, line * (tabHeight() - 2), right - x, tabHeight());
}

QRect TabStrip::pageRect() const {
    const int top = rows() * (tabHeight() - 2) + 2;
    return QRect(0, top, width(), height() - top);
}

void TabStrip::resizeEvent(QResizeEvent*) {
    m_pages->setGeometry(pageRect().adjusted(4, 4, -4, -4));
}

void TabStrip::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = pageRect();
    frame.shape = QTabBar::RoundedNorth;
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    // Back rows first, then the current tab's row, the current tab last.
    QList<int> order;
    for (int line = 0; line < rows(); ++line)
        for (int i = 0; i < count(); ++i)
            if (i != m_current && tabRect(i).y() == line * (tabHeight() - 2))
                order << i;
    if (m_current >= 0)
        order << m_current;
    for (int i : std::as_const(order)) {
        QStyleOptionTab tab;
        tab.initFrom(this);
        tab.rect = tabRect(i);
        tab.text = m_captions.at(i);
        tab.shape = QTabBar::RoundedNorth;
        tab.position = QStyleOptionTab::Middle;
        tab.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (i == m_current) {
            tab.state |= QStyle::State_Selected;
            if (hasFocus())
                tab.state |= QStyle::State_HasFocus;
        }
        p.drawControl(QStyle::CE_TabBarTab, tab);
    }
}

void TabStrip::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // The current row lies over the others where they overlap: test it first.
    const QPoint at = e->position().toPoint();
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count(); ++i) {
            const bool inCurrentRow = m_current >= 0 && i / m_perRow == m_current / m_perRow;
            if (inCurrentRow == (pass == 0) && tabRect(i).contains(at)) {
                setCurrentIndex(i);
                return;
            }
        }
}

void TabStrip::keyPressEvent(QKeyEvent* e) {
    if (count() && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        setCurrentIndex((m_current + (e->key() == Qt::Key_Right ? 1 : count() - 1)) % count());
        return;
    }
    QWidget::keyPressEvent(e);
}
