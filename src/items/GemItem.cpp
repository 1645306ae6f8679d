#include "items/GemItem.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void GemItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("healthBonus", healthBonus);
    f.value("healthRecoveryBonus", healthRecoveryBonus);
    f.value("manaBonus", manaBonus);
    f.value("manaRecoveryBonus", manaRecoveryBonus);
    f.value("ATK", ATK);
    f.value("PATK", PATK);
    f.value("MATK", MATK);
    f.value("defenseBonus", defenseBonus);
    f.value("blockChanceBonus", blockChanceBonus);
    f.value("criticalChanceBonus", criticalChanceBonus);
    f.value("stunChanceBonus", stunChanceBonus);
    f.value("loweringBlockChance", loweringBlockChance);
    f.value("loweringCriticalChance", loweringCriticalChance);
    f.value("loweringStunChance", loweringStunChance);
    f.value("accuracyBonus", accuracyBonus);
    f.value("dodgeBonus", dodgeBonus);
    f.value("critDamage", critDamage);
    f.value("blockStrength", blockStrength);
    f.value("sprites", sprites);
}

}  // namespace qinglan
