/*
 * Tests the chat panel with its outside world replaced by lambdas. The fixture points the panel's
 * status line, seat naming, send, seat and connection hooks at members that record what happens. A
 * recording sink stands behind the Sounds object, so nothing is heard. Tests type a line and call
 * sendLine, then compare the protocol lines gathered by takeSent. Seat number 0 means not logged
 * in, because connected returns mySeat != 0.
 */
#include "chatpanel.h"
#include "picturebutton.h"
#include "sounds.h"

#include "wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Records what would be heard.
struct RecordingSink : SoundSink {
    // Keeps the names asked for, in order, so a test can compare them with what the panel should
    // have played.
    void play(const QString& name) override { played.append(name); }
    QStringList played;
};

class Chat : public ::testing::Test {
protected:
    void SetUp() override {
        panel.statusLine = [this](const QString& line) { statusLines.append(line); };
        // Only seats 1 to 4 get a name such as "Seat2"; a watcher's number such as 6 or 7 gets an
        // empty string.
        panel.seatName = [](int seat) {
            return seat >= 1 && seat <= 4 ? QStringLiteral("Seat%1").arg(seat) : QString();
        };
        panel.send = [this](const std::string& line) { sent.push_back(line); };
        panel.mySeat = [this] { return mySeat; };
        panel.connected = [this] { return mySeat != 0; };
    }
    // Logged in as this number.
    void arrive(int number) { mySeat = number; }
    // What the panel has sent since the last look.
    std::vector<std::string> takeSent() {
        std::vector<std::string> lines;
        // Swapping leaves sent empty, so each check sees only the lines sent since the previous
        // call.
        lines.swap(sent);
        return lines;
    }
    void type(const QString& text) {
        panel.chatInput->setText(text);
        panel.sendLine();
    }

    // Members are built in declaration order: sink before sounds, and sounds before panel, so each
    // one refers to an object that is already constructed.
    int mySeat = 0;
    std::vector<std::string> sent;
    RecordingSink sink;
    Sounds sounds{sink};
    ChatPanel panel{sounds};
    QStringList statusLines;
};

} // namespace

TEST_F(Chat, SendingLines) {
    // Before login nothing is sent and the text stays.
    type(QStringLiteral("early"));
    EXPECT_EQ(panel.chatInput->text(), QStringLiteral("early"));
    EXPECT_TRUE(takeSent().empty());

    arrive(2);
    struct Case {
        const char* typed;
        std::vector<std::string> sent;
    };
    // Each case expects either one line in the default colour clBlack or none. "/mewaves" loses
    // its first four characters and sends "aves". "/quit" and an empty line send nothing, but the
    // input is still cleared.
    const Case cases[] = {
        {"hello + world|x", {"CMD_chat+2+hello + world|x|clBlack"}},
        {"/me waves", {"CMD_action+2+waves|clBlack"}},
        {"/me", {"CMD_action+2+|clBlack"}},
        {"/mewaves", {"CMD_action+2+aves|clBlack"}},
        {"/quit", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(takeSent(), c.sent) << c.typed;
        EXPECT_TRUE(panel.chatInput->text().isEmpty()) << c.typed;
    }
    // The colour goes out as '$' followed by eight hex digits with leading zeros: 0x123456 becomes
    // "$00123456".
    panel.setChatColour(0x123456);
    type(QStringLiteral("hi"));
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_chat+2+hi|$00123456"});
}

TEST_F(Chat, ReceivedLinesAndTheirColours) {
    struct Case {
        std::string body;
        colortext::ColorValue colour;
        QString text;
    };
    // Only a single trailing "|name" with a known colour name sets the colour. More than one bar,
    // no bar, or an unknown name all fall back to red, and the shown text stops at the first bar.
    // Lines from seat 2 use style 7.
    const Case cases[] = {
        {"Ann chats: hi|clBlue", colortext::kBlue, "Ann chats: hi "},
        {"Ann chats: a|b|clBlue", colortext::kRed, "Ann chats: a "},
        {"Ann chats: no colour", colortext::kRed, "Ann chats: no colour "},
        {"Ann chats: bad|clPlaid", colortext::kRed, "Ann chats: bad "},
    };
    for (const Case& c : cases) {
        // Clearing first makes lastBlock hold this case's line alone.
        panel.chatView->clearMainChat();
        panel.chatReceived(2, c.body);
        EXPECT_EQ(panel.chatView->document()->lastBlock().text(), c.text) << c.body;
        EXPECT_EQ(panel.chatView->styleColour(7), colortext::toColor(c.colour)) << c.body;
    }
}

TEST_F(Chat, TheInputPromptSmiliesAndPaste) {
    EXPECT_EQ(panel.chatInput->text(), QStringLiteral("<Enter Chat Here>"));
    // The third smiley action inserts code 12, so action index 2 maps to code 12, and the prompt
    // is replaced rather than added to.
    panel.smilies()->actions().at(2)->trigger();
    EXPECT_EQ(panel.chatInput->text(), QStringLiteral(":)#12"));
    panel.chatInput->setText(QStringLiteral("<Enter Chat Here>"));
    // A key typed over the prompt replaces it: the result is "a", not the prompt followed by "a".
    QTest::keyClick(panel.chatInput, Qt::Key_A);
    EXPECT_EQ(panel.chatInput->text(), QStringLiteral("a"));
    QApplication::clipboard()->setText(QStringLiteral(" pasted"));
    panel.chatInput->pasteAtEnd();
    EXPECT_EQ(panel.chatInput->text(), QStringLiteral("a pasted"));
    // The paste goes at the end and the cursor follows it: 1 + 7 characters gives position 8.
    EXPECT_EQ(panel.chatInput->cursorPosition(), 8);
}

TEST_F(Chat, PhraseButtonsSendOnceEveryTwoSeconds) {
    arrive(3);
    panel.setPhrase(4, QStringLiteral("/me bows"));
    // Built-in phrase 7 is sent as an action. The click on 4 straight after it falls inside the
    // guard, so only one line goes out.
    panel.phraseClicked(7);
    panel.phraseClicked(4);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_action+3+says: Thanks!|clBlack"});
    EXPECT_FALSE(panel.phraseGuardOpen());
    // Closed until the time is up, however long the machine takes.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (panel.phraseGuardOpen()) {
                return true;
            }
            // Each click while the guard is closed must send nothing. The wait allows 5000 ms more
            // than the guard time, for slow machines.
            panel.phraseClicked(4);
            EXPECT_TRUE(takeSent().empty());
            return false;
        },
        ChatPanel::kPhraseGuardMs + 5000));
    // A real click works once the guard opens, and the button's tooltip shows its phrase.
    QTest::mouseClick(panel.phraseButtons[4], Qt::LeftButton);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_action+3+bows|clBlack"});
    EXPECT_EQ(panel.phraseButtons[4]->toolTip(), QStringLiteral("/me bows"));
    EXPECT_EQ(ChatPanel::builtInPhrase(9), QStringLiteral("Good Game Everyone!"));
}

TEST_F(Chat, ChatterSoundsGoOutFromSeatsOnly) {
    panel.soundChosen(5); // before login
    EXPECT_TRUE(takeSent().empty());
    arrive(2);
    // Index 0 is the cancel entry and sends nothing. Action 13 sends wave13, so the action index
    // is the wave number. The 21 actions are cancel plus twenty waves.
    panel.soundChosen(0); // "<Cancel>"
    panel.soundsMenu.actions().at(13)->trigger();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"CMD_playasound+2+wave13+"});
    EXPECT_EQ(panel.soundsMenu.actions().size(), 21);
    EXPECT_EQ(panel.soundsMenu.actions().at(5)->text(), QStringLiteral("Where have you been?"));
    EXPECT_EQ(panel.soundsMenu.actions().at(5)->toolTip(), QStringLiteral("Where have you been?"));
}

TEST_F(Chat, AWatcherSendsNoChatterSound) {
    arrive(6);
    // Seat 6 is not a player seat, so its chosen sound is not sent.
    panel.soundChosen(3);
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(Chat, ReceivedChatterSoundsPlayOrBecomeLines) {
    // Chatter sounds play even with playSounds off. The name is upper-cased: wave13 plays as
    // "WAVE13".
    sounds.playSounds = false;
    sounds.chatterSounds = true;
    panel.playChatterSound(2, "wave13");
    EXPECT_EQ(sink.played, QStringList{"WAVE13"});
    // With chatter sounds off, a valid sound from a named seat becomes a status line, and wave13
    // is called Applause. Seat 7, wave99 and a cue name such as "queen" produce nothing.
    sounds.chatterSounds = false;
    panel.playChatterSound(2, "wave13");
    panel.playChatterSound(7, "wave1");
    panel.playChatterSound(2, "wave99");
    panel.playChatterSound(2, "queen");
    EXPECT_EQ(statusLines, QStringList{"0+Seat2: <Chatter Sound> Applause"});
    EXPECT_EQ(sink.played.size(), 1);
}

TEST(Sounds, GameCuesFollowPlaySounds) {
    struct Sink : SoundSink {
        void play(const QString& name) override { played.append(name); }
        QStringList played;
    } sink;
    Sounds sounds(sink);
    // Cues obey playSounds alone: "queen" plays as "QUEEN", then "turn" stays silent once
    // playSounds is off.
    sounds.playCue(QStringLiteral("queen"));
    sounds.playSounds = false;
    sounds.playCue(QStringLiteral("turn"));
    EXPECT_EQ(sink.played, QStringList{"QUEEN"});
}

TEST(Sounds, EveryRecordingIsInTheProgram) {
    QStringList names = {"CLICK",     "ENTERED", "ERROR",   "PLACECARD",   "QUEEN",
                         "ROUNDOVER", "TURN",    "TURNNEW", "TURNOVERBAD", "TURNOVERGOOD",
                         "WINNER",    "SHUFFLE", "DEAL"};
    // Recordings run from WAVE1 to WAVE20; wave21 has none. Each name must resolve in upper and
    // lower case.
    for (int n = 1; n <= 20; ++n) {
        names.append(QStringLiteral("WAVE%1").arg(n));
    }
    for (const QString& name : names) {
        EXPECT_FALSE(QtSoundSink::resourceFor(name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(QtSoundSink::resourceFor(name.toLower()).isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(QtSoundSink::resourceFor(QStringLiteral("wave21")).isEmpty());
    // Playing on a machine without audio output is silent, never an error.
    QtSoundSink real;
    real.play(QStringLiteral("CLICK"));
}
