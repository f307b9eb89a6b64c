#pragma once

#include <QWidget>

// A line the player works in (came in by the mouse, Tab or a key, or
// typed) marks itself so; the table then leaves the keyboard to it.
inline constexpr const char* kPlayerInLine = "playerInLine";

inline void setPlayerInLine(QWidget* line, bool inLine) {
    line->setProperty(kPlayerInLine, inLine);
}

inline bool playerInLine(const QWidget* widget) {
    return widget != nullptr && widget->property(kPlayerInLine).toBool();
}
