#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

// The table's one typeface (Liberation Sans, metric twin of Arial), bold,
// at a size in logical units.
namespace boardfonts {

inline QFont bold(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// The largest size from `largest` down to `smallest` at which the text fits
// the width: a long text takes a smaller type rather than run over.
inline QFont boldFitting(const QString& text, qreal width, int largest, int smallest) {
    int size = largest;
    QFont font = bold(size);
    while (size > smallest && QFontMetricsF(font).horizontalAdvance(text) > width) {
        font = bold(--size);
    }
    return font;
}

} // namespace boardfonts
