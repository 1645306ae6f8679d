// The tools of fishing, mining and planting: equipment that goes into the weapon slot whatever its category, and
// that shortens gathering by its `loweringGatheringTime`.
#pragma once

#include "items/EquipmentItem.h"

namespace qinglan {

class GatheringToolItem : public EquipmentItem {};

}  // namespace qinglan
