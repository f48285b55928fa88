// Small pieces every typing window shares: the blue status figures and a lit button picture.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;
class PictureBox;

// A status figure (time, count, speed): blue, bold, 14 pixels, over the window's picture.
QLabel* MakeStatusLabel(QWidget* parent, int x, int y, int width, const QString& text = QString());

// A lit button picture shown only while the mouse is over its spot on the window's picture:
// the window passes its mouse moves to update(); leaving the picture hides it.
class HoverPicture : public QObject {
public:
    HoverPicture(PictureBox* picture, QPoint spot);
    void update(const QPoint& mouse);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    PictureBox* m_picture;
    QPoint m_spot;
};
