#pragma once

#include "playertable.h"

#include <array>

// A round as it was scored: what the statistics and a resumed game keep of it.
struct RoundResult {
    std::array<int, kSeats + 1> points{}; // the round's points as scored
    int moon = 0;                         // the seat that shot the moon, or 0
    int queenTaker = 0;                   // who took the queen of spades, or 0
};
