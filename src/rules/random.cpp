/*
 * Advances the game's generator many steps at once, and holds the process's single shared
 * generator, whose seed is either set by hand (marked fixed) or taken from the clock.
 */
#include "random.h"

#include <chrono>

namespace hearts {

void Random::skip(int count) {
    // The computer's lead makes a hundred draws when none can hit.
    static constexpr Jump kHundred = jumpOf(100);
    // A draw's step does not depend on n, so this jump lands on the same seed as a hundred draws;
    // other counts step one draw at a time.
    if (count == 100) {
        seed = seed * kHundred.multiply + kHundred.add;
        return;
    }
    for (int i = 0; i < count; ++i) {
        draw(1);
    }
}

} // namespace hearts

namespace processrandom {

namespace {
hearts::Random g_random;
bool g_fixed = false;
} // namespace

void setSeed(std::uint32_t seed) {
    g_random.seed = seed;
    g_fixed = true;
}

void seedFromClock() {
    g_random.seed = clockSeed();
    g_fixed = false;
}

bool seedFixed() {
    return g_fixed;
}

std::uint32_t seed() {
    return g_random.seed;
}

int draw(int n) {
    return g_random.draw(n);
}

hearts::Random& generator() {
    return g_random;
}

std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The milliseconds since the clock's epoch, cut to their low 32 bits.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace processrandom
