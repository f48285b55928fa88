/*
 * Turns a rectangle of a window into a button by filtering the window's events. Mouse moves and
 * leaves end in setLit(), the one place where the lit state changes, which shows or hides the
 * picture, updates the pointer and emits litChanged(). A left press inside the region emits
 * clicked(). The lit picture's box is made on demand, by setLitPicture() or makeLitPicture().
 */
#include "shell/drawnbutton.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

#include "core/picturebox.h"
#include "shell/spots.h"

DrawnButton::DrawnButton(QWidget* window, const QRect& region)
    : QObject(window), m_window(window), m_region(region) {
    // Without tracking, moves would arrive only while a mouse button is held down.
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

void DrawnButton::setRegion(const QRect& region) {
    m_region = region;
    if (m_lit && m_lit->property("atRegion").toBool())
        m_lit->move(region.topLeft());
}

void DrawnButton::setLitPicture(const QPixmap& picture, QPoint at) {
    if (picture.isNull()) {
        delete m_lit;
        m_lit = nullptr;
        return;
    }
    if (!m_lit) {
        m_lit = new PictureBox(m_window);
        watchLitPicture();
    }
    const bool atRegion = at == QPoint(-1, -1);
    // Remembered on the box so that setRegion() moves only a picture that follows the region, not
    // one placed at its own point.
    m_lit->setProperty("atRegion", atRegion);
    m_lit->setPicture(picture);
    m_lit->move(atRegion ? m_region.topLeft() : at);
    m_lit->setVisible(m_isLit);
    if (m_isLit)
        m_lit->raise();
}

PictureBox* DrawnButton::makeLitPicture() {
    if (!m_lit) {
        m_lit = new PictureBox(m_window);
        m_lit->setProperty("atRegion", true);
        m_lit->move(m_region.topLeft());
        watchLitPicture();
    }
    return m_lit;
}

// Must run just once for each new box: a second call would connect the click again and emit
// clicked() twice.
void DrawnButton::watchLitPicture() {
    // The window sees the mouse through the picture. A click delivered to the picture itself
    // (a test, an accessibility tool) clicks the button all the same.
    m_lit->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lit->setVisible(m_isLit);
    if (!m_toolTip.isEmpty())
        m_lit->setToolTip(m_toolTip);
    connect(m_lit, &PictureBox::clicked, this, [this] {
        if (m_enabled)
            emit clicked();
    });
}

void DrawnButton::setToolTip(const QString& text) {
    m_toolTip = text;
    if (m_lit)
        m_lit->setToolTip(text);
}

void DrawnButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled)
        setLit(false);
}

bool DrawnButton::contains(const QPoint& windowPos) const {
    return m_enabled && InsideSpot(windowPos, m_region);
}

void DrawnButton::mouseAt(const QPoint& windowPos) { setLit(contains(windowPos)); }

void DrawnButton::leave() { setLit(false); }

void DrawnButton::setLit(bool lit) {
    if (lit == m_isLit)
        return;
    m_isLit = lit;
    if (m_lit) {
        m_lit->setVisible(lit);
        if (lit)
            m_lit->raise();
    }
    updateCursor();
    emit litChanged(lit);
}

// Asks all buttons of the window, not just this one: when the mouse goes from A to B and B lights
// first, A darkening afterwards must leave the hand in place.
void DrawnButton::updateCursor() {
    bool anyLit = false;
    for (const DrawnButton* b : m_window->findChildren<DrawnButton*>(Qt::FindDirectChildrenOnly))
        anyLit = anyLit || b->m_isLit;
    if (anyLit)
        m_window->setCursor(Qt::PointingHandCursor);
    else
        m_window->unsetCursor();
}

// Moves and leaves return false so that the window's other buttons see them too. A tool tip shown
// or a click taken returns true and stops there; where regions overlap, the button made last gets
// it, since Qt runs the newest filter first.
bool DrawnButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        mouseAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        leave();
        break;
    case QEvent::ToolTip: {
        auto* he = static_cast<QHelpEvent*>(event);
        const QString text = m_lit && !m_lit->toolTip().isEmpty() ? m_lit->toolTip() : m_toolTip;
        if (!text.isEmpty() && contains(he->pos())) {
            QToolTip::showText(he->globalPos(), text, m_window);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        if (me->button() == Qt::LeftButton && contains(p)) {
            // A press can come without a move before it, so the button lights here first.
            setLit(true);
            emit clicked();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
