#pragma once

#include "gamestartwindow.h"
#include "launcher.h"
#include "mainwindow.h"
#include "reviewwindow.h"
#include "serverprocess.h"
#include "statisticswindow.h"
#include "tableserver.h"
#include "tallywindow.h"

// Gives a main window the windows of a solo game as main() does, with a
// host whose computer players and pauses are fast, on free ports.
inline void attachFastSolo(MainWindow& chat, MainWindow::Windows& windows) {
    TableServer::Options fast;
    fast.receiveTickMs = 1;
    fast.pauseMs = 5;
    windows.server = new TableServer(fast, &chat);
    windows.server->botSpeed = [] { return 5; };
    windows.gameStart = new GameStartWindow(&chat);
    windows.tally = new TallyWindow(&chat);
    windows.statistics = new StatisticsWindow(&chat);
    windows.review = new ReviewWindow(&chat);
    chat.attach(windows);
    Launcher::Ports ports;
    ports.table = freePort();
    ports.lobby = freePort();
    chat.launcher().setPorts(ports);
}
