#pragma once

#include "dealsecret.h"
#include "hostevents.h"
#include "players.h"
#include "playertable.h"
#include "round.h"
#include "roundresult.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A game in progress as the host keeps it on disk: everything the host
// holds of it, so that a host started again plays on exactly where it
// stopped (the hands, the trick, the scores, the pause that ran, the
// generator's state, who sat where). Written as short lines of text with
// a version first and a checksum last; read back only when every line is
// there, every value in range and the cards add up to one deck.
struct KeptGame {
    // The version this copy writes; a file of a later one is not read.
    static constexpr int kVersion = 2;
    // A kept file is never larger than this.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // When the game started, seconds since 1970 (UTC).
    std::int64_t startedAt = 0;
    // The process generator's state: deals and the Classic seats draw from it.
    std::uint32_t randomSeed = 0;

    // The course of the game.
    int playTo = 100;
    bool safeFirstTrick = false;
    int roundNumber = 0;
    std::array<int, kSeats + 1> scores{};
    hearts::Round round;
    // The trick as it came (kept through its pause), its taker once taken.
    std::array<int, kSeats> trickSeats{};
    std::array<int, kSeats> trickCards{};
    int trickCount = 0;
    int trickTaker = 0;
    int nextLeader = 0;
    int queenTaker = 0; // this round's
    Pause pause = Pause::None;
    int pauseTicks = 0;
    std::array<int, kSeats + 1> timeouts{};
    std::vector<RoundResult> rounds; // every round scored so far
    int undos = 0;                   // cards taken back in this game
    int claims = 0;                  // rounds ended by a claim

    // The secret the game's deals come from, when it committed to them
    // (from version 2); a practice game replays a deal and counts nowhere.
    std::optional<hearts::DealSecret> dealSecret;
    bool practice = false;

    // The computer players.
    std::array<hearts::Level, kSeats + 1> levels{};
    std::uint32_t gameSeed = 0;

    // Who sat at each seat (empty: the computer), from where, and whether
    // they let the computer play.
    std::array<std::string, kSeats + 1> names;
    std::array<std::string, kSeats + 1> addresses;
    std::array<bool, kSeats + 1> justWatching{};
};

namespace keptgame {

std::string encode(const KeptGame& game);
// Lines with their checksum line after them, as encode() ends a text.
std::string sealed(const std::string& lines);

// Why a kept file was not read, in words for the player.
enum class Fault { None, Damaged, NewerVersion, TooLarge, NotAGame };
struct Reading {
    std::optional<KeptGame> game;
    Fault fault = Fault::None;
};
Reading decode(std::string_view text);
const char* faultText(Fault fault);

} // namespace keptgame
