// The measures of fishing that the server and the fishing panel share: what a place takes as bait (an item of the
// bait category whose stage matches the place's need, one stage for every ten levels of it), tested by the server at
// every start and by the panel before it lets the player start, and what one catch is worth to the character.
#pragma once

#include "economy/gathering/GatheringPlace.h"
#include "items/ItemSlot.h"

namespace qinglan {

inline constexpr const char* baitCategory = "鱼饵";

// Places that need 1 to 9 take the first stage, 10 to 19 the second, and so on.
inline int32_t BaitStageFor(const GatheringPlace& place) {
    return place.skillRequired / 10;
}

inline bool IsBaitFor(const ItemSlot& slot, const GatheringPlace& place) {
    return slot.amount > 0 && slot.item.category() == baitCategory &&
           static_cast<int32_t>(slot.item.data().stage) == BaitStageFor(place);
}

// The character experience of one catch at a place that needs `skillRequired`: it grows with the place's need and
// the square of the level, damped for high levels.
int32_t CatchExperience(int32_t skillRequired, int32_t characterLevel);

}  // namespace qinglan
