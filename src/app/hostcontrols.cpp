/*
 * Builds the host's option menus: turn and login time limits, hints, and ending rounds with no
 * points left. Each change loads the settings from the store, changes one field and saves them.
 * applyTimeLimits then sets the check marks from the store and, when a server is set, passes it
 * the values, with seconds converted to milliseconds. addMenus must run before applyTimeLimits,
 * which uses the menus and actions it creates.
 */
#include "hostcontrols.h"

#include "settingsstore.h"
#include "tableserver.h"

#include <QActionGroup>

HostControls::HostControls(SettingsStore& store, QObject* parent)
    : QObject(parent), m_store(store) {}

// Makes an exclusive, checkable group in which each item keeps its seconds as data. `turn` chooses
// whether a click saves the turn limit or the login limit.
QMenu* HostControls::limitMenu(QMenu* options, const QString& title, bool turn,
                               std::initializer_list<std::pair<const char*, int>> choices) {
    QMenu* menu = options->addMenu(title);
    auto* group = new QActionGroup(menu);
    for (const auto& choice : choices) {
        // A plain variable: clang 14 cannot capture a structured binding.
        const int seconds = choice.second;
        QAction* item = menu->addAction(QString::fromUtf8(choice.first));
        item->setCheckable(true);
        item->setData(seconds);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, turn, seconds] {
            Settings settings = m_store.load();
            (turn ? settings.turnTimeoutSeconds : settings.loginTimeoutSeconds) = seconds;
            m_store.saveTimeLimits(settings);
            applyTimeLimits();
        });
    }
    return menu;
}

void HostControls::addMenus(QMenu* options) {
    turnTimeLimitMenu =
        limitMenu(options, QStringLiteral("Turn Time &Limit"), true,
                  {{"Off", 0}, {"30 Seconds", 30}, {"1 Minute", 60}, {"2 Minutes", 120}});
    loginTimeLimitMenu = limitMenu(options, QStringLiteral("Log&in Time Limit"), false,
                                   {{"Off", 0}, {"20 Seconds", 20}, {"1 Minute", 60}});
    allowHintsAction = options->addAction(QStringLiteral("Allow &Hints at My Table"));
    allowHintsAction->setCheckable(true);
    // Hints are not saved to the store; they only reach a server that is set.
    connect(allowHintsAction, &QAction::toggled, this, [this](bool on) {
        if (m_server != nullptr) {
            m_server->setHintsAllowed(on);
        }
    });
    endWithoutPointsAction =
        options->addAction(QStringLiteral("&End Rounds When No Points Are Left"));
    endWithoutPointsAction->setCheckable(true);
    endWithoutPointsAction->setToolTip(
        QStringLiteral("At your table, a round ends by itself once the cards left carry no "
                       "points: nothing is left to play for."));
    connect(endWithoutPointsAction, &QAction::triggered, this, [this](bool on) {
        Settings settings = m_store.load();
        settings.endWithoutPoints = on;
        m_store.saveTimeLimits(settings);
        applyTimeLimits();
    });
}

void HostControls::applyTimeLimits() {
    const Settings settings = m_store.load();
    // Checks the item whose data equals the stored seconds. A value with no matching item leaves
    // none checked but is still applied. For example, 30 checks "30 Seconds", and the server gets
    // 30000 ms.
    auto mark = [](QMenu* menu, int seconds) {
        for (QAction* item : menu->actions()) {
            item->setChecked(item->data().toInt() == seconds);
        }
        return seconds;
    };
    const int turn = mark(turnTimeLimitMenu, settings.turnTimeoutSeconds);
    const int login = mark(loginTimeLimitMenu, settings.loginTimeoutSeconds);
    endWithoutPointsAction->setChecked(settings.endWithoutPoints);
    if (m_server != nullptr) {
        m_server->setTurnTimeoutMs(turn * 1000);
        m_server->setLoginTimeoutMs(login * 1000);
        m_server->setEndWithoutPoints(settings.endWithoutPoints);
    }
}

void HostControls::applyComputerLevel(hearts::Level level) {
    if (m_server != nullptr) {
        // Gives every seat the same level.
        ComputerSeats::Levels levels{};
        levels.fill(level);
        m_server->setLevels(levels);
    }
}
