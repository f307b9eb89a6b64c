// The settings file: the INI rules, and the main window's load, save and
// close rule on real files in the run's temporary folder.
#include "gamestartwindow.h"
#include "inifile.h"
#include "mainmenus.h"
#include "mainwindow.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <QMenu>

#include <gtest/gtest.h>

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing settings file compares like an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeAll(const QString& path, const QString& text) {
    QFile file(path);
    // Truncate replaces whatever the file held before.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// A main window with its game start dialog, and the settings file as given.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        windows.gameStart = new GameStartWindow(&chat);
        chat.attach(windows);
        chat.show();
        // The file is removed after the window is shown, so each test starts with no settings file
        // whatever showing the window did.
        QFile::remove(chat.settingsPath());
    }
    void TearDown() override { QFile::remove(chat.settingsPath()); }
    void givenFile(const QString& text) { writeAll(chat.settingsPath(), text); }
    QString savedFile() { return readAll(chat.settingsPath()); }
    // Finds the text size menu item whose object name is textSize followed by the points; nullptr
    // when the menu has no such size.
    QAction* textSizeItem(int points) {
        for (QAction* item : chat.options().textSizeItems) {
            if (item->objectName() == QStringLiteral("textSize%1").arg(points)) {
                return item;
            }
        }
        return nullptr;
    }

    MainWindow chat{QStringList{"Tester", "127.0.0.1"}};
    MainWindow::Windows windows;
};

} // namespace

TEST(IniFile, AFarTooLargeFileIsNeitherReadNorOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ini"));
    QByteArray big = "[agame]\nTextsize=12\n";
    // Twice the size limit, after a valid section, so only the size can be the reason the file is
    // not read.
    big += QByteArray(2 * IniFile::kMaxBytes, ';');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(big);
    }
    IniFile ini(path);
    // The file was not read, so the default "8" comes back and not the file's 12.
    EXPECT_EQ(
        ini.readString(QStringLiteral("agame"), QStringLiteral("Textsize"), QStringLiteral("8")),
        QStringLiteral("8"));
    ini.writeString(QStringLiteral("agame"), QStringLiteral("Textsize"), QStringLiteral("10"));
    // The save is refused, and the file below is still byte for byte what was written.
    EXPECT_FALSE(ini.save());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), big);
}

TEST(IniFile, KeepsOtherSectionsAndMatchesWithoutCase) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvanelobby.ini"));
    writeAll(path,
             QStringLiteral("; the lobby's own\r\n[Lobby]\r\nServer=example\r\n\r\n"
                            "[AGAME]\r\nTEXTSIZE = 12 \r\nWidth=800\r\n\r\n[Other]\r\nx=1\r\n"));
    IniFile ini(path);
    // Section and key names match without case, and the spaces around " 12 " are dropped.
    EXPECT_EQ(ini.readString(QStringLiteral("agame"), QStringLiteral("textsize"), QString()),
              QStringLiteral("12"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("agame"), QStringLiteral("Top"), 3), 3);
    EXPECT_EQ(ini.readString(QStringLiteral("lobby"), QStringLiteral("SERVER"), QString()),
              QStringLiteral("example"));
    ini.writeString(QStringLiteral("agame"), QStringLiteral("Textsize"), QStringLiteral("14"));
    ini.writeString(QStringLiteral("agame"), QStringLiteral("Top"), QStringLiteral("5"));
    ini.writeString(QStringLiteral("new"), QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(ini.save());
    // The existing key is rewritten in place under the writer's spelling, the new key Top goes at
    // the end of its section before the blank line, and the new section goes at the end of the
    // file, while the comment, the other sections and the CRLF line ends stay.
    EXPECT_EQ(
        readAll(path),
        QStringLiteral("; the lobby's own\r\n[Lobby]\r\nServer=example\r\n\r\n"
                       "[AGAME]\r\nTextsize=14\r\nWidth=800\r\nTop=5\r\n\r\n[Other]\r\nx=1\r\n"
                       "\r\n[new]\r\nk=v\r\n"));
    // Unreadable numbers give the default.
    writeAll(path, QStringLiteral("[agame]\nTop=abc\nLeft=\n"));
    IniFile bad(path);
    EXPECT_EQ(bad.readInteger(QStringLiteral("agame"), QStringLiteral("Top"), 3), 3);
    // A non-number and an empty value both give the default.
    EXPECT_EQ(bad.readInteger(QStringLiteral("agame"), QStringLiteral("Left"), 3), 3);
    // No file: defaults; a save into a folder that is not there fails.
    IniFile none(dir.filePath(QStringLiteral("missing/none.ini")));
    EXPECT_EQ(none.readString(QStringLiteral("agame"), QStringLiteral("Safe"), QStringLiteral("0")),
              QStringLiteral("0"));
    // The folder "missing" does not exist, so the save fails.
    EXPECT_FALSE(none.save());
}

TEST_F(SettingsFile, NoFileGivesTheDefaults) {
    chat.resetPlacement();
    // resetPlacement() first, so the bounds checked below are exactly the ones set here.
    chat.setBounds(QRect(40, 50, 900, 600));
    chat.loadSettings();
    // No placement in the file: the window stays where it was put.
    EXPECT_EQ(chat.bounds(), QRect(40, 50, 900, 600));
    // 8 points, but never smaller than the desktop's own text.
    const int least = OptionsMenu::desktopTextSize();
    // 8 points unless the desktop text is larger: a desktop size of 10 gives 10, a size of 6 gives
    // 8.
    EXPECT_EQ(chat.chat().chatView->textSize(), std::max(8, least));
    for (int points : {8, 10, 12, 14}) {
        EXPECT_EQ(textSizeItem(points)->isChecked(), points == std::max(8, least)) << points;
        // Sizes smaller than the desktop's text are offered but disabled.
        EXPECT_EQ(textSizeItem(points)->isEnabled(), points >= least) << points;
    }
    EXPECT_TRUE(chat.options().playSoundsAction->isChecked());
    EXPECT_TRUE(chat.options().chatterSoundsAction->isChecked());
    EXPECT_TRUE(chat.options().classicTurnSoundAction->isChecked());
    EXPECT_TRUE(chat.table().normalAction->isChecked());
    EXPECT_EQ(chat.chat().chatColour(), colortext::kBlack);
    // No play-to score in the file: the dialog says what the table says.
    EXPECT_EQ(windows.gameStart->playToText(), QStringLiteral("100"));
    EXPECT_EQ(windows.gameStart->computerLevel(), hearts::Level::Classic);
}

TEST_F(SettingsFile, UnusualValues) {
    givenFile(
        QStringLiteral("[agame]\nTextsize=11\nBotspeed=abc\nTextcolor=$00FF0000\n"
                       "Playtoscore=x\nSafe=1\nPlaysounds=false\nTurnsound=1\n"
                       "ChatterSounds=false\nPhrase4=/me bows\nPhrase5=\nComputerlevel=strong\n"));
    // Set before the load; the unreadable Playtoscore=x then leaves 200 in place.
    windows.gameStart->setPlayTo(200);
    chat.loadSettings();
    EXPECT_EQ(chat.chat().chatView->textSize(), 11);
    for (QAction* item : chat.options().textSizeItems) {
        // 11 is not one of the menu's sizes, so it is used but no item is checked.
        EXPECT_FALSE(item->isChecked());
    }
    // A size the menu does not offer still shows, in the menu's title.
    const auto* sizes = qobject_cast<QMenu*>(chat.options().textSizeItems[0]->parent());
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->title(), QStringLiteral("Text Si&ze: 11"));
    // The unreadable Botspeed=abc gives 1000 ms.
    EXPECT_EQ(chat.botSpeedMs(), 1000);
    // The normal speed item stays checked, matching the 1000 ms default.
    EXPECT_TRUE(chat.table().normalAction->isChecked());
    // The hexadecimal $00FF0000 is read as blue.
    EXPECT_EQ(chat.chat().chatColour(), colortext::kBlue);
    EXPECT_EQ(windows.gameStart->playToText(), QStringLiteral("200"));
    EXPECT_EQ(windows.gameStart->safeState(), 1);
    EXPECT_EQ(windows.gameStart->computerLevel(), hearts::Level::Strong);
    EXPECT_FALSE(chat.options().playSoundsAction->isChecked());
    EXPECT_FALSE(chat.sounds().playSounds);
    EXPECT_TRUE(chat.options().newTurnSoundAction->isChecked());
    EXPECT_EQ(chat.state().game().turnSound(), 1);
    EXPECT_FALSE(chat.options().chatterSoundsAction->isChecked());
    EXPECT_EQ(chat.chat().phrase(4), QStringLiteral("/me bows"));
    // The empty Phrase5 gives the built-in phrase instead of an empty one.
    EXPECT_EQ(chat.chat().phrase(5), QStringLiteral("Brilliant!"));

    chat.saveSettings();
    const QString saved = savedFile();
    // The save writes each value in its own spelling, such as clBlue for the colour and Strong for
    // the level, not the text that was read.
    for (const char* line : {"Textsize=11", "Textcolor=clBlue", "Botspeed=1000", "Playtoscore=200",
                             "Safe=1", "Turnsound=1", "ChatterSounds=false", "Playsounds=false",
                             "Phrase4=/me bows", "Computerlevel=Strong"}) {
        EXPECT_TRUE(saved.contains(QLatin1String(line))) << line << "\n" << saved.toStdString();
    }
}

TEST_F(SettingsFile, TheComputerLevelIsReadInAnyCaseAndSavedByItsName) {
    struct Case {
        const char* stored;
        hearts::Level level;
        const char* saved;
    };
    const Case cases[] = {{"EXPERT", hearts::Level::Expert, "Computerlevel=Expert"},
                          {"strong", hearts::Level::Strong, "Computerlevel=Strong"},
                          {"classic", hearts::Level::Classic, "Computerlevel=Classic"},
                          // Never offered at a table, or no level at all.
                          {"strong1", hearts::Level::Classic, "Computerlevel=Classic"},
                          {"hard", hearts::Level::Classic, "Computerlevel=Classic"}};
    for (const Case& c : cases) {
        givenFile(QStringLiteral("[agame]\nComputerlevel=%1\n").arg(QLatin1String(c.stored)));
        // Each case loads a new file and saves over it, so every check sees only its own case's
        // value.
        chat.loadSettings();
        EXPECT_EQ(windows.gameStart->computerLevel(), c.level) << c.stored;
        chat.saveSettings();
        EXPECT_TRUE(savedFile().contains(QLatin1String(c.saved))) << c.stored;
    }
}

TEST_F(SettingsFile, OptionChangesSaveAtOnce) {
    // A section this window does not use must survive every save below.
    givenFile(QStringLiteral("[lobby]\nkeep=me\n"));
    textSizeItem(14)->trigger();
    EXPECT_TRUE(savedFile().contains(QLatin1String("Textsize=14")));
    chat.table().fastAction->trigger();
    // The fast speed item stores 500 ms at once, with no separate save call.
    EXPECT_TRUE(savedFile().contains(QLatin1String("Botspeed=500")));
    chat.options().playSoundsAction->trigger();
    EXPECT_TRUE(savedFile().contains(QLatin1String("Playsounds=false")));
    chat.options().newTurnSoundAction->trigger();
    EXPECT_TRUE(savedFile().contains(QLatin1String("Turnsound=1")));
    EXPECT_TRUE(savedFile().contains(QLatin1String("[lobby]\nkeep=me\n")));
}

TEST_F(SettingsFile, TheCloseRule) {
    chat.loadSettings();
    // Not moved or resized since the load: nothing is written.
    ASSERT_FALSE(QFile::exists(chat.settingsPath()));
    chat.close();
    EXPECT_FALSE(QFile::exists(chat.settingsPath()));

    chat.show();
    // Setting the bounds after the load counts as a move, so the close now writes the placement.
    chat.setBounds(QRect(20, 30, 800, 560));
    chat.close();
    EXPECT_TRUE(savedFile().contains(QLatin1String("Top=30\nLeft=20\nWidth=800\nHeight=560")))
        << savedFile().toStdString();

    // Larger than the work area: stored 15 pixels smaller that way.
    QFile::remove(chat.settingsPath());
    chat.show();
    const QRect work = chat.screen()->availableGeometry();
    // 100 pixels wider than the work area is stored as the work width plus 85: a 1920 wide work
    // area with a 2020 wide window gives Width=2005.
    chat.setBounds(QRect(0, 0, work.width() + 100, 600));
    chat.close();
    EXPECT_TRUE(savedFile().contains(QStringLiteral("Width=%1\nHeight=600").arg(work.width() + 85)))
        << savedFile().toStdString();
}

TEST_F(SettingsFile, TheClientAreaNeverShrinksBelowTheBoard) {
    chat.resize(300, 200);
    // Asked for 300 by 200, the board area still keeps at least 767 by 478.
    EXPECT_GE(chat.centralWidget()->width(), 767);
    EXPECT_GE(chat.centralWidget()->height(), 478);
}

TEST_F(SettingsFile, ScrollChatOffTwinsShowOneCheckMark) {
    // The Options menu item and the chat's own item stay in step in both directions, and both
    // drive the chat view's scrolling.
    chat.options().scrollChatOffAction->trigger();
    EXPECT_TRUE(chat.chat().scrollChatOffAction->isChecked());
    EXPECT_TRUE(chat.chat().chatView->scrollOff());
    chat.chat().scrollChatOffAction->trigger();
    EXPECT_FALSE(chat.options().scrollChatOffAction->isChecked());
    EXPECT_FALSE(chat.chat().chatView->scrollOff());
}
