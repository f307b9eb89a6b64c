#pragma once

#include <QString>

// Whether leaving the program needs the player's word: a game in progress
// would end (or go on without them), or a table they host would close on
// its guests. Plain data in, the question out.
struct QuitSituation {
    enum class Table { None, Solo, Hosting, Joined };
    Table table = Table::None;
    bool gameRunning = false;
    // People at a hosted table besides the host, seated or watching.
    int guests = 0;
};

// The question to ask before quitting; empty when nothing would be lost.
QString quitQuestion(const QuitSituation& situation);
