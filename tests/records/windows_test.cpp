/*
 * Tests the game's side windows as widgets: their titles, captions, sizes and pages, and how a
 * user action reaches a callback or the link opener. The watcher list turns the entry under the
 * pointer into a seat number and passes it to its removeRequested callback. The help window's Keys
 * and Computer Players pages are compared with the README and the levels document, whose paths
 * come in through the HEARTS_README and HEARTS_LEVELS_DOC macros. WebLink::opener() is a static
 * hook that stays in place after a test ends, so each test that opens a link installs its own
 * recorder before doing so.
 */
#include "aboutwindow.h"
#include "downloadwindow.h"
#include "gamestartwindow.h"
#include "helppages.h"
#include "helpwindow.h"
#include "tallywindow.h"
#include "watcherlist.h"
#include "weblink.h"

#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QTextDocument>
#include <memory>

#include <gtest/gtest.h>

TEST(WatcherList, RemoveFromGameNamesTheEntryUnderThePointer) {
    WatcherList list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Hearts - Watchers"));
    // With no watchers listed yet, the remove action starts disabled.
    EXPECT_FALSE(list.removeAction->isEnabled());
    QList<int> kicked;
    list.removeRequested = [&](int number) { kicked.append(number); };
    list.setWatchers({"5: Eve", "7: Zed"});
    // Entry 1 is "7: Zed", so the number before the colon, 7, reaches the callback.
    list.setEntryUnderPointer(1);
    list.removeChosen();
    // With -1, no entry is under the pointer, so removeChosen reports nothing.
    list.setEntryUnderPointer(-1);
    list.removeChosen();
    // An entry whose text before the colon is no number is passed over too, which is why the list
    // of removals ends as just {7}.
    list.setWatchers({"x: odd"});
    list.setEntryUnderPointer(0);
    list.removeChosen();
    EXPECT_EQ(kicked, QList<int>{7});
}

TEST(HelpWindow, PagesAndCaptions) {
    HelpWindow help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Hearts - Help File"));
    EXPECT_EQ(help.captionLabel->text(), QStringLiteral("Overview"));
    help.showTopic(5);
    EXPECT_EQ(help.captionLabel->text(), QStringLiteral("Documentation"));
    EXPECT_TRUE(help.currentPage()->toPlainText().startsWith(QStringLiteral("History")));
    // Each listed tag must have a page longer than 200 characters; tags 9 and 10 are not checked
    // here.
    for (int tag : {1, 2, 3, 4, 5, 6, 7, 8, 11}) {
        EXPECT_GT(help.page(tag)->toPlainText().size(), 200) << tag;
    }
    EXPECT_TRUE(help.page(2)->toPlainText().contains(QStringLiteral("7772")));
    EXPECT_TRUE(help.page(4)->toPlainText().contains(QStringLiteral("Queen of Spades")));
}

// A title bar shows each side window's caption whole, never "Hearts ... e Start".
TEST(SideWindows, WideEnoughForTheirCaption) {
    // The windows are held through their SideWindow base so that one loop measures all six. Each
    // is shown before it is measured, the caption is measured in the bold form of the window's own
    // font, and the window must be at least 100 pixels wider than that caption.
    std::vector<std::unique_ptr<SideWindow>> windows;
    windows.push_back(std::make_unique<GameStartWindow>());
    windows.push_back(std::make_unique<HelpWindow>());
    windows.push_back(std::make_unique<AboutWindow>());
    windows.push_back(std::make_unique<WatcherList>());
    windows.push_back(std::make_unique<TallyWindow>());
    windows.push_back(std::make_unique<DownloadWindow>());
    for (const auto& window : windows) {
        window->show();
        QFont bold = window->font();
        bold.setBold(true);
        const int caption = QFontMetrics(bold).horizontalAdvance(window->windowTitle());
        EXPECT_GE(window->width(), caption + 100) << window->windowTitle().toStdString();
    }
}

// The Keys page and the README's table of keys list the same keys, each
// with the same words.
TEST(HelpWindow, TheKeysPageHoldsEveryKeyOfTheReadme) {
    QFile readme(QStringLiteral(HEARTS_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    // The README's table is found by its header row. mid(2) skips that header and the separator
    // row under it, and the first line that does not start with a bar ends the table.
    const int start = text.indexOf(QStringLiteral("| key | what it does |"));
    ASSERT_GE(start, 0);
    QStringList readmeRows;
    for (const QString& line : text.mid(start).split(QLatin1Char('\n')).mid(2)) {
        if (!line.startsWith(QLatin1Char('|'))) {
            break;
        }
        readmeRows << line;
    }
    QStringList pageRows;
    // Rows are rebuilt from kHelpKeys in the README's own "| key | what |" form, so the order and
    // the wording must both match exactly.
    for (const KeyHelp& key : kHelpKeys) {
        pageRows << QStringLiteral("| %1 | %2 |")
                        .arg(QString::fromUtf8(key.key), QString::fromUtf8(key.what));
    }
    EXPECT_EQ(readmeRows, pageRows);

    HelpWindow help;
    help.showTopic(helptopic::kKeys);
    EXPECT_EQ(help.captionLabel->text(), QStringLiteral("Keys"));
    const QString page = help.currentPage()->toPlainText();
    // On the rendered page, only each key's description text is looked for.
    for (const KeyHelp& key : kHelpKeys) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(key.what))) << key.key;
    }
}

// The Computer Players page and docs/levels.md come from one run of the
// measuring script: every difference and count of hands of the one is on
// the other.
TEST(HelpWindow, TheComputerPlayersPageShowsTheMeasuredFigures) {
    QFile doc(QStringLiteral(HEARTS_LEVELS_DOC));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly | QIODevice::Text));
    HelpWindow help;
    help.showTopic(helptopic::kLevels);
    EXPECT_EQ(help.captionLabel->text(), QStringLiteral("Computer Players"));
    const QString page = help.currentPage()->toPlainText();
    int rows = 0;
    for (const QString& line : QString::fromUtf8(doc.readAll()).split(QLatin1Char('\n'))) {
        // Splitting a table row on bars leaves an empty cell 0 before the first bar, so six or
        // more cells means at least five columns. Only rows whose first column holds " against
        // three " count, and their columns 1, 2 and 5 must appear on the page.
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 6 || !cells[1].contains(QStringLiteral(" against three "))) {
            continue;
        }
        ++rows;
        for (int cell : {1, 2, 5}) {
            EXPECT_TRUE(page.contains(cells[cell].trimmed())) << cells[cell].toStdString();
        }
    }
    // At least three such rows must be found; otherwise an empty or renamed table would pass the
    // loop unchecked.
    EXPECT_GE(rows, 3);
    for (const char* level : {"Classic", "Strong", "Expert"}) {
        EXPECT_TRUE(page.contains(QLatin1String(level))) << level;
    }
}

TEST(AboutWindow, VersionAndLink) {
    AboutWindow about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Hearts - About"));
    EXPECT_EQ(about.version->text(), QStringLiteral("1.0.9"));
    EXPECT_EQ(about.size(), QSize(304, 174));
    QStringList opened;
    // The recorder replaces the real opener, so openLink records its target instead of launching
    // anything; returning true reports success.
    WebLink::opener() = [&](const QString& target) {
        opened.append(target);
        return true;
    };
    about.openLink();
    EXPECT_EQ(opened, QStringList{"http://www.orvane.com"});
}

TEST(Link, PrefixesByType) {
    const std::pair<WebLink::LinkType, const char*> cases[] = {
        {WebLink::LinkType::File, "file://"},     {WebLink::LinkType::Ftp, "ftp://"},
        {WebLink::LinkType::Gopher, "gopher://"}, {WebLink::LinkType::Http, "http://"},
        {WebLink::LinkType::Https, "https://"},   {WebLink::LinkType::Mailto, "mailto:"},
        {WebLink::LinkType::News, "news:"},       {WebLink::LinkType::Telnet, "telnet:"},
        {WebLink::LinkType::Wais, "wais:"},       {WebLink::LinkType::None, ""}};
    // Each link type maps to its scheme prefix, and None maps to the empty string.
    for (const auto& [type, prefix] : cases) {
        EXPECT_EQ(WebLink::prefix(type), QString::fromLatin1(prefix));
    }
    // A default WebLink has no target: open() fails without ever calling the opener, so calls
    // stays 0 even though the hook would return true.
    WebLink empty;
    int calls = 0;
    WebLink::opener() = [&](const QString&) { return ++calls > 0; };
    EXPECT_FALSE(empty.open());
    EXPECT_EQ(calls, 0);
}
