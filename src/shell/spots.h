// Buttons drawn in a window's picture are found by testing the mouse against fixed
// rectangles whose bounds are exclusive (x1 < x < x2, y1 < y < y2).
#pragma once

#include <QPoint>
#include <QRect>

inline bool InsideSpot(const QPoint& p, const QRect& spot) {
    return p.x() > spot.left() && p.x() < spot.left() + spot.width() && p.y() > spot.top() &&
           p.y() < spot.top() + spot.height();
}
