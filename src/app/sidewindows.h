#pragma once

class AboutWindow;
class DownloadWindow;
class GameStartWindow;
class HelpWindow;
class PhrasesDialog;
class ReviewWindow;
class StatisticsWindow;
class TableServer;
class TallyWindow;
class WatcherList;

// The program's windows beside the main one, made after it; any may be
// missing (null) in a test that leaves it out.
struct SideWindows {
    DownloadWindow* download = nullptr;
    TallyWindow* tally = nullptr;
    StatisticsWindow* statistics = nullptr;
    ReviewWindow* review = nullptr;
    AboutWindow* about = nullptr;
    GameStartWindow* gameStart = nullptr;
    HelpWindow* help = nullptr;
    PhrasesDialog* phrases = nullptr;
    TableServer* server = nullptr;
    WatcherList* watchers = nullptr;
};
