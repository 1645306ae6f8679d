// A way across the navigation mesh, as straight lines from corner to corner.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"

namespace qinglan {

// A partial path ends at the reachable point that is nearest to its destination.
enum class PathStatus { Complete, Partial, Invalid };

struct NavPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<Vec2> corners;  // from the start to the end; none when invalid
};

}  // namespace qinglan
