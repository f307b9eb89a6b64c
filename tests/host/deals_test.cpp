// A game's deals fixed before it begins: told only to the copies that ask,
// every deal following from the secret shown at the end, and checked by a
// copy; and a practice game that deals a recorded round again.
#include "hostharness.h"

#include "dealcheck.h"
#include "dealsecret.h"

#include <gtest/gtest.h>

using protocol::Command;

namespace {

// Cards of a CMD_mycards line.
hearts::CardMask cardsOf(const std::string& line) {
    const auto message = protocol::read(line, protocol::Side::Host);
    hearts::CardMask cards = 0;
    const std::vector<int>& pairs = message->list();
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        cards |= hearts::isCard(pairs[i + 1]) ? hearts::cardBit(pairs[i + 1]) : 0;
    }
    return cards;
}

// A game of computer players watched by a copy that asks for the deals (1)
// and one that does not (2).
struct WatchedGame {
    HostHarness host;
    WatchedGame(std::uint32_t seed) {
        host.join("Ann");
        host.request(1, Command::Features, 1, "claim,deals");
        host.join("Old");
        processrandom::setSeed(seed);
        host.game.receive(1, "CMD_startgame+Ann+100+0+");
        host.game.receive(1, "CMD_justwatch+1+1");
        host.game.receive(2, "CMD_justwatch+2+1");
        host.runTimers();
    }
};

} // namespace

TEST(Deals, OnlyTheCopyThatAskedIsToldAndTheSecretDealsEveryRound) {
    WatchedGame watched(77);
    HostHarness& host = watched.host;
    ASSERT_FALSE(host.to(1, Command::Winner).empty());

    // Ann: the commitment after the game's start, before its first deal;
    // the secret after the winner.
    const std::vector<std::string> toAnn = host.to(1);
    const auto at = [&](const std::string& prefix) {
        return std::find_if(toAnn.begin(), toAnn.end(),
                            [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }) -
               toAnn.begin();
    };
    ASSERT_EQ(host.to(1, Command::Dealcommit).size(), 1u);
    ASSERT_EQ(host.to(1, Command::Dealsecret).size(), 1u);
    EXPECT_LT(at("CMD_startgame+"), at("CMD_dealcommit+"));
    EXPECT_LT(at("CMD_dealcommit+"), at("CMD_startround+"));
    EXPECT_LT(at("CMD_winner+"), at("CMD_dealsecret+"));
    const std::string commitment = host.to(1, Command::Dealcommit)[0].substr(15, 64);
    const std::string secretText = host.to(1, Command::Dealsecret)[0].substr(15, 64);
    const std::optional<hearts::DealSecret> secret = hearts::dealSecretFromHex(secretText);
    ASSERT_TRUE(secret);
    EXPECT_EQ(hearts::commitmentOf(*secret), commitment);

    // Old hears nothing it did not hear before.
    for (const std::string& line : host.to(2)) {
        const auto message = protocol::read(line, protocol::Side::Host);
        ASSERT_TRUE(message) << line;
        EXPECT_NE(message->command(), Command::Dealcommit);
        EXPECT_NE(message->command(), Command::Dealsecret);
        EXPECT_NE(message->command(), Command::Features);
    }

    // Every hand of every round, as Ann was dealt it and as the host kept
    // the rounds, follows from the secret; so Ann's copy says.
    DealCheck check;
    check.gameStarted();
    check.committed(commitment);
    int round = 0;
    bool dealNext = false;
    for (const std::string& line : toAnn) {
        if (line.rfind("CMD_startround+", 0) == 0) {
            round = std::stoi(line.substr(15));
            dealNext = true;
        } else if (line.rfind("CMD_mycards+", 0) == 0 && dealNext) {
            dealNext = false;
            EXPECT_EQ(cardsOf(line), hearts::dealtCards(*secret, round)[1]) << "round " << round;
            check.dealt(round, 1, cardsOf(line));
        }
    }
    const auto& records = host.game.course().roundRecords();
    ASSERT_EQ(static_cast<int>(records.size()), round);
    ASSERT_GE(round, 3);
    std::vector<DealCheck::Dealt> all;
    for (const hearts::RoundRecord& record : records) {
        const hearts::Round dealt = hearts::roundAtDeal(record);
        for (int seat = 1; seat <= kSeats; ++seat) {
            const auto index = static_cast<std::size_t>(seat);
            EXPECT_EQ(dealt.hands[index].held(),
                      hearts::dealtCards(*secret, record.roundNumber)[index]);
            all.push_back({record.roundNumber, seat, dealt.hands[index].held()});
        }
        EXPECT_TRUE(record.complete());
    }
    check.setMoreHands([&] { return all; });
    EXPECT_EQ(check.revealed(secretText), DealCheck::Verdict::Verified);
    EXPECT_EQ(check.handsChecked(), round * 4);
    EXPECT_EQ(check.sentence(), "The deals of this game were fixed before it began: verified.");

    // Another secret, or a hand that differs, fails and says so.
    std::string other = secretText;
    other[0] = other[0] == '0' ? '1' : '0';
    EXPECT_EQ(check.revealed(other), DealCheck::Verdict::WrongSecret);
    EXPECT_NE(check.sentence().find("not the one it committed to"), std::string::npos);
    all[5].cards ^= hearts::cardBit(1) | hearts::cardBit(2);
    EXPECT_EQ(check.revealed(secretText), DealCheck::Verdict::HandsDiffer);
    EXPECT_NE(check.sentence().find("round 2"), std::string::npos) << check.sentence();
    // A game that committed to nothing is not checked.
    DealCheck none;
    EXPECT_EQ(none.revealed(secretText), DealCheck::Verdict::Unchecked);
    EXPECT_EQ(none.sentence(), "");
}

TEST(Deals, ATableOfCopiesThatNeverAskedPlaysTheDealsOfTheGenerator) {
    // The same seed with and without a copy that asks: only the deals differ.
    HostHarness plain;
    plain.startWatchedGame(77);
    plain.runTimers();
    ASSERT_FALSE(plain.to(1, Command::Winner).empty());
    EXPECT_TRUE(plain.to(1, Command::Dealcommit).empty());
    EXPECT_TRUE(plain.to(1, Command::Dealsecret).empty());
    hearts::Round round;
    hearts::Random random{77};
    hearts::deal(round, random);
    EXPECT_EQ(hearts::roundAtDeal(plain.game.course().roundRecords().front()).hands[3].held(),
              round.hands[3].held());
    EXPECT_FALSE(plain.game.course().dealSecret());
}

TEST(Deals, APracticeGameDealsTheRecordedHandsWithTheirPassing) {
    WatchedGame watched(5);
    const std::vector<hearts::RoundRecord> records = watched.host.game.course().roundRecords();
    ASSERT_GE(records.size(), 3u);
    const hearts::RoundRecord& across = records[2];
    ASSERT_EQ(across.passDirection, 3);

    HostHarness host;
    host.join("You");
    host.request(1, Command::Features, 1, "deals");
    host.game.replayDeal("You", 100, across);
    EXPECT_TRUE(host.game.course().practice());
    EXPECT_TRUE(host.to(1, Command::Dealcommit).empty()) << "nothing is committed for a replay";
    // Told at the table once the game has started, never counted.
    EXPECT_EQ(host.to(1, Command::Chat),
              std::vector<std::string>{
                  "CMD_chat+0+The deal of round 3 is dealt again: a practice game, counted "
                  "nowhere.|clBlue"});
    const std::vector<std::string> cards = host.to(1, Command::Mycards);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cardsOf(cards[0]), hearts::roundAtDeal(across).hands[1].held());
    EXPECT_EQ(host.to(1, Command::Passcards), std::vector<std::string>{"CMD_passcards+1+3+"});
    const hearts::RoundRecord& again = host.game.course().roundRecords().front();
    EXPECT_EQ(again.dealt, across.dealt);
    EXPECT_EQ(again.roundNumber, 1);
}
