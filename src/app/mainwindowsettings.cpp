// The main window and the settings file: its placement, and the options
// of the window and its dialogs, loaded at the own arrival and saved when
// one changes, a game is started, the phrases are edited, or the window was
// moved when it closes.
#include "board.h"
#include "downloadwindow.h"
#include "gamestartwindow.h"
#include "hostcontrols.h"
#include "mainmenus.h"
#include "mainwindow.h"

#include <QScreen>

namespace {

hearts::Level computerLevelOf(const Settings& settings) {
    return hearts::levelNamed(settings.computerLevel.toStdString())
        .value_or(hearts::Level::Classic);
}

} // namespace

QRect MainWindow::bounds() const {
    return frameGeometry();
}

void MainWindow::setBounds(const QRect& outer) {
    // Outer bounds: the frame around the window counts.
    const QSize frame = frameGeometry().size() - geometry().size();
    move(outer.topLeft());
    resize(outer.size() - frame);
}

void MainWindow::resetPlacement() {
    setBounds(QRect(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight));
}

void MainWindow::placeWindow() {
    const Settings settings = m_store.load();
    if (settings.placementStored) {
        setBounds(settings.bounds);
        return;
    }
    // The first start: most of the screen, centred; where the lobby window
    // will be offered and the screen is wide enough, with room for it at
    // the right so that it covers nothing of the table.
    const QRect work = screen()->availableGeometry();
    QSize size = (work.size() * 0.8).expandedTo(minimumSizeHint());
    int besideWidth = 0;
    if (settings.offerLobby && m_windows.download != nullptr) {
        const int lobby = m_windows.download->sizeHint().width() + kWindowGap * 2;
        if (work.width() - lobby - kWindowGap * 2 >= work.width() * 6 / 10) {
            size.setWidth(std::min(size.width(), work.width() - lobby - kWindowGap * 2));
            besideWidth = lobby;
        }
    }
    resize(size);
    const QPoint centre = work.center() - QPoint(besideWidth / 2, 0);
    move(centre - QPoint(size.width() / 2, size.height() / 2));
}

void MainWindow::loadSettings() {
    const Settings settings = m_store.load();
    // A first start keeps the place it was given (placeWindow), as if the
    // file had said so: the close rule writes it once it is moved.
    if (settings.placementStored) {
        m_placement = settings.bounds;
        setBounds(m_placement);
    } else {
        m_placement = bounds();
    }
    // A window closed maximised opens maximised, its normal bounds kept.
    m_placementMaximized = settings.maximized;
    if (m_placementMaximized) {
        showMaximized();
    }
    if (GameStartWindow* dialog = m_windows.gameStart) {
        if (settings.playTo) {
            dialog->setPlayTo(*settings.playTo);
        }
        if (settings.safe) {
            dialog->setSafeState(*settings.safe);
        }
        dialog->setComputerLevel(computerLevelOf(settings));
        dialog->setHouseRules(hearts::houseRulesFromCode(settings.houseRules.toStdString()));
    }
    m_hostControls->applyComputerLevel(computerLevelOf(settings));
    options().apply(settings);
    m_menus->look().apply(settings);
}

void MainWindow::saveSettings(const QRect& outer) {
    Settings settings;
    settings.bounds = outer;
    settings.maximized = isMaximized();
    if (GameStartWindow* dialog = m_windows.gameStart) {
        settings.playTo = dialog->playToText().toInt();
        settings.safe = dialog->safeState();
        settings.computerLevel = QString::fromLatin1(hearts::levelTitle(dialog->computerLevel()));
        settings.houseRules = QString::fromStdString(hearts::houseRulesCode(dialog->houseRules()));
    } else {
        settings.playTo.reset();
        settings.safe.reset();
    }
    options().fill(settings);
    m_menus->look().fill(settings);
    m_store.saveWindow(settings);
}

void MainWindow::keepPlacement() {
    QRect outer = bounds();
    if (isMaximized()) {
        // The bounds to come back to when the window is restored.
        const QRect frame = frameGeometry();
        const QRect inner = geometry();
        const QRect normal = normalGeometry();
        outer = QRect(normal.topLeft() - (inner.topLeft() - frame.topLeft()),
                      normal.size() + (frame.size() - inner.size()));
    }
    if (outer == m_placement && isMaximized() == m_placementMaximized) {
        return;
    }
    // A window larger than the work area is kept 15 pixels smaller.
    if (const QScreen* where = screen()) {
        const QRect work = where->availableGeometry();
        if (outer.width() > work.width()) {
            outer.setWidth(outer.width() - 15);
        }
        if (outer.height() > work.height()) {
            outer.setHeight(outer.height() - 15);
        }
    }
    m_placement = outer;
    m_placementMaximized = isMaximized();
    m_closing = true;
    saveSettings(outer);
    m_closing = false;
}

void MainWindow::sendStartGame(const QString& playTo, int safe) {
    if (m_windows.gameStart != nullptr) {
        m_hostControls->applyComputerLevel(m_windows.gameStart->computerLevel());
    }
    state().game().sendStartGame(playTo.toStdString(), safe,
                                 m_windows.gameStart != nullptr ? m_windows.gameStart->houseRules()
                                                                : hearts::HouseRules{});
    saveSettings();
    // The keyboard comes back to the table for the game.
    activateWindow();
    m_table->board().focusHand();
}

void MainWindow::storePhrases(const QStringList& phrases) {
    Settings settings = m_store.load();
    for (int n = 1; n <= ChatPanel::kPhrases && n <= phrases.size(); ++n) {
        m_chat->setPhrase(n, phrases.at(n - 1));
        settings.phrases[static_cast<std::size_t>(n)] = phrases.at(n - 1);
    }
    m_store.savePhrases(settings);
}
