// A place that players travel to by name: the teleporters' destinations and the paid warp's list.
#pragma once

#include <string>

#include "platform/base/Geometry.h"

namespace qinglan {

class Fields;

struct TravelPoint {
    std::string name;  // what players read on the button
    Vec2 position{};

    void Describe(Fields& f);
    bool IsSet() const { return !name.empty(); }
};

}  // namespace qinglan
