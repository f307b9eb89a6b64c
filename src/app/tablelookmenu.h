#pragma once

#include "tabletheme.h"

#include <QAction>
#include <QMenu>
#include <QObject>

#include <array>

class Board;
class TableArea;
struct Settings;

// How the table looks and keeps its pace, as the player chose: the card
// table or the classic one, the felt's colours (as the desktop, light or
// dark), the toolbar, and a solo game's pace (how long a taken trick and a
// round's scores stay). View and Options > Pace hold the choices.
class TableLookMenu : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Board& board;
        TableArea& area;
    };
    // The solo game's pace: a taken trick stays for the computer speed or
    // until a click; a round's scores stay `roundSeconds` (0: until Continue).
    struct Pace {
        bool trickUntilClick = false;
        int roundSeconds = 0;
    };
    static constexpr std::array<int, 3> kRoundSeconds{0, 5, 10};

    TableLookMenu(QMenu* view, QMenu* paceMenu, Parts parts, QObject* parent);

    void apply(const Settings& settings);
    void fill(Settings& settings) const;
    Pace pace() const;
    // The colours the table is drawn in: "desktop" follows the desktop's
    // palette, dark or light.
    static TableTheme themeFor(const QString& colours, bool classic);

    QAction* cardTableAction = nullptr;
    QAction* classicTableAction = nullptr;
    std::array<QAction*, 3> colourItems{}; // as the desktop, light, dark
    QAction* toolbarAction = nullptr;
    QAction* trickSpeedAction = nullptr;
    QAction* trickClickAction = nullptr;
    std::array<QAction*, 3> roundItems{}; // until Continue, 5 s, 10 s

signals:
    // A choice was changed by the player: the options are saved.
    void changed();
    void paceChanged();
    void toolbarShown(bool shown);

protected:
    // The desktop's palette changed: a felt "as the desktop" follows it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    QString colours() const;

    Parts m_parts;
};
