// The tools of fishing, mining and planting: equipment that goes into the weapon slot whatever its category, and
// that shortens gathering by its `loweringGatheringTime`. A place that asks for a tool is matched by `toolType`.
#pragma once

#include <cstdint>
#include <string>

#include "items/EquipmentItem.h"

namespace qinglan {

// Named with the gathering places, which these tools serve.
enum class specialTool : uint8_t;
enum class resourceType : uint8_t;

class GatheringToolItem : public EquipmentItem {
public:
    specialTool toolType{};
    resourceType resource{};
    int32_t skillRequired = 1;  // shown to the player; no rule tests it
    int32_t multiple = 1;  // a fishing tool's catch multiplier

    void Describe(Fields& f) override;
    std::string ToolTip(const UIItemRarity* rarities) const override;
};

}  // namespace qinglan
