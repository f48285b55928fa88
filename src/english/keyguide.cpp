/*
 * Marks keys on a drill window's keyboard picture. A key code is turned into a picture name and
 * that into a position; the highlight is moved there, while crosses are collected in a transparent
 * child widget that repaints them from its list. The window needs no pointer to either, since both
 * are looked up among its children.
 */
#include "english/keyguide.h"

#include <QEvent>
#include <QPainter>

#include "core/picturebox.h"
#include "services/picturelib.h"

void ShowKeyPic(QWidget* window, KeyboardKind kind, int keyCode) {
    if (!window)
        return;
    const QString name = KeyPicNameFor(kind, keyCode);
    const QPoint at = KeyPicPos(name);
    // An x of 0 stands for "no such key"; returning here leaves the old highlight in place.
    if (at.x() == 0)
        return;
    auto* box = window->findChild<PictureBox*>(QStringLiteral("Picture1"));
    if (!box)
        return;
    box->clearPicture();
    PaintBoxBitmap(box, name);
    box->move(at);
}

void MarkWrongKey(QWidget* window, KeyboardKind kind, int keyCode) {
    if (!window)
        return;
    const QPoint at = KeyPicPos(KeyPicNameFor(kind, keyCode));
    if (at.x() == 0)
        return;
    KeyCrossLayer::of(window)->addCross(at);
}

void ClearKeyCrosses(QWidget* window) {
    if (!window)
        return;
    // Looks the layer up instead of calling of(), so clearing never creates one.
    if (auto* layer = window->findChild<KeyCrossLayer*>(QString(), Qt::FindDirectChildrenOnly))
        layer->clear();
}

KeyCrossLayer::KeyCrossLayer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("KeyCrossLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    // A child added to a window already on screen stays hidden until shown.
    show();
}

KeyCrossLayer* KeyCrossLayer::of(QWidget* window) {
    if (auto* layer = window->findChild<KeyCrossLayer*>(QString(), Qt::FindDirectChildrenOnly))
        return layer;
    // Made on top of what the window holds so far; a window makes it right after the
    // highlight so that its text boxes and labels stay above the crosses.
    return new KeyCrossLayer(window);
}

void KeyCrossLayer::addCross(const QPoint& keyTopLeft) {
    m_crosses.push_back(keyTopLeft);
    // The square covers the whole cross: for a key at (95, 136) the strokes run from (97, 138) to
    // (127, 168), inside the 36 pixels even with the pen's width.
    update(QRect(keyTopLeft, QSize(36, 36)));
}

void KeyCrossLayer::clear() {
    // Clearing happens on every correct key, so a repaint is spared when there is nothing to
    // remove.
    if (m_crosses.isEmpty())
        return;
    m_crosses.clear();
    update();
}

void KeyCrossLayer::paintEvent(QPaintEvent*) {
    if (m_crosses.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    for (const QPoint& k : m_crosses) {
        const int l = k.x(), t = k.y();
        p.drawLine(l + 2, t + 2, l + 32, t + 32);
        p.drawLine(l + 2, t + 32, l + 32, t + 2);
    }
}

bool KeyCrossLayer::eventFilter(QObject* watched, QEvent* event) {
    // No layout manages the layer, so it follows the window's size here; otherwise crosses outside
    // the old area would be clipped.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is only observed, and the window still has to handle it.
    return false;
}
