// How a panel plays its sounds: not at all, on its own audio source, or through the add-ons' "PlaySoundUI_" hooks
// (a sound menu that mixes every panel's clips in one place).
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/Names.h"

namespace qinglan {

enum class SoundsSystem : int32_t { none = 0, viaIndividualSounds = 1, viaAddonMenu = 2 };

constexpr auto NamesOf(SoundsSystem) {
    return std::array{Named{SoundsSystem::none, "none"},
                      Named{SoundsSystem::viaIndividualSounds, "viaIndividualSounds"},
                      Named{SoundsSystem::viaAddonMenu, "viaAddonMenu"}};
}

}  // namespace qinglan
