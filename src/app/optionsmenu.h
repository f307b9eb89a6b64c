#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>

#include <array>

class ChatPanel;
class ClientTable;
class HostControls;
class Sounds;
class TableArea;
struct Settings;

// The Options menu and the options it shows: sounds, the bot speed, the
// turn sound, the chat's text, the host's time limits, the card deck, and
// just watching. It applies the options the settings file keeps and gives
// them back for a save; each change is announced so the window saves it.
class OptionsMenu : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Sounds& sounds;
        ChatPanel& chat;
        ClientTable& table;
        HostControls& host;
        TableArea& area;
    };
    OptionsMenu(QMenu* options, Parts parts, QWidget* window);

    // The options of the settings file, onto the menu and the parts.
    void apply(const Settings& settings);
    // The options as they are now, into a value to save.
    void fill(Settings& settings) const;

    QAction* playSoundsAction = nullptr;
    QAction* chatterSoundsAction = nullptr;
    QAction* animationsAction = nullptr;
    // Options > Sound Cues: my turn, hearts broken, the queen taken.
    QAction* cueTurnAction = nullptr;
    QAction* cueHeartsBrokenAction = nullptr;
    QAction* cueQueenTakenAction = nullptr;
    QAction* classicTurnSoundAction = nullptr;
    QAction* newTurnSoundAction = nullptr;
    QAction* textColourAction = nullptr;
    // The chat's text is never smaller than this: the desktop's normal
    // size, in points.
    static int desktopTextSize();
    // Options > Pace of a Solo Game, filled by the table's look.
    QMenu* paceMenu() const { return m_paceMenu; }
    std::array<QAction*, 4> textSizeItems{}; // 8, 10, 12, 14
    // Options > "Card Deck…": the deck chooser.
    QAction* cardDeckAction = nullptr;
    QAction* scrollChatOffAction = nullptr;
    QAction* clearChatAction = nullptr;
    QAction* resetPlacementAction = nullptr;
    QAction* justWatchAction = nullptr;

signals:
    // An option was changed by the player: the window's options are saved.
    void changed();
    void resetPlacementRequested();
    void message(const QString& text);

private:
    void setTextSize(int points);
    void setTurnSound(int tag);
    void openCardDecks();
    void chooseCardDeck(const QString& path);
    void chooseTextColour();

    Parts m_parts;
    QWidget* m_window;
    QMenu* m_paceMenu = nullptr;
    QMenu* m_textSizeMenu = nullptr;
};
