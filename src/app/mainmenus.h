#pragma once

#include "optionsmenu.h"

#include <QAction>
#include <QObject>

#include <array>

class HostControls;
class TableChoices;
class MainWindow;

// The main window's menus: File (start, host, join, the lobby, exit), Game
// (a new game), Options (its own class), View (the chat, last trick, score
// sheet, tally, watchers, phrases) and Help.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(MainWindow& window, TableChoices& choices, HostControls& host);

    OptionsMenu& options() { return *m_options; }

    QAction* startGameMenuAction = nullptr;
    QAction* newGameAction = nullptr;
    QAction* hintAction = nullptr; // Game > Hint: solo games and tables that allow hints
    QAction* lobbyAction = nullptr;
    QAction* chatAction = nullptr;
    QAction* hostTableAction = nullptr;
    QAction* joinTableAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* lastTrickAction = nullptr;
    QAction* scoreSheetAction = nullptr;
    // Read aloud: the trick (T) and the seats by place (1-4).
    QAction* readTrickAction = nullptr;
    std::array<QAction*, 5> readSeatActions{}; // [1..4] by display position
    QAction* tallyAction = nullptr;
    QAction* watchersAction = nullptr;
    QAction* phrasesAction = nullptr;
    QAction* contentsAction = nullptr;
    QAction* aboutAction = nullptr;

private:
    void showPhrases();

    MainWindow& m_window;
    OptionsMenu* m_options = nullptr;
};
