#pragma once

#include "optionsmenu.h"
#include "sidewindows.h"
#include "tablelookmenu.h"

#include <QAction>
#include <QObject>

#include <array>

class ChatPanel;
class ClientTable;
class QMenuBar;
class TableChoices;
class WindowShelf;

// The main window's menus: File (start, host, join, the lobby, exit), Game
// (a new game), Options (its own class), View (the chat, last trick, score
// sheet, tally, watchers, phrases) and Help.
class MainMenus : public QObject {
    Q_OBJECT
public:
    // What the menus act on: the window they belong to (its bar, the parent
    // of their dialogs), where windows are shown, the side windows, the
    // table, the chat, the ways to another table, and the Options menu's
    // own parts. What only the program can do is asked for by a signal.
    struct Parts {
        QWidget& window;
        QMenuBar* bar;
        WindowShelf& shelf;
        const SideWindows& windows;
        ClientTable& table;
        ChatPanel& chat;
        TableChoices& choices;
        OptionsMenu::Parts options;
    };
    explicit MainMenus(const Parts& parts);

    OptionsMenu& options() { return *m_options; }
    // The toolbar's icons from the desktop theme: looked up once the table
    // is on the screen, so that the start waits for none of them.
    void loadIcons();
    TableLookMenu& look() { return *m_look; }

    QAction* newGameAction = nullptr;
    QAction* hintAction = nullptr;  // Game > Hint: solo games and tables that allow hints
    QAction* claimAction = nullptr; // Game > Claim the Rest
    QAction* undoAction = nullptr;  // Game > Undo: solo games
    QAction* statisticsAction = nullptr;
    QAction* reviewAction = nullptr;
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

signals:
    void newGameRequested();
    void downloadRequested();
    void hintRequested();
    void claimRequested();
    void undoRequested();
    void statisticsRequested();
    // A round to review: its index in this game, -1 for the last one played.
    void reviewRequested(int round);
    void chatShownChosen(bool shown);
    void tallyRequested();

private:
    void showPhrases();

    WindowShelf& m_shelf;
    const SideWindows& m_windows;
    ChatPanel& m_chat;
    OptionsMenu* m_options = nullptr;
    TableLookMenu* m_look = nullptr;
};
