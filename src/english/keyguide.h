// Pointing out keys on a drill window's keyboard picture: the next key to press is covered
// by its highlighted picture in the window's borderless picture box "Picture1", and a key
// pressed wrongly is struck through with a red cross. The crosses are passing drawings over
// the keyboard: ClearKeyCrosses removes them all and shows the keyboard as it was.
#pragma once

#include <QPoint>
#include <QVector>
#include <QWidget>

#include "english/keypics.h"

// Moves the highlight (the window's Picture1) onto the key that types the character and
// shows that key lit. A character without a key leaves the highlight where it was.
void ShowKeyPic(QWidget* window, KeyboardKind kind, int keyCode);
// Strikes through the key that types the character; nothing for a character without a key.
void MarkWrongKey(QWidget* window, KeyboardKind kind, int keyCode);
// Removes every cross of the window.
void ClearKeyCrosses(QWidget* window);

// The layer that holds a window's crosses: a see-through sheet over the window (above the
// highlight, so a cross on the highlighted key shows), created on first use.
class KeyCrossLayer : public QWidget {
    Q_OBJECT
public:
    static KeyCrossLayer* of(QWidget* window);
    // Top-left corners of the crossed keys, in the window.
    const QVector<QPoint>& crosses() const { return m_crosses; }
    void addCross(const QPoint& keyTopLeft);
    void clear();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyCrossLayer(QWidget* window);
    QVector<QPoint> m_crosses;
};
