/*
 * Opens help on the topic of the window where F1 was pressed. The constructor parents the object
 * to the main window and installs it as an application-wide event filter. eventFilter takes F1
 * presses on widgets everywhere except the main window and the help window. topicOf maps the
 * top-level window's type, or its object name, to a topic, which goes to the show callback.
 */
#include "helpkey.h"

#include "aboutwindow.h"
#include "carddeckdialog.h"
#include "downloadwindow.h"
#include "gamestartwindow.h"
#include "gamesummarywindow.h"
#include "helppages.h"
#include "helpwindow.h"
#include "hostwindow.h"
#include "joinwindow.h"
#include "lasttrickwindow.h"
#include "phrasesdialog.h"
#include "scoresheetwindow.h"
#include "tallywindow.h"
#include "watcherlist.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HelpKey::HelpKey(QWidget* mainWindow, std::function<void(int topic)> show)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_show(std::move(show)) {
    qApp->installEventFilter(this);
}

// A null window gives game play. Otherwise the top-level window is tested against the table in
// order, and the first entry that matches wins.
int HelpKey::topicOf(const QWidget* window) {
    using namespace helptopic;
    if (window == nullptr) {
        return kGamePlay;
    }
    window = window->window();
    // Every cast is evaluated when the table is built, and only the order of entries decides
    // between matches.
    const struct {
        bool matches;
        int topic;
    } topics[] = {
        {qobject_cast<const JoinWindow*>(window) != nullptr, kConnecting},
        {qobject_cast<const HostWindow*>(window) != nullptr, kConnecting},
        {window->objectName() == QLatin1String("connectFailed"), kConnecting},
        {qobject_cast<const WatcherList*>(window) != nullptr, kConnecting},
        {qobject_cast<const PhrasesDialog*>(window) != nullptr, kConnecting},
        {qobject_cast<const GameStartWindow*>(window) != nullptr, kGamePlay},
        {qobject_cast<const LastTrickWindow*>(window) != nullptr, kGamePlay},
        {qobject_cast<const ScoreSheetWindow*>(window) != nullptr, kScoring},
        {qobject_cast<const GameSummaryWindow*>(window) != nullptr, kScoring},
        {qobject_cast<const TallyWindow*>(window) != nullptr, kScoring},
        {qobject_cast<const CardDeckDialog*>(window) != nullptr, kOverview},
        {qobject_cast<const DownloadWindow*>(window) != nullptr, kLobby},
        {qobject_cast<const AboutWindow*>(window) != nullptr, kDocumentation},
    };
    for (const auto& entry : topics) {
        if (entry.matches) {
            return entry.topic;
        }
    }
    // The table, and what else there is.
    return kGamePlay;
}

// Returns true only when it takes an F1 press, so every other event goes on as usual.
bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        !watched->isWidgetType()) {
        return false;
    }
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    // The main window's F1 is its menu item; the help window has its pages.
    if (window == m_mainWindow || qobject_cast<const HelpWindow*>(window) != nullptr) {
        // Returning false lets these windows handle F1 themselves.
        return false;
    }
    m_show(topicOf(window));
    return true;
}
