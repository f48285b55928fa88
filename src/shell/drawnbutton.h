// A button drawn in a window's background picture: a fixed rectangle of the window (bounds
// exclusive, as InsideSpot tests them) that lights while the mouse is over it, shows the
// hand pointer there, and is clicked with the left mouse button.
//
// The lit picture (optional) is a picture box shown over the background only while the
// mouse is over the button; it lets the mouse through, so the window keeps seeing the moves.
// Several buttons may share a window: the pointer is the hand while any of them is lit.
// A button's tool tip shows while the mouse rests on its region.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class PictureBox;
class QWidget;

class DrawnButton : public QObject {
    Q_OBJECT
public:
    DrawnButton(QWidget* window, const QRect& region);

    QRect region() const { return m_region; }
    void setRegion(const QRect& region);
    // The picture shown while lit, at `at` in the window (the region's top-left when not
    // given). A null picture removes it.
    void setLitPicture(const QPixmap& picture, QPoint at = QPoint(-1, -1));
    PictureBox* litPicture() const { return m_lit; }
    // The lit picture's box, made empty at the region's top-left when there is none yet:
    // for windows that paint it themselves (PaintBoxBitmap) and change it while running.
    PictureBox* makeLitPicture();

    // Shown while the mouse rests on the region; the lit picture's own tool tip, when it has
    // one, goes first (windows change it with the button's state).
    void setToolTip(const QString& text);

    // A disabled button neither lights nor clicks (for instance the middle button of a
    // message box that does not offer it).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setVisible(bool visible) { setEnabled(visible); }

    bool isLit() const { return m_isLit; }
    bool contains(const QPoint& windowPos) const;

    // Where the mouse is now, in the window: lights or darkens the button. Windows that see
    // mouse moves elsewhere (a child covering the picture) may call it themselves.
    void mouseAt(const QPoint& windowPos);
    // Darkens the button (the mouse left the window).
    void leave();

signals:
    void clicked();
    void litChanged(bool lit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLit(bool lit);
    void updateCursor();
    void watchLitPicture();

    QWidget* m_window;
    QRect m_region;
    PictureBox* m_lit = nullptr;
    QString m_toolTip;
    bool m_enabled = true;
    bool m_isLit = false;
};
