#pragma once

#include <QColor>

// The colours the table is drawn in: the classic table's light yellow tile,
// or a felt in a light (green) or dark (deep slate) shade to go with the
// desktop. Every text colour reads at 4.5:1 or more on what lies under it.
struct TableTheme {
    enum class Kind { Classic, FeltLight, FeltDark };
    Kind kind = Kind::Classic;
    // The felt, brighter in the middle than at the edges.
    QColor feltMiddle, feltEdge;
    // Names, counts, the game's labels and the status line.
    QColor name, count, label, status;
    // A seat's plate, the plate of the seat to play, and the round's points.
    QColor plate, plateEdge, turnEdge, points, noPoints;

    bool felt() const { return kind != Kind::Classic; }

    static TableTheme classic() {
        // The table's hues darkened until they read at 4.5:1 or more on the
        // light yellow tile.
        TableTheme theme;
        theme.name = QColor(0x1B, 0x62, 0x5F);
        theme.count = QColor(0x00, 0x62, 0x62);
        theme.label = QColor(0x52, 0x52, 0x00);
        theme.status = theme.name;
        theme.plate = Qt::transparent;
        theme.plateEdge = Qt::transparent;
        theme.turnEdge = QColor(0xE0, 0xA8, 0x00);
        theme.points = QColor(0xB0, 0x1C, 0x1C);
        theme.noPoints = QColor(0x6B, 0x6B, 0x6B);
        return theme;
    }
    static TableTheme feltLight() {
        TableTheme theme;
        theme.kind = Kind::FeltLight;
        theme.feltMiddle = QColor(0x2F, 0x7D, 0x4B);
        theme.feltEdge = QColor(0x1A, 0x52, 0x30);
        theme.name = QColor(0xFF, 0xFF, 0xFF);
        theme.count = QColor(0xE8, 0xF5, 0xE9);
        theme.label = QColor(0xFF, 0xF3, 0xC4);
        theme.status = QColor(0xFF, 0xFF, 0xFF);
        theme.plate = QColor(0x0B, 0x2E, 0x1A, 0xC0);
        theme.plateEdge = QColor(0xFF, 0xFF, 0xFF, 0x40);
        theme.turnEdge = QColor(0xFF, 0xC8, 0x2E);
        theme.points = QColor(0xC6, 0x28, 0x28);
        theme.noPoints = QColor(0x4E, 0x5E, 0x54);
        return theme;
    }
    static TableTheme feltDark() {
        TableTheme theme = feltLight();
        theme.kind = Kind::FeltDark;
        theme.feltMiddle = QColor(0x26, 0x33, 0x2E);
        theme.feltEdge = QColor(0x12, 0x18, 0x16);
        theme.label = QColor(0xE6, 0xD9, 0xA8);
        theme.plate = QColor(0x00, 0x00, 0x00, 0xB0);
        return theme;
    }
};
