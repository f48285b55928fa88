// A picture box: a widget with a persistent image that the program draws into and that
// survives repaints. Used for library pictures, sprites, picture buttons and radicals.
#pragma once

#include <QPixmap>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The persistent image. Draw into it with QPainter and call update(), or use the helpers.
    QPixmap& image() { return m_image; }
    const QPixmap& image() const { return m_image; }

    // Replaces the image and sizes the box to it.
    void setPicture(const QPixmap& pixmap);
    // Draws a pixmap at a place of the image (the image grows to the box's size first).
    void drawPixmap(const QPoint& at, const QPixmap& pixmap, const QRect& source = QRect());
    // Clears the image to the background colour (transparent when none is set).
    void clearPicture();
    void setBackgroundColor(const QColor& color);

signals:
    void clicked();
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void fitImageToSize();
    QPixmap m_image;
    QColor m_background;  // invalid: transparent
    bool m_pressed = false;
};

// The persistent drawing surface of a window (its background picture). PaintFormBitmap
// draws into it; it is painted under the window's controls.
class FormCanvas : public QObject {
    Q_OBJECT
public:
    // The canvas of a window, created on first use.
    static FormCanvas* of(QWidget* window);
    QPixmap& image() { return m_image; }
    // Draws at a place of the canvas, growing it to the window's size first.
    void drawPixmap(const QPoint& at, const QPixmap& pixmap);
    void clear();
    // Fills the window beyond a background picture with the picture's bottom-right colour,
    // so a window larger than its picture continues it.
    static void ExtendBackground(QWidget* window, const QPixmap& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FormCanvas(QWidget* window);
    QWidget* m_window;
    QPixmap m_image;
};
