/*
 * Keeps drawn pixels in an off-screen pixmap and copies them to the screen on each paint event,
 * for a widget of its own and for an existing window. The box's helpers change the pixmap and then
 * request a repaint, and its resize handler enlarges the pixmap to cover the box. The window
 * version is a child object that paints from an event filter, so the window needs no paint code
 * for it.
 */
#include "core/picturebox.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::fitImageToSize() {
    // Takes the larger of each side, so the image never shrinks here: a 100×40 image in an 80×60
    // box becomes 100×60, old pixels at the top left.
    const QSize want = size().expandedTo(m_image.size());
    if (m_image.size() == want || want.isEmpty())
        return;
    QPixmap grown(want);
    grown.fill(m_background.isValid() ? m_background : Qt::transparent);
    if (!m_image.isNull()) {
        QPainter p(&grown);
        p.drawPixmap(0, 0, m_image);
    }
    m_image = grown;
}

void PictureBox::setPicture(const QPixmap& pixmap) {
    // Set before resize(), whose resize event would otherwise enlarge the old picture.
    m_image = pixmap;
    resize(pixmap.size());
    update();
}

void PictureBox::drawPixmap(const QPoint& at, const QPixmap& pixmap, const QRect& source) {
    fitImageToSize();
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    // Replaces pixels together with their alpha, so transparent parts of the pixmap erase what was
    // there instead of letting it show.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (source.isNull())
        p.drawPixmap(at, pixmap);
    else
        p.drawPixmap(QRect(at, source.size()), pixmap, source);
    update();
}

void PictureBox::clearPicture() {
    const QSize s = size();
    // At least 1×1, because QPainter cannot draw on a null pixmap.
    m_image = QPixmap(s.isEmpty() ? QSize(1, 1) : s);
    m_image.fill(m_background.isValid() ? m_background : Qt::transparent);
    update();
}

void PictureBox::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_background.isValid())
        p.fillRect(rect(), m_background);
    if (!m_image.isNull())
        p.drawPixmap(0, 0, m_image);
}

void PictureBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitImageToSize();
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    m_pressed = e->button() == Qt::LeftButton;
    emit mousePressed(e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    // A click needs a left press and a left release inside the box; the flag is cleared before any
    // slot runs.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved(e); }

// ---------------------------------------------------------------------------------------

FormCanvas::FormCanvas(QWidget* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

FormCanvas* FormCanvas::of(QWidget* window) {
    // Direct children only, so a canvas belonging to a nested widget is not returned for this
    // window.
    if (auto* c = window->findChild<FormCanvas*>(QString(), Qt::FindDirectChildrenOnly))
        return c;
    return new FormCanvas(window);
}

void FormCanvas::drawPixmap(const QPoint& at, const QPixmap& pixmap) {
    const QSize want = m_window->size().expandedTo(QSize(1, 1)).expandedTo(m_image.size());
    if (m_image.size() != want) {
        QPixmap grown(want);
        grown.fill(Qt::transparent);
        if (!m_image.isNull()) {
            QPainter p(&grown);
            p.drawPixmap(0, 0, m_image);
        }
        m_image = grown;
    }
    QPainter p(&m_image);
    p.drawPixmap(at, pixmap);
    m_window->update();
}

void FormCanvas::ExtendBackground(QWidget* window, const QPixmap& picture) {
    if (picture.isNull())
        return;
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, picture.toImage().pixelColor(picture.width() - 1, picture.height() - 1));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

void FormCanvas::clear() {
    m_image = QPixmap();
    m_window->update();
}

bool FormCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Paint && !m_image.isNull()) {
        QPainter p(m_window);
        p.drawPixmap(0, 0, m_image);
    }
    // Lets the window's own paint handler run next and draw over the canvas.
    return false;
}
