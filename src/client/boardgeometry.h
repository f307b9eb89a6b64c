#pragma once

#include "boardlayout.h"

#include <QRect>
#include <QRectF>

#include <cmath>

// The table's places at the size it is drawn: its layout in logical units
// and the pixels a unit takes on screen.
struct BoardGeometry {
    qreal scale = 1.0;
    boardlayout::Layout layout;

    QRect toPixels(const QRectF& logical) const {
        const QPoint topLeft(static_cast<int>(std::lround(logical.left() * scale)),
                             static_cast<int>(std::lround(logical.top() * scale)));
        const QPoint end(static_cast<int>(std::lround(logical.right() * scale)),
                         static_cast<int>(std::lround(logical.bottom() * scale)));
        return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
    }
};
