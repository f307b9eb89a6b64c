#pragma once

#include "cards.h"
#include "dealcheck.h"
#include "houserules.h"
#include "protocol.h"
#include "tableevents.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TablePeople;

// The game in play as this client knows it: each seat's tricks, score and
// marks, the trick on the table and the last one, whose turn it is, the
// rounds so far, what every seat has seen of this round (cards played,
// voids, points), the status line, and the player's options for its pace
// and cues. Fed by the host's messages; it never checks a rule the host
// has judged.
class GameInPlay {
public:
    static constexpr int kSeats = 4;
    static constexpr int kSlots = 13;

    // What the table shows of a seat.
    struct Seat {
        int tricks = 0;
        int score = 0;
        // The opponent's hand, drawn as backs while shown.
        int cardsHeld = 0;
        bool backsShown = false;
        // Marks of the moment: took the last trick, points of the round,
        // shot the moon, won the game.
        bool trickWinner = false;
        int taken = 0;
        bool takenShown = false;
        bool moon = false;
        bool winner = false;
    };

    // The cards of one trick by seat, in the order they came.
    struct Trick {
        std::array<int, kSeats + 1> cards{}; // [1..4], 0 = none yet
        std::array<int, kSeats> order{};     // seats in play order
        int count = 0;
        int leader = 0;
        int taker = 0;
        int ledCard() const { return leader != 0 ? cards[static_cast<std::size_t>(leader)] : 0; }
        bool empty() const { return count == 0; }
    };

    // A seat at the end of a game: its place (1 the winner; equal scores
    // share one), score, the rounds it took the fewest points in, the moons
    // it shot and the queens of spades it took.
    struct Standing {
        int seat = 0;
        int place = 0;
        std::string name;
        int score = 0;
        int roundsWon = 0;
        int moons = 0;
        int queens = 0;
    };

    // One line of the score sheet.
    struct RoundRecord {
        std::string round;
        std::array<int, kSeats + 1> points{}; // [1..4]
        std::array<int, kSeats + 1> totals{}; // [1..4]
        int moon = 0;
        int queenTaker = 0;
    };

    // What every seat has seen of the round: the cards played, the voids
    // shown, the points taken and by whom.
    struct Seen {
        hearts::CardMask played = 0;
        std::array<std::uint8_t, kSeats + 1> voids{};
        // The cards each seat's play made unlikely in its hand, from the
        // cards seen played (as the host reads them).
        std::array<hearts::CardMask, kSeats + 1> doubted{};
        std::array<int, kSeats + 1> points{};
        int pointsTaker = 0;
        int jackTaker = 0;
    };

    // The cues a player may turn off, each heard once for its moment in
    // place of the card's or the trick's own sound.
    struct CueChoices {
        bool turn = true;         // my turn to play
        bool heartsBroken = true; // the round's first heart
        bool queenTaken = true;   // the trick with the queen of spades taken
        bool operator==(const CueChoices&) const = default;
    };
    // The player's own choices, kept from table to table.
    struct Options {
        int botSpeed = 1000;
        bool turnSoundNew = false;
        CueChoices cues;
    };

    GameInPlay(TableEvents& events, const TablePeople& people);

    // --- the host's messages ---
    void onStartGame(const protocol::Message& message);
    void onHouseRules(const protocol::Message& message);
    void onHints(const protocol::Message& message);
    // What the round has shown before this copy came (asked at login).
    void onRoundSeen(const protocol::Message& message);
    void onStartRound(const protocol::Message& message);
    void onNextPlayer(const protocol::Message& message);
    void onCardPlayed(const protocol::Message& message);
    void onTrickTaken(const protocol::Message& message);
    void onRoundEnd(const protocol::Message& message);
    void onGameStats(const protocol::Message& message);
    void onWinner(const protocol::Message& message);
    void onRefusal(const protocol::Message& message);
    // The game's deals fixed before it began: the commitment at its start,
    // the secret at its end (checked, and the verdict told).
    void onDealCommit(const protocol::Message& message);
    void onDealSecret(const protocol::Message& message);
    // The host has gone: nobody's turn, nothing to start.
    void hostClosed();
    // This copy hosts: it may start a game.
    void setHostFlag(bool host) { m_startButtonShown = host; }

    // --- the turn and the status line, as the hand moves ---
    void setTurnSeat(int seat) { m_turnSeat = seat; }
    // The status line; a new one is also announced unless `announced`
    // says the caller tells more than it.
    void setStatus(std::string text, bool announced = true);

    // --- the player's input and options ---
    // Start Game: the start dialog when connected.
    void startButton();
    // Asks the host to start a game; house rules other than the standard
    // game's go with it (a host before house rules plays the standard game).
    void sendStartGame(const std::string& playTo, int safe, const hearts::HouseRules& rules = {});
    // Bot speed as chosen from the menu (told to the host) or read from the
    // settings file (not told).
    void chooseBotSpeed(int ms);
    void setBotSpeed(int ms);
    // Options > "Turn Sound": 0 "Classic", 1 "New".
    void setTurnSound(int tag) { m_options.turnSoundNew = tag == 1; }
    int turnSound() const { return m_options.turnSoundNew ? 1 : 0; }
    void setCueChoices(const CueChoices& choices) { m_options.cues = choices; }
    const CueChoices& cueChoices() const { return m_options.cues; }
    const Options& options() const { return m_options; }
    void setOptions(const Options& options) { m_options = options; }
    int botSpeed() const { return m_options.botSpeed; }

    // --- what the views draw ---
    const Seat& seat(int seat) const { return m_seats[static_cast<std::size_t>(seat)]; }
    int turnSeat() const { return m_turnSeat; }
    // Whether the host waits for my move.
    bool myTurn() const;
    // The seat whose turn arrow shows, 0 for none.
    int turnMark() const { return m_turnMark; }
    const Trick& trick() const { return m_trick; }
    const Trick& lastTrick() const { return m_lastTrick; }
    int tricksDone() const { return m_tricksDone; }
    const Seen& seen() const { return m_seen; }
    DealCheck& deals() { return m_deals; }
    const DealCheck& deals() const { return m_deals; }
    const std::vector<RoundRecord>& rounds() const { return m_rounds; }
    // The seats from the lowest score up, with what they did in this game.
    std::vector<Standing> standings() const;
    bool heartsBroken() const { return m_heartsBroken; }
    // Who took the queen of spades this round, 0 for nobody yet.
    int queenTaker() const { return m_queenTaker; }
    // The round's scores stand on the table until the next round.
    bool roundScoresShown() const { return m_roundScoresShown; }
    // A taken trick lies on the table.
    bool trickTaken() const { return !m_trick.empty() && m_trick.taker != 0; }
    // The player swept the taken trick off the table before the host's
    // pause ended: only this table's view changes.
    void sweepTrick();
    const std::string& statusText() const { return m_statusText; }
    const std::string& roundText() const { return m_roundText; }
    // The number of the turn open now, as the host counts it
    // (protocol::kTurnsPerRound): a card request names it for a host that
    // reads it.
    int turnNumber() const;
    const std::string& playToText() const { return m_playToText; }
    bool safeShown() const { return m_safe; }
    // The house rules of the game on, as the host told them.
    const hearts::HouseRules& houseRules() const { return m_houseRules; }
    // Whether the host allows hints (a solo game's host always may).
    bool hintsAllowed() const { return m_hintsAllowed; }
    bool gameRunning() const { return m_gameRunning; }
    bool startButtonShown() const { return m_startButtonShown; }
    // What the table shows, in words: the cards of the trick in the order
    // they came, and a seat's name, counts and cards left (`myCards` in my
    // own hand).
    std::string trickSummary() const;
    std::string seatSummary(int seat, int myCards) const;

private:
    Seat& seatAt(int seat) { return m_seats[static_cast<std::size_t>(seat)]; }
    // The trick leaves the table, to its taker when it was taken.
    void clearTrickMarks();
    // The trick on the table in the order it was played, told by a newcomer's
    // table (CMD_gamestats): its cards, the turn and their number.
    void placeTrickFromTurn();
    // The number of this round's first turn (protocol::kTurnsPerRound).
    int roundsFirstTurn() const;
    TableEvents& events() const { return *m_events; }

    TableEvents* m_events;
    const TablePeople* m_people;
    std::array<Seat, kSeats + 1> m_seats{};
    int m_turnSeat = 0;
    int m_turnMark = 0;
    bool m_startButtonShown = false;
    Trick m_trick;
    Trick m_lastTrick;
    int m_tricksDone = 0;
    bool m_heartsBroken = false;
    bool m_roundScoresShown = false;
    int m_queenTaker = 0;
    Seen m_seen;
    DealCheck m_deals;
    std::vector<RoundRecord> m_rounds;
    std::string m_statusText = "Welcome to Hearts by Orvane Software";
    std::string m_roundText = "0";
    // Cards played this round, as the table showed them.
    int m_cardsPlayed = 0;
    std::string m_playToText = "100";
    bool m_safe = false;
    hearts::HouseRules m_houseRules;
    bool m_hintsAllowed = false;
    bool m_gameRunning = false;
    Options m_options;
};
