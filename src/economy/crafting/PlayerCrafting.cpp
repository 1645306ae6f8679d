#include "economy/crafting/PlayerCrafting.h"

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerCrafting::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("onCraft", onCraft);
}

void PlayerCrafting::Craft() {
    if (!ServerOnly()) return;
    onCraft.Invoke();
}

void PlayerCrafting::IncreaseCraftingLevel(int32_t point) {
    if (!ServerOnly()) return;
    const int32_t L = craftingEquipmentLevel;
    const int32_t requirement = WrapMultiply(L, WrapAdd(L, 1)) / 2;
    const int32_t sum = WrapAdd(craftingEquipmentExp.value(), point);
    if (sum >= requirement) {
        craftingEquipmentLevel = WrapAdd(L, 1);
        craftingEquipmentExp = sum - requirement;
    } else {
        craftingEquipmentExp = sum;
    }
}

}  // namespace qinglan
