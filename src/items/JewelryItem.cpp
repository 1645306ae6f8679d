#include "items/JewelryItem.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void JewelryItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("rate", rate);
    f.value("blockChanceBonus", blockChanceBonus);
    f.value("criticalChanceBonus", criticalChanceBonus);
    f.value("healthPercent", healthPercent);
    f.value("manaPercent", manaPercent);
    f.value("ATKPercent", ATKPercent);
    f.value("PATKPercent", PATKPercent);
    f.value("MATKPercent", MATKPercent);
    f.value("defensePercent", defensePercent);
    f.value("accuracyBonus", accuracyBonus);
    f.value("dodgeBonus", dodgeBonus);
    f.value("critDamage", critDamage);
    f.value("blockStrength", blockStrength);
    f.value("stunChanceBonus", stunChanceBonus);
    f.value("loweringBlockChance", loweringBlockChance);
    f.value("loweringCriticalChance", loweringCriticalChance);
    f.value("loweringStunChance", loweringStunChance);
    f.value("sprites", sprites);
}

}  // namespace qinglan
