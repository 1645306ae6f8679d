// The order in which things in the world are drawn: by layer, then by order, then from far to near.
#pragma once

#include <array>

#include "platform/base/Names.h"

namespace qinglan {

enum class SortingLayer { Ground, Default, Effects, Overlay };

constexpr auto NamesOf(SortingLayer) {
    using enum SortingLayer;
    return std::array{Named{Ground, "Ground"}, Named{Default, "Default"}, Named{Effects, "Effects"},
                      Named{Overlay, "Overlay"}};
}

}  // namespace qinglan
