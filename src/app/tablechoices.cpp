/*
 * Runs the ways of going to another table: hosting, joining, a host that cannot be reached, and a
 * full table. Hosting and joining each ask mayLeaveGame first. Each builds its window once and
 * keeps it, fills it from the saved settings, and shows it centred through the shelf. A window's
 * request is stored back to the settings and then handed to the launcher. Message boxes are opened
 * with open(), so they are window-modal without a nested loop, and delete themselves on close.
 */
#include "tablechoices.h"

#include "hostwindow.h"
#include "joinwindow.h"
#include "launcher.h"
#include "settingsstore.h"
#include "tablestate.h"
#include "windowshelf.h"

#include <QMessageBox>
#include <QPushButton>

TableChoices::TableChoices(QWidget& window, WindowShelf& shelf, const TableState& state,
                           Launcher& launcher, SettingsStore& store)
    : QObject(&window), m_window(window), m_shelf(shelf), m_state(state), m_launcher(launcher),
      m_store(store) {}

// Asks only while a game runs and this copy has a seat; otherwise leaving needs no question.
bool TableChoices::mayLeaveGame(const QString& question) {
    const TableState& state = m_state;
    if (!state.game().gameRunning() || !state.people().seated()) {
        return true;
    }
    return QMessageBox::question(&m_window, QStringLiteral("Hearts"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TableChoices::hostTable() {
    if (!mayLeaveGame(QStringLiteral("A game is in progress. End it and host a table for "
                                     "others?"))) {
        return;
    }
    // The window and its connections are made on first use only, so later calls just refill the
    // form.
    if (m_hostWindow == nullptr) {
        m_hostWindow = new HostWindow(&m_window);
        connect(m_hostWindow, &HostWindow::hostRequested, this,
                [this](const QString& name, const QString& table, bool announce, bool openRouter) {
                    // The announce and router choices are set on the launcher before host() is
                    // called, so they are in place when it runs.
                    m_launcher.setAnnounce(announce);
                    m_launcher.setOpenRouter(openRouter);
                    storeChoices(name, true, announce, openRouter);
                    m_launcher.host(name, table);
                });
        // The host window is the context, so this connection goes with that window. Only a Mapped
        // outcome passes a public address; an empty one leaves the shown address as it is.
        connect(&m_launcher, &Launcher::routerOpened, m_hostWindow,
                [this](const router::Mapping& mapping) {
                    const bool mapped = mapping.outcome == router::Outcome::Mapped;
                    m_hostWindow->showRouter(QString::fromStdString(router::sentence(mapping)),
                                             mapped ? QString::fromStdString(mapping.publicAddress)
                                                    : QString());
                });
    }
    // showForm reopens the fields that a previous hosting locked, before they are filled again.
    m_hostWindow->showForm();
    const Settings settings = m_store.load();
    m_hostWindow->setPlayerName(savedPlayerName(settings));
    m_hostWindow->setAnnounce(settings.announce);
    m_hostWindow->setOpenRouter(settings.openRouter);
    // The address and table port are set on every opening, which also rebuilds the invitation
    // link.
    m_hostWindow->setTableAddress(Launcher::addressForFriends(), m_launcher.ports().table);
    m_shelf.showCentred(m_hostWindow);
}

void TableChoices::joinTable() {
    const bool solo = m_launcher.mode() == Launcher::Mode::Solo;
    // In a solo game the question adds that the solo game waits until the other table seats the
    // player.
    if (!mayLeaveGame(solo ? QStringLiteral("A game is in progress. Leave it to join another "
                                            "table? It waits for you until the other table "
                                            "has seated you.")
                           : QStringLiteral("A game is in progress. Leave it to join another "
                                            "table?"))) {
        return;
    }
    if (m_joinWindow == nullptr) {
        // The finder listens on the launcher's announce port. The join window is kept, so its
        // finder and list last between openings.
        TableFinder::Options finding;
        finding.port = m_launcher.ports().announce;
        m_joinWindow = new JoinWindow(finding, m_launcher.ports().table, &m_window);
        connect(m_joinWindow, &JoinWindow::joinRequested, this,
                [this](const QString& name, const QString& address, quint16 port) {
                    // A join has no announce or router choice, so both go as false, with
                    // withAnnounce false.
                    storeChoices(name, false, false, false);
                    m_launcher.join(name, address, port);
                });
    }
    m_joinWindow->setPlayerName(savedPlayerName(m_store.load()));
    m_shelf.showCentred(m_joinWindow);
}

void TableChoices::openInvitation(const QString& link) {
    // joinTable may stop at the leave question. The link is shown only if the Join window is
    // actually visible afterwards.
    joinTable();
    if (m_joinWindow != nullptr && m_joinWindow->isVisible()) {
        m_joinWindow->showInvitation(link);
    }
}

QString TableChoices::savedPlayerName(const Settings& settings) const {
    if (!settings.playerName.isEmpty()) {
        return settings.playerName;
    }
    // With no saved name, the USER environment variable is tried, and then "Player".
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("Player") : user;
}

void TableChoices::storeChoices(const QString& name, bool withAnnounce, bool announce,
                                bool openRouter) {
    // Loads first, so the other saved settings go back to savePlayer as they were.
    Settings settings = m_store.load();
    settings.playerName = name;
    settings.announce = announce;
    settings.openRouter = openRouter;
    m_store.savePlayer(settings, withAnnounce);
}

void TableChoices::connectFailed(const QString& host, const QString& port, const QString& reason) {
    // Not a dead window: try again, another table, or the solo game.
    auto* box = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("Hearts"),
        QStringLiteral("Could not connect to %1, port %2: %3.").arg(host, port, reason),
        QMessageBox::NoButton, &m_window);
    box->setObjectName(QStringLiteral("connectFailed"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Retry has the accept role and is the default for Enter; Escape chooses the solo game.
    QPushButton* retry = box->addButton(QStringLiteral("&Retry"), QMessageBox::AcceptRole);
    QPushButton* other =
        box->addButton(QStringLiteral("&Join Another Table…"), QMessageBox::ActionRole);
    QPushButton* solo =
        box->addButton(QStringLiteral("&Back to a Solo Game"), QMessageBox::RejectRole);
    box->setDefaultButton(retry);
    box->setEscapeButton(solo);
    // All three buttons report through buttonClicked, so the clicked one is told apart by pointer.
    connect(box, &QMessageBox::buttonClicked, this,
            [this, retry, other, solo](QAbstractButton* button) {
                if (button == retry) {
                    m_launcher.retry();
                } else if (button == other) {
                    joinTable();
                } else if (button == solo) {
                    m_launcher.backToSolo();
                }
            });
    box->open();
}

void TableChoices::showGameFull() {
    // Marks that a close is coming, so showingFull reports it while the box is up.
    m_showingFull = true;
    // Not a nested event loop: the box closes the window when dismissed.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Hearts"),
                                QStringLiteral("Game is full"), QMessageBox::Ok, &m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted however the box is dismissed, so every dismissal closes the window.
    connect(box, &QMessageBox::finished, &m_window, &QWidget::close);
    box->open();
}
