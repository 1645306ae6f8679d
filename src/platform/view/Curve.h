// A value that follows another along straight pieces between authored keys: flat before the first key and after the
// last, so that anything past the far end (an infinite distance too) reads the last key's value.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"

namespace qinglan {

class Fields;

struct Curve {
    std::vector<Vec2> keys;  // (x, y) in rising x

    void Describe(Fields& f);

    // 1 throughout without keys.
    float Evaluate(float x) const;
};

}  // namespace qinglan
