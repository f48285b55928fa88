#include "shell/tabstrip.h"

#include <QKeyEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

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
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor rim = pal.color(QPalette::Mid);
    const QColor page = pal.color(QPalette::Window).lighter(106);
    const QRectF frame = QRectF(pageRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(rim);
    p.setBrush(page);
    p.drawRect(frame);
    // A tab: rounded at the top, open at the bottom where it meets the page.
    auto drawTab = [&](int i) {
        const bool current = i == m_current;
        QRectF r = QRectF(tabRect(i)).adjusted(0.5, 0.5, -0.5, current ? 1.5 : -0.5);
        if (!current)
            r.adjust(1, 2, -1, 0);
        QPainterPath path;
        const qreal rad = 4;
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + rad);
        path.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
        path.lineTo(r.right() - rad, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
        path.lineTo(r.bottomRight());
        if (current) {
            p.setPen(Qt::NoPen);
            p.setBrush(page);
            p.drawPath(path);
            p.setPen(rim);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);  // open path: no line along the bottom
        } else {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, pal.color(QPalette::Button).lighter(103));
            g.setColorAt(1, pal.color(QPalette::Button).darker(108));
            p.setPen(rim);
            p.setBrush(g);
            path.closeSubpath();
            p.drawPath(path);
        }
        QFont f = font();
        f.setBold(current);
        p.setFont(f);
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter, m_captions.at(i));
        if (current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r.toRect().adjusted(4, 3, -4, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    };
    // Back rows first, the current tab last, so that it lies over the page's edge.
    QList<int> order;
    for (int i = 0; i < count(); ++i)
        if (i != m_current)
            order << i;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return tabRect(a).y() < tabRect(b).y(); });
    for (int i : std::as_const(order))
        drawTab(i);
    if (m_current >= 0)
        drawTab(m_current);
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
