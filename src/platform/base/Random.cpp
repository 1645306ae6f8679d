/*
 * Draws numbers from a 64-bit state that advances once for each raw draw; the floating and
 * whole-number draws scale those bits, and the rest build on the floating one.
 */
#include "platform/base/Random.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>

namespace qinglan {

// The time alone would let a player who knows when the server started foretell its rolls.
Random::Random()
    : _state(std::chrono::system_clock::now().time_since_epoch().count() ^ uint64_t{std::random_device{}()} << 32) {}

float Random::Value() {
    constexpr int precision = 24;
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>(NextBits() >> (64 - precision)) / (1 << precision);
}

int Random::Range(int from, int to) {
    if (from == to) return from;
    // Taken in 64 bits, since the distance between two ints can overflow an int. Range(5, 2) has
    // width -3 and steps 0 to 2, giving 5, 4 or 3.
    const int64_t width = int64_t{to} - from;
    const auto steps = static_cast<int64_t>(NextBits() % static_cast<uint64_t>(std::abs(width)));
    return static_cast<int>(from + (width > 0 ? steps : -steps));
}

float Random::Between(float from, float to) {
    return from + (to - from) * Value();
}

Vec2 Random::InsideUnitCircle() {
    // The square root spreads points evenly over the area; a plain radius would crowd them near
    // the middle.
    const float radius = std::sqrt(Value());
    return DirectionOf(Value() * 360) * radius;
}

// SplitMix64.
uint64_t Random::NextBits() {
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

}  // namespace qinglan
