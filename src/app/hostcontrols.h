#pragma once

#include "players.h"

#include <QMenu>
#include <QObject>

class SettingsStore;
class TableServer;

// The hosting program's say over its own table: the time limits a table of
// two or more people keeps (Options > Turn Time Limit, Login Time Limit,
// kept in the settings file), how its computer players play, and whether
// its players may ask for hints.
class HostControls : public QObject {
    Q_OBJECT
public:
    HostControls(SettingsStore& store, QObject* parent = nullptr);

    // The two limit menus, added to a menu.
    void addMenus(QMenu* options);
    void setServer(TableServer* server) { m_server = server; }
    // Gives the host the limits the settings file keeps, and ticks them.
    void applyTimeLimits();
    // The host's computer players play Strong, else Classic.
    void applyComputerLevel(hearts::Level level);

    QMenu* turnTimeLimitMenu = nullptr;
    QAction* allowHintsAction = nullptr; // Options > Allow Hints at My Table
    // Options > End Rounds When No Points Are Left (kept in the settings).
    QAction* endWithoutPointsAction = nullptr;
    QMenu* loginTimeLimitMenu = nullptr;

private:
    QMenu* limitMenu(QMenu* options, const QString& title, bool turn,
                     std::initializer_list<std::pair<const char*, int>> choices);

    SettingsStore& m_store;
    TableServer* m_server = nullptr;
};
