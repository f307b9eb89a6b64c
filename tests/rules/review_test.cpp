// A round looked back at: deals fixed by a secret, a round played again
// from its record, the Strong player's weighing of a player's choices from
// that seat's view alone, and the reasons of the computer seats.
#include "cardname.h"
#include "cardtext.h"
#include "classic.h"
#include "dealsecret.h"
#include "roundreview.h"
#include "sha256.h"

#include <gtest/gtest.h>

#include <set>

using namespace hearts;

namespace {

// Small budgets and no deadline to speak of: the same answer on any
// machine, however slow the build.
SearchBudget steadyBudget() {
    SearchBudget budget;
    budget.iterations = 600;
    budget.maxMilliseconds = 600000;
    return budget;
}

// A round played through by computer seats as the host plays one, kept as
// its record, with the round as it stood before every card.
struct PlayedRound {
    RoundRecord record;
    std::vector<Round> before;
    Round end;
};

PlayedRound playRecorded(std::uint32_t seed, int roundNumber, const std::array<Level, 5>& levels) {
    PlayedRound played;
    RoundRecord& record = played.record;
    Random random{seed};
    Round round;
    startRound(round, roundNumber, false);
    deal(round, random);
    record.roundNumber = roundNumber;
    record.passDirection = round.passDirection;
    record.gameSeed = seed;
    for (int seat = 1; seat <= kSeats; ++seat) {
        const auto at = static_cast<std::size_t>(seat);
        record.computer[at] = levels[at];
        for (int slot = 1; slot <= kSlots; ++slot) {
            record.dealt[at][static_cast<std::size_t>(slot)] = round.hands[at].at(slot);
        }
    }
    if (round.passDirection != 0) {
        round.phase = Phase::Pass;
        for (int seat = 1; seat <= kSeats; ++seat) {
            const auto at = static_cast<std::size_t>(seat);
            const std::array<int, 3> slots = levels[at] == Level::Classic
                                                 ? computerPass(round.hands[at])
                                                 : strongPass(round.hands[at]);
            record.passSlots[at] = slots;
            choosePass(round, seat, slots);
        }
        exchangePasses(round);
    }
    int seat = beginPlay(round);
    for (int trick = 0; trick < kSlots; ++trick) {
        for (int k = 0; k < kSeats; ++k) {
            round.turn = seat;
            played.before.push_back(round);
            const int slot =
                levels[static_cast<std::size_t>(seat)] == Level::Classic
                    ? computerPlay(round, seat, random)
                    : strongPlay(round, seat, decisionSeed(seed, roundNumber, round, seat),
                                 steadyBudget());
            record.plays.push_back({seat, round.hands[static_cast<std::size_t>(seat)].at(slot)});
            round.trick.leadTwoOfClubs = false;
            playCard(round, seat, slot);
            seat = seat % kSeats + 1;
        }
        seat = endTrick(round).taker;
    }
    played.end = round;
    record.moon = scoreRound(round);
    record.scored = round.points;
    return played;
}

constexpr std::array<Level, 5> kClassic = {Level::Classic, Level::Classic, Level::Classic,
                                           Level::Classic, Level::Classic};

} // namespace

TEST(DealSecret, Sha256GivesThePublishedDigests) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 55, 56 and 64 bytes: the padding's edges.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexOf(sha256(c.message)), c.digest) << c.message.size() << " bytes";
    }
}

TEST(DealSecret, EveryRoundIsAWholeDeckFromTheSecretAlone) {
    const DealSecret secret = dealSecretFromSeed(12);
    std::set<CardMask> firstHands;
    for (int round = 1; round <= 30; ++round) {
        const auto cards = dealtCards(secret, round);
        CardMask all = 0;
        for (int seat = 1; seat <= kSeats; ++seat) {
            EXPECT_EQ(std::popcount(cards[static_cast<std::size_t>(seat)]), 13);
            EXPECT_EQ(all & cards[static_cast<std::size_t>(seat)], 0u);
            all |= cards[static_cast<std::size_t>(seat)];
        }
        EXPECT_EQ(all, kAllCards);
        firstHands.insert(cards[1]);
        // The same secret, the same deal; the slots are filled 1 to 13.
        Round dealt;
        dealFromSecret(dealt, secret, round);
        EXPECT_EQ(dealt.hands[2].held(), cards[2]);
        EXPECT_EQ(dealt.hands[2].slotMask(), 0x3FFE);
    }
    EXPECT_EQ(firstHands.size(), 30u) << "every round is dealt afresh";
    EXPECT_NE(dealtCards(dealSecretFromSeed(13), 1), dealtCards(secret, 1));
    DealSecret flipped = secret;
    flipped.bytes[31] ^= 1;
    EXPECT_NE(dealtCards(flipped, 1), dealtCards(secret, 1));

    // The secret as the table sees it, and its commitment.
    EXPECT_EQ(dealSecretFromHex(hexOf(secret)), secret);
    std::string upper = hexOf(secret);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(dealSecretFromHex(upper), secret);
    EXPECT_FALSE(dealSecretFromHex(hexOf(secret).substr(1)));
    EXPECT_FALSE(dealSecretFromHex(hexOf(secret).substr(1) + "g"));
    EXPECT_EQ(commitmentOf(secret), hexOf(sha256(secret.bytes.data(), secret.bytes.size())));
    EXPECT_NE(freshDealSecret(), freshDealSecret());
}

TEST(ReviewRound, TheRecordGivesBackTheRoundAsItStoodAtEveryCard) {
    for (std::uint32_t seed : {3u, 17u, 2024u}) {
        for (int roundNumber : {1, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", round " << roundNumber);
            const PlayedRound played = playRecorded(seed, roundNumber, kClassic);
            const RoundRecord& record = played.record;
            ASSERT_EQ(record.plays.size(), 52u);
            EXPECT_TRUE(record.complete());
            for (std::size_t i = 0; i < record.plays.size(); ++i) {
                const Round again = roundBefore(record, i);
                const Round& was = played.before[i];
                for (int seat = 1; seat <= kSeats; ++seat) {
                    const auto at = static_cast<std::size_t>(seat);
                    for (int slot = 1; slot <= kSlots; ++slot) {
                        ASSERT_EQ(again.hands[at].at(slot), was.hands[at].at(slot)) << i;
                    }
                }
                ASSERT_EQ(again.trickCards, was.trickCards) << i;
                ASSERT_EQ(again.points, was.points) << i;
                ASSERT_EQ(again.voidSuits, was.voidSuits) << i;
                ASSERT_EQ(again.turn, was.turn) << i;
                ASSERT_EQ(again.trick.leader, was.trick.leader) << i;
                ASSERT_EQ(again.trick.heartsBroken, was.trick.heartsBroken) << i;
                ASSERT_EQ(again.trick.leadTwoOfClubs, was.trick.leadTwoOfClubs) << i;
                ASSERT_EQ(again.passedCards, was.passedCards) << i;
            }
            // The tricks as the review shows them: 13, their takers leading
            // next, their points adding up to the round's.
            const std::vector<ReviewTrick> tricks = tricksOf(record);
            ASSERT_EQ(tricks.size(), 13u);
            int points = 0;
            for (std::size_t t = 0; t < tricks.size(); ++t) {
                points += tricks[t].points;
                if (t + 1 < tricks.size()) {
                    EXPECT_EQ(tricks[t + 1].leader, tricks[t].taker);
                }
            }
            EXPECT_EQ(points, 26);
            EXPECT_EQ(tricks.back().pointsAfter, played.end.points);
            // Every Classic card is one its rules give at that moment.
            for (std::size_t i = 0; i < record.plays.size(); ++i) {
                const auto& play = record.plays[i];
                EXPECT_NE(classicRuleFor(played.before[i], play.seat, play.card),
                          ClassicRule::NotItsRule)
                    << i << " " << cardText(play.card);
            }
        }
    }
}

namespace {

// A round in its play: the hands left (seat 1..4), the trick so far led by
// `leader`, every other card played, hearts broken, the points so far.
Round position(const std::array<const char*, 5>& hands, int leader,
               const std::vector<std::string>& trick, const std::array<int, 5>& points) {
    Round round;
    startRound(round, 4, false);
    CardMask held = 0;
    for (int seat = 1; seat <= kSeats; ++seat) {
        int slot = 1;
        for (int c : hand(hands[static_cast<std::size_t>(seat)])) {
            round.hands[static_cast<std::size_t>(seat)].put(slot++, c);
            held |= cardBit(c);
        }
    }
    round.phase = Phase::Play;
    round.trick.firstTrick = false;
    round.trick.heartsBroken = true;
    round.points = points;
    round.trick.pointsTaker = kSeveralTakers;
    round.trick.leader = leader;
    int seat = leader;
    // The cards on the table count among the cards played.
    for (const std::string& text : trick) {
        const int c = card(text);
        round.trickCards[static_cast<std::size_t>(seat)] = c;
        round.trick.ledCard = round.trick.ledCard == 0 ? c : round.trick.ledCard;
        seat = seat % kSeats + 1;
    }
    round.turn = seat;
    round.playedCards = kAllCards & ~held;
    return round;
}

} // namespace

TEST(ReviewRound, TheClassicRuleOfACardIsNamed) {
    const struct {
        const char* what;
        std::array<const char*, 5> hands;
        int leader;
        std::vector<std::string> trick;
        const char* card;
        ClassicRule rule;
    } cases[] = {
        {"queen onto the king",
         {"", "QS 3S 4D", "5S 6D", "7C 8C", "9D 10D KD"},
         2,
         {"5S", "KS"},
         "QS",
         ClassicRule::QueenOnHigherSpade},
        {"queen when void",
         {"", "QS 3S 4D", "5C 6D", "7C 8C", "9C 10D KD"},
         2,
         {"5C", "7C", "9C"},
         "QS",
         ClassicRule::QueenWhenVoid},
        {"first of the suit",
         {"", "9D 3S 4D", "5C 6D", "7C 8C", "9C 10D KD"},
         2,
         {"6D", "7C", "KD"},
         "9D",
         ClassicRule::Follow},
        {"not the first of the suit",
         {"", "9D 3S 4D", "5C 6D", "7C 8C", "9C 10D KD"},
         2,
         {"6D", "7C", "KD"},
         "4D",
         ClassicRule::NotItsRule},
        {"highest heart away",
         {"", "2H 9H 3S", "5C 6D", "7C 8C", "9C 10D KD"},
         2,
         {"5C", "7C", "9C"},
         "9H",
         ClassicRule::PointsAway},
        {"a safe lead",
         {"", "2H 9H 3S", "5C 6D", "7C 8C", "9C 10D KD"},
         1,
         {},
         "3S",
         ClassicRule::RandomLead},
        {"nothing but high spades",
         {"", "AS KS", "5C 6D", "7C 8C", "9C 10D"},
         1,
         {},
         "AS",
         ClassicRule::HighLead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Round round = position(c.hands, c.leader, c.trick, {0, 5, 4, 0, 0});
        EXPECT_EQ(classicRuleFor(round, 1, card(c.card)), c.rule);
        EXPECT_FALSE(classicReason(c.rule).empty());
    }
}

TEST(ReviewRound, KeepingTheQueenUnderTheAceIsMarkedWithItsCost) {
    // Seat 2 led the ace of spades; the king is gone. Seat 1 holds the queen
    // and the three of spades, and the others hold the low spades left: the
    // queen goes safely now, or may be caught later.
    const Round round =
        position({"", "QS 3S 5D 8D 2C", "10C JC QC KC", "7S 9D 10D 5C", "4S JD QD 6C"}, 2,
                 {"AS", "6S", "2S"}, {0, 2, 3, 0, 0});
    const SeatView view = seatView(round, 1);
    const PlayVerdict verdict = judgePlay(view, card("3S"), 77, 400, steadyBudget());
    EXPECT_EQ(verdict.strong, card("QS"));
    EXPECT_GE(verdict.cost(), kCostlyPoints) << verdict.chosenPoints << " " << verdict.strongPoints;
    // The Strong player's own card costs nothing.
    EXPECT_DOUBLE_EQ(judgePlay(view, card("QS"), 77, 400, steadyBudget()).cost(), 0.0);

    // The cards the seat has not seen swapped between the others: the same
    // view, the same weighing to the last digit.
    Round swapped = round;
    std::swap(swapped.hands[3], swapped.hands[4]);
    const PlayVerdict same = judgePlay(seatView(swapped, 1), card("3S"), 77, 400, steadyBudget());
    EXPECT_EQ(same.strong, verdict.strong);
    EXPECT_DOUBLE_EQ(same.chosenPoints, verdict.chosenPoints);
    EXPECT_DOUBLE_EQ(same.strongPoints, verdict.strongPoints);

    ChoiceReview choice;
    choice.play = 21;
    choice.trick = 6;
    choice.chosen[0] = verdict.chosen;
    choice.strong[0] = verdict.strong;
    choice.chosenPoints = 5.06;
    choice.strongPoints = 0.96;
    EXPECT_EQ(choice.line(),
              "Trick 6: keeping the queen of spades cost about 4.1 points; the Strong "
              "player would have played the queen of spades.");
    choice.chosen = {card("KH")};
    choice.strong = {card("2H")};
    EXPECT_EQ(choice.line(), "Trick 6: playing the king of hearts cost about 4.1 points; the "
                             "Strong player would have played the 2 of hearts.");
    choice.play = -1;
    choice.chosen = {card("2C"), card("3C"), card("4C")};
    choice.strong = {card("QS"), card("AH"), card("KH")};
    EXPECT_EQ(choice.line(),
              "The pass: passing the 2 of clubs, the 3 of clubs and the 4 of clubs cost about 4.1 "
              "points; the Strong player would have passed the queen of spades, the ace of "
              "hearts and the king of hearts.");
}

TEST(ReviewRound, PassingLowClubsWithAnUnguardedQueenCosts) {
    Hand dealt;
    int slot = 1;
    for (int c : hand("QS AS KS AH KH 2C 3C 4C 5D 6D 7D 8D 9D")) {
        dealt.put(slot++, c);
    }
    const PassVerdict verdict =
        judgePass(dealt, 1, 1, {card("2C"), card("3C"), card("4C")}, {}, false, 5, 300);
    EXPECT_EQ(std::set<Card>(verdict.strong.begin(), verdict.strong.end()).count(card("QS")), 1u);
    EXPECT_GE(verdict.cost(), kCostlyPoints) << verdict.chosenPoints << " " << verdict.strongPoints;
}

// The analysis of a recorded round reads only what the reviewed seat knew:
// the cards it had not seen at a moment, swapped between the other hands
// in the record, leave that moment's weighing as it was.
TEST(ReviewRound, TheAnalysisOfAMomentReadsOnlyWhatTheSeatKnew) {
    const PlayedRound played = playRecorded(41, 2, kClassic);
    const RoundRecord& record = played.record;
    // Seat 1's card in the sixth trick.
    std::size_t index = 0;
    while (!(record.plays[index].seat == 1 && index >= 20)) {
        ++index;
    }
    const Round then = roundBefore(record, index);
    // Two cards still held by seats not passed to or from seat 1's view:
    // the receiver of seat 1's pass holds known cards, so swap between the
    // other two, a card of a suit each still shows it may hold.
    const int receiver = passReceiver(1, record.passDirection);
    std::vector<int> others;
    for (int seat = 2; seat <= kSeats; ++seat) {
        if (seat != receiver) {
            others.push_back(seat);
        }
    }
    const auto a = static_cast<std::size_t>(others[0]);
    const auto b = static_cast<std::size_t>(others[1]);
    Card fromA = kNoCard;
    Card fromB = kNoCard;
    for (CardMask left = then.hands[a].held(); left != 0 && fromA == kNoCard; left &= left - 1) {
        const Card c = std::countr_zero(left);
        for (CardMask right = then.hands[b].held(); right != 0; right &= right - 1) {
            const Card d = std::countr_zero(right);
            if (getsuit(c) == getsuit(d)) {
                fromA = c;
                fromB = d;
                break;
            }
        }
    }
    ASSERT_NE(fromA, kNoCard) << "no two cards of a suit to swap";
    RoundRecord swapped = record;
    for (auto* row : {&swapped.dealt[a], &swapped.dealt[b]}) {
        for (Card& c : *row) {
            c = c == fromA ? fromB : c == fromB ? fromA : c;
        }
    }
    // Played later by the seat that holds them now.
    for (auto& play : swapped.plays) {
        play.card = play.card == fromA ? fromB : play.card == fromB ? fromA : play.card;
    }
    ASSERT_NE(roundBefore(swapped, index).hands[a].held(), then.hands[a].held());
    const ChoiceReview first = reviewPlay(record, index, 200, steadyBudget());
    const ChoiceReview second = reviewPlay(swapped, index, 200, steadyBudget());
    EXPECT_EQ(first.strong, second.strong);
    EXPECT_DOUBLE_EQ(first.chosenPoints, second.chosenPoints);
    EXPECT_DOUBLE_EQ(first.strongPoints, second.strongPoints);
}

TEST(ReviewRound, AStrongSeatsReasonNamesItsSearchedCards) {
    const Round round =
        position({"", "QS 3S 5D 8D 2C", "10C JC QC KC", "7S 9D 10D 5C", "4S JD QD 6C"}, 2,
                 {"AS", "6S", "2S"}, {0, 2, 3, 0, 0});
    const SeatView view = seatView(round, 1);
    const std::vector<CardValue> cards = searchedCards(view, 5, steadyBudget());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].card, strongCard(view, 5, steadyBudget()));
    EXPECT_EQ(cards[0].card, card("QS"));
    EXPECT_LT(cards[0].points, cards[1].points);
    EXPECT_GE(cards[0].visits, cards[1].visits);

    // Asked of a recorded round: a Classic seat names its rule, a Strong
    // seat its search, a person's card nothing.
    std::array<Level, 5> levels = kClassic;
    levels[3] = Level::Strong;
    PlayedRound played = playRecorded(8, 1, levels);
    played.record.computer[1].reset();
    for (std::size_t i = 4; i < 12; ++i) {
        const auto& play = played.record.plays[i];
        const std::optional<std::string> why = whyThatCard(played.record, i);
        if (play.seat == 1) {
            EXPECT_FALSE(why);
        } else if (play.seat == 3) {
            ASSERT_TRUE(why);
            EXPECT_TRUE(why->rfind("From its own hand", 0) == 0 ||
                        *why == "It had no other card it could play.")
                << *why;
        } else {
            ASSERT_TRUE(why);
            EXPECT_EQ(*why, classicReason(classicRuleFor(played.before[i], play.seat, play.card)));
        }
    }
}
