// The main window's side windows and boxes: where each opens (centred on
// the window, beside it, or where the table shows nothing of the game), the
// game's start and summary, messages, and the lobby window.
#include "aboutwindow.h"
#include "board.h"
#include "clienttable.h"
#include "downloadwindow.h"
#include "gamestartwindow.h"
#include "gamesummarywindow.h"
#include "helpwindow.h"
#include "mainwindow.h"

#include "phrasesdialog.h"
#include "reviewwindow.h"
#include "statisticswindow.h"
#include "tablechoices.h"
#include "tableserver.h"
#include "tallywindow.h"
#include "watcherlist.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

void MainWindow::showCentred(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    // A window with a size of its own keeps it; the others fit their content.
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
    }
    window->move(geometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

QPoint MainWindow::placeOnTable(QSize size, bool left) {
    // The places to try first, in order: the table's corners and sides on
    // the asked side, the chat column (whose history waits; the left-hand
    // window at its foot, the other at its head), then the other side and
    // the table's lower corners.
    const QRect table(board().mapToGlobal(QPoint(0, 0)), board().size());
    const auto onTable = [&](bool atLeft) {
        const int x = atLeft ? table.left() : table.right() + 1 - size.width();
        return std::vector<QPoint>{QPoint(x, table.top()),
                                   QPoint(x, table.center().y() - size.height() / 2)};
    };
    std::vector<QPoint> places = onTable(left);
    if (m_chat->isVisible()) {
        const QRect column(m_chat->mapToGlobal(QPoint(0, 0)), m_chat->size());
        places.emplace_back(column.right() + 1 - size.width(),
                            left ? column.bottom() + 1 - size.height() : column.top());
    }
    for (const QPoint& place : onTable(!left)) {
        places.push_back(place);
    }
    places.emplace_back(table.left(), table.bottom() + 1 - size.height());
    places.emplace_back(table.right() + 1 - size.width(), table.bottom() + 1 - size.height());
    // Then anywhere on the screen, on a grid.
    const QRect work = screen()->availableGeometry();
    constexpr int kStep = 16;
    for (int y = work.top(); y + size.height() <= work.bottom() + 1; y += kStep) {
        for (int x = work.left(); x + size.width() <= work.right() + 1; x += kStep) {
            places.emplace_back(x, y);
        }
    }
    // The first that covers nothing of the game, else the one that covers
    // least of it; any part of the trick or the hand costs more than all
    // the marks a window can cover.
    const long long playWeight = static_cast<long long>(size.width()) * size.height() + 1;
    std::vector<std::pair<QRect, long long>> areas;
    for (const QRect& area : board().gameAreas()) {
        areas.emplace_back(QRect(board().mapToGlobal(area.topLeft()), area.size()), 1);
    }
    for (const QRect& area : board().playAreas()) {
        areas.emplace_back(QRect(board().mapToGlobal(area.topLeft()), area.size()), playWeight);
    }
    QPoint best = places.front();
    long long leastCovered = -1;
    for (const QPoint& place : places) {
        const QRect window(place, size);
        long long covered = 0;
        for (const auto& [area, weight] : areas) {
            const QRect overlap = window.intersected(area);
            covered += weight * overlap.width() * overlap.height();
        }
        if (leastCovered < 0 || covered < leastCovered) {
            best = place;
            leastCovered = covered;
        }
        if (covered == 0) {
            break;
        }
    }
    return best;
}

QPoint MainWindow::placeBeside(QSize size, bool left) {
    // Beside the window on the asked side, else on the other, where the
    // screen has room; else on the table where it covers least of the game.
    const QRect work = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const bool roomRight = frame.right() + size.width() + kWindowGap <= work.right();
    const bool roomLeft = frame.left() - size.width() - kWindowGap >= work.left();
    const int top = std::clamp(frame.top(), work.top(), work.bottom() - size.height());
    for (const bool atLeft : {left, !left}) {
        if (atLeft && roomLeft) {
            return QPoint(frame.left() - size.width() - kWindowGap, top);
        }
        if (!atLeft && roomRight) {
            return QPoint(frame.right() + kWindowGap, top);
        }
    }
    QPoint at = placeOnTable(size, left);
    at.setX(std::clamp(at.x(), work.left(), work.right() - size.width()));
    at.setY(std::clamp(at.y(), work.top(), work.bottom() - size.height()));
    return at;
}

void MainWindow::showBeside(QWidget* window, bool left) {
    if (window == nullptr) {
        return;
    }
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
    }
    window->move(placeBeside(window->frameGeometry().size(), left));
    window->show();
    // A window shown for the first time learns its frame only now.
    window->move(placeBeside(window->frameGeometry().size(), left));
    window->raise();
    window->activateWindow();
}

MainWindow::Windows MainWindow::makeSideWindows() {
    Windows windows;
    windows.download = new DownloadWindow(this);
    windows.tally = new TallyWindow(this);
    windows.statistics = new StatisticsWindow(this);
    windows.review = new ReviewWindow(this);
    windows.about = new AboutWindow(this);
    windows.gameStart = new GameStartWindow(this);
    windows.help = new HelpWindow(this);
    windows.phrases = new PhrasesDialog(this);
    windows.watchers = new WatcherList(this);
    return windows;
}

void MainWindow::showMessage(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Hearts"), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::saveFailed(const QString& text) {
    // A closing window has no chat left to read.
    if (m_closing) {
        QMessageBox::warning(this, QStringLiteral("Hearts"), text);
    } else {
        statusLine(text);
    }
}

void MainWindow::showGameStart() {
    if (m_windows.gameStart != nullptr) {
        // Only the host's own computer players can be chosen.
        m_windows.gameStart->computerLevelBox->setEnabled(m_windows.server != nullptr &&
                                                          m_windows.server->listening());
    }
    showCentred(m_windows.gameStart);
}

void MainWindow::showGameSummary() {
    GameSummaryWindow* summary = m_table->gameSummaryWindow();
    if (!m_summaryWired) {
        m_summaryWired = true;
        connect(summary, &GameSummaryWindow::playAgainRequested, this, [this] {
            if (GameStartWindow* dialog = m_windows.gameStart) {
                sendStartGame(dialog->playToText(), dialog->safeState());
            }
        });
    }
    summary->refresh();
    showCentred(summary);
}

void MainWindow::showGameFull() {
    m_choices->showGameFull();
}

void MainWindow::bringForward() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void MainWindow::offerDownloadWindow() {
    if (!m_store.load().offerLobby || m_windows.download == nullptr) {
        return;
    }
    showDownloadWindow();
    // Offered once, unless the player unticks "Don't show this again".
    keepLobbyOffer(!m_windows.download->dontShowAgain->isChecked());
}

void MainWindow::keepLobbyOffer(bool offer) {
    Settings kept = m_store.load();
    kept.offerLobby = offer;
    m_store.saveOfferLobby(kept);
}

void MainWindow::showDownloadWindow() {
    DownloadWindow* download = m_windows.download;
    if (download == nullptr) {
        return;
    }
    // By the rule of every side window: beside the window where there is
    // room (a first start leaves it), else where it covers least of the game.
    download->adjustSize();
    download->move(placeBeside(download->frameGeometry().size(), false));
    download->show();
    download->move(placeBeside(download->frameGeometry().size(), false));
    download->raise();
}

void MainWindow::keepSideWindowsPlaced() {
    // The main window moved, grew or was maximised: the lobby window,
    // still open, goes where it covers least again.
    DownloadWindow* download = m_windows.download;
    if (download != nullptr && download->isVisible()) {
        download->move(placeBeside(download->frameGeometry().size(), false));
    }
}
