// Pieces the two games' pictures share: the left-hand panel with its three button shapes and
// captions, and the lit buttons "pps1" to "pps5".
//
// Places fixed by the windows (pixels): buttons at (7,30) start [the mole game's at (7,27)],
// (6,67) pause, (6,107) stop, each kGameButtonW x kGameButtonH; the time box at (14,157),
// the labels at (18,207), (14,257), (16,306).
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

namespace art::games {

constexpr int kGameButtonW = 54;
constexpr int kGameButtonH = 32;

enum class ButtonFace { Start, StartPressed, Pause, Continue, Stop };

// One button, lit (the hover pictures) or as the calm shape in the background.
void drawGameButton(QPainter& p, int x, int y, ButtonFace face, bool lit);
// The left-hand panel of a game window (x 0 to 66), with the captions and button shapes.
void drawSidePanel(QPainter& p, int height, int startY, const QColor& tone);

// A cheerful red apple filling r (leaf and stem included).
void drawApple(QPainter& p, const QRectF& r, const QColor& body = QColor(0xE5, 0x39, 0x35));

} // namespace art::games
