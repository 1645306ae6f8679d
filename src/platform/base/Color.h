// A colour with red, green, blue and opacity, each from 0 to 1. The default is opaque white.
#pragma once

namespace qinglan {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const Color&) const = default;
};

}  // namespace qinglan
