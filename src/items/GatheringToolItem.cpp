/*
 * Adds the tool's own four fields to those its equipment base describes, and fills the two
 * gathering placeholders in the tooltip text.
 */
#include "items/GatheringToolItem.h"

#include "economy/gathering/GatheringPlace.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void GatheringToolItem::Describe(Fields& f) {
    EquipmentItem::Describe(f);
    f.value("toolType", toolType);
    f.value("resource", resource);
    f.value("skillRequired", skillRequired);
    f.value("multiple", multiple);
}

std::string GatheringToolItem::ToolTip(const UIItemRarity* rarities) const {
    // The base builds the text first, because the replacements below search what it returns.
    std::string tip = EquipmentItem::ToolTip(rarities);
    ReplaceAll(tip, "{GATHERINGSKILL}",
               std::string{NameOf(resource)} + " Gathering Skill: " + std::to_string(skillRequired));
    ReplaceAll(tip, "{GATHERINGSPEEDBONUS}", ShortestText(loweringGatheringTime));
    return tip;
}

}  // namespace qinglan
