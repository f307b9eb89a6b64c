#pragma once

#include "dealsecret.h"
#include "hostevents.h"
#include "playertable.h"
#include "roundrecord.h"
#include "roundresult.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ComputerSeats;
class TableSessions;
struct KeptGame;

// A game from its start to its winner: the deal, the passing, the turns,
// every card checked and played, tricks, scoring and the pauses between,
// each told to the table as it happens. The rules are round.h's; here they
// meet the messages and the timers. Whoever is at a seat (a person, or
// the computer) moves through pass() and play().
class GameCourse {
public:
    static constexpr int kLowestPlayTo = 50;
    static constexpr int kHighestPlayTo = 500;
    static constexpr int kTimeoutsBeforeWatching = 3;

    GameCourse(HostEvents& events, TableSessions& sessions, ComputerSeats& computers);

    // When two or more people sit at the table, a person who has not moved
    // (passed or played) this long has the move made by the computer; after
    // kTimeoutsBeforeWatching such moves in a row the computer keeps the
    // seat, as for a player who just watches, until the player takes it
    // back. 0: no limit.
    void setTurnTimeoutMs(int ms) { m_turnTimeoutMs = ms; }
    // A table whose rules are fixed (hearts-server --house-rules) plays them
    // in every game; otherwise each game plays what its starter asks for.
    void setTableRules(std::optional<hearts::HouseRules> rules) { m_tableRules = rules; }
    // Whether players at this table may ask for hints; every player is told
    // when it changes, and a newcomer while it is allowed.
    void setHintsAllowed(bool allowed);
    // A round ends by itself at a trick's start once the cards left carry
    // no points (off unless set).
    void setEndWithoutPoints(bool on) { m_endWithoutPoints = on; }
    bool hintsAllowed() const { return m_hintsAllowed; }

    // --- the moves ---
    // A game starts (the first round is dealt at once).
    void startGame(const std::string& starter, int playTo, bool safeFirstTrick,
                   const hearts::HouseRules& rules = {});
    // A seat passes three slots; a seat plays a slot. The checks are the
    // rules'; what comes of them goes out as messages.
    void pass(int seat, const std::array<int, 3>& slots);
    void play(int seat, int slot);
    // Whether a person's card request answers a turn already gone, and is
    // dropped rather than played in a later turn: a copy that names its
    // request's turn (turnNumber) is held to it, and told the turn open
    // when it is to play again; for any other, after the computer moved for the seat at its time
    // limit, the next request is that turn's when it names the slot the
    // computer emptied or comes sooner after the seat's new turn than its
    // link could carry an answer.
    bool lateCard(int seat, int slot, std::optional<int> turn);
    // The number of the turn open now (protocol::kTurnsPerRound).
    int turnNumber() const;
    // A seat's player moved: their time counts afresh.
    void personMoved(int seat);
    // A seat nobody plays any more: the computer passes for it, or plays
    // when it is the seat's turn.
    void computerTakesOver(int seat);
    // Starts the time for the seat or seats to move, when it applies.
    void armTurnDeadline();
    // What someone who logs in during a game is told of it: their cards,
    // the table, the trick so far in its order, a pause's trick or round,
    // and who just watches (tableview.cpp).
    void sendTableTo(int number);
    // What the round has shown so far (CMD_roundseen), to a copy that asked
    // for it, while cards are being played.
    void sendRoundSeenTo(int number);

    // --- timers ---
    void pauseTimerExpired();
    // The running pause ends now, as if its time had run out.
    void finishPause();
    void turnTimerExpired();
    const GameTimer<Pause>& pauseTimer() const { return m_pauseTimer; }
    const GameTimer<TurnTimerTag>& turnTimer() const { return m_turnTimer; }

    // A seat claims the rest of the round (claimrest.cpp): when its cards
    // take every trick left whatever the others hold, or no points are left
    // to take, the round ends at once; otherwise the answer says why not
    // ("Not yet: Klot can still win a trick with the ace of clubs.").
    // Answers empty when the round ended.
    std::string claim(int seat);

    // --- the deals and the rounds as played (dealrecords.cpp) ---
    // A game whose first round deals the hands of a round played before,
    // with its passing: a practice game, which no record counts and whose
    // deals are fixed by nobody.
    void startReplay(const std::string& starter, int playTo, const hearts::RoundRecord& deal);
    bool practice() const { return m_practice; }
    // The secret this game's deals come from, when it committed to them
    // (a copy at the table asked for it when the game started).
    const std::optional<hearts::DealSecret>& dealSecret() const { return m_dealSecret; }
    // Tells a copy that asked the commitment of the game in progress.
    void sendDealCommitTo(int number);
    // Every round of this game as played so far, the last one perhaps still
    // going; those of a resumed game from its resumption on.
    const std::vector<hearts::RoundRecord>& roundRecords() const { return m_records; }
    // The rounds of the game before this one.
    const std::vector<hearts::RoundRecord>& lastGameRecords() const { return m_lastRecords; }

    // --- kept and resumed (keepcourse.cpp) ---
    // The game as it stands, into what the host keeps on disk.
    void keep(KeptGame& game) const;
    // Plays on from a kept game. Nothing moves for holdTicks pause ticks, or until
    // every seat in holdSeats (bit s: seat s) has its person back
    // (releaseHold): no card, no pass, no computer; what was shown when
    // it was kept (the trick lying there, a round's scores) is shown to
    // whoever logs in meanwhile.
    void resume(const KeptGame& game, int holdTicks, unsigned holdSeats);
    bool held() const { return m_holdTicks > 0; }
    // The game goes back to a kept moment of this game (a card taken
    // back): nothing is told, nothing waits; the undo is counted.
    void takeBack(const KeptGame& game);
    unsigned heldSeats() const { return m_holdSeats; }
    // The people held for are back: the game goes on.
    void releaseHold();

    // --- the game as it stands ---
    bool gameStarted() const { return m_gameStarted; }
    int playTo() const { return m_playTo; }
    bool safeFirstTrick() const { return m_safeFirstTrick; }
    const hearts::HouseRules& houseRules() const { return m_round.trick.rules; }
    int roundNumber() const { return m_roundNumber; }
    // The round being played: hands, trick, passing and flags.
    const hearts::Round& round() const { return m_round; }
    // The phase's word on the wire: "pass", "play" or empty.
    const char* phase() const;
    // The game's score of a seat.
    int score(int seat) const { return m_scores[static_cast<std::size_t>(seat)]; }
    // Every round scored so far in this game, and when it started.
    const std::vector<RoundResult>& roundResults() const { return m_roundResults; }
    std::int64_t startedAt() const { return m_startedAt; }
    int undos() const { return m_undos; }
    int claims() const { return m_claims; }

private:
    // --- the course of a round (roundflow.cpp) ---
    void startRound();
    // The holder of the two of clubs leads.
    void openPlay();
    // The turn goes to a seat: the table is told, the computer or the
    // deadline armed; a seat with no cards left ends the round.
    void giveTurn(int seat);
    // The turn goes on to the next seat.
    void advanceTurn();
    // The taker of the last trick leads the next.
    void startTrick();
    void endRound();
    // The round ends before its cards are all played: every card left is
    // taken by `taker` (0: nobody, no points being left).
    void endRest(int taker);
    // A seat's cards left (held, and on the table) in words: "the ace of
    // spades, the king of spades and the 2 of hearts".
    std::string cardsInWords(int seat) const;
    // A seat's name as the tables show it: its person's, else the
    // computer seat's (the winner's message keeps its own word for them).
    std::string shownName(int seat) const;
    // The round's scores as the table is told them (CMD_endround).
    std::string roundEndText(int moon) const;
    bool checkForWinner();
    void startPause(Pause reason, int ticks);
    void stopPause();
    // The house rules in code and in words, to one connection.
    void sendHouseRulesTo(int number, const hearts::HouseRules& rules);
    // --- cards (trickplay.cpp) ---
    void refuse(int seat, hearts::Refusal refusal, int card);
    void afterAcceptedCard(int card);
    void endTrick();
    // --- time to move (turndeadline.cpp) ---
    void stopTurnDeadline();
    // The time was up for a seat: the computer moves for it.
    void movedForBy(int seat);
    // The kept game's state, nothing told and no timer touched.
    void restoreState(const KeptGame& game);
    // --- the deals and the records (dealrecords.cpp) ---
    // The game's deals from a secret when a copy at the table asked for
    // that, told first to those copies; else from the game's generator.
    void commitToDeals();
    // The game is over (won, or given up for another): its secret is told.
    void revealDeals();
    // The round's hands: a replayed deal, the secret's, or the generator's;
    // its record begun.
    void dealRound();
    hearts::RoundRecord* currentRecord();
    // --- a newcomer (tableview.cpp) ---
    std::string tableStatsMessage() const;

    HostEvents& m_events;
    TableSessions& m_sessions;
    ComputerSeats& m_computers;

    bool m_gameStarted = false;
    int m_playTo = 0;
    bool m_safeFirstTrick = false;
    std::optional<hearts::HouseRules> m_tableRules;
    bool m_hintsAllowed = false;
    bool m_endWithoutPoints = false;
    std::array<int, kSeats + 1> m_scores{};
    int m_roundNumber = 0;
    hearts::Round m_round;
    // The cards of the trick on the table in the order played, kept through
    // the pause after it (and after the round's last trick) until the next
    // lead; its taker once taken. The round's message after its last trick.
    struct TrickSeen {
        std::array<int, kSeats> seats{};
        std::array<int, kSeats> cards{};
        int count = 0;
        int taker = 0;
    };
    TrickSeen m_trickSeen;
    // Who took the queen of spades this round; every round scored so far.
    int m_queenTaker = 0;
    std::vector<RoundResult> m_roundResults;
    std::int64_t m_startedAt = 0;
    int m_undos = 0;
    int m_claims = 0;
    std::optional<hearts::DealSecret> m_dealSecret;
    bool m_practice = false;
    std::optional<hearts::RoundRecord> m_replayDeal; // the first round's, in a practice game
    std::vector<hearts::RoundRecord> m_records;
    std::vector<hearts::RoundRecord> m_lastRecords;
    // A resumed game waits this many more pause ticks for the seats of
    // m_holdSeats (bit s: seat s) to have their people back.
    int m_holdTicks = 0;
    unsigned m_holdSeats = 0;
    // The taker of the trick just ended, who leads after the pause.
    int m_nextLeader = 0;
    int m_pauseTicks = 0;
    int m_turnTimeoutMs = 0;
    std::array<int, kSeats + 1> m_timeouts{};
    // Per seat: a turn the computer took at the time limit, whose request
    // may still come; and when the seat's turn was last given.
    struct LostTurn {
        bool timedOut = false; // the computer is to move for the seat
        bool pending = false;  // it did; the seat's request may still come
        int slot = 0;          // the slot it played
    };
    std::array<LostTurn, kSeats + 1> m_lostTurns{};
    std::array<std::int64_t, kSeats + 1> m_turnGivenAtMs{};

    GameTimer<Pause> m_pauseTimer{false, 1000, Pause::None};
    GameTimer<TurnTimerTag> m_turnTimer{false, 60000, TurnTimerTag::Idle};
};
