// A source of random draws. Every draw goes through Value or Range, which tests override to script them.
#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"

namespace qinglan {

class Random {
public:
    Random();  // seeded from the time
    explicit Random(uint64_t seed) : _state(seed) {}
    virtual ~Random() = default;

    // Uniform in [0, 1).
    virtual float Value();

    // Uniform from `from` up to but without `to`, which may be the smaller one; `from` when they are equal.
    virtual int Range(int from, int to);

    // Uniform between the two, in either order.
    float Between(float from, float to);

    Vec2 InsideUnitCircle();

private:
    uint64_t NextBits();

    uint64_t _state;
};

}  // namespace qinglan
