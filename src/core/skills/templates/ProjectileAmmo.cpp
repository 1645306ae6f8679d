/*
 * Tests for ammunition and takes it, in two separate calls around a cast. Both ignore skills whose
 * requiredWeaponCategory is blank and find the slot through AmmoSlot. The check changes nothing
 * and the consumer reports nothing, so the check has to come first.
 */
#include "core/skills/templates/ProjectileAmmo.h"

#include "core/entity/Player.h"
#include "core/skills/ScriptableSkill.h"
#include "items/Equipment.h"
#include "platform/base/Text.h"

namespace qinglan::ProjectileAmmo {
namespace {

// The slot of the ammunition that this cast would use, or -1 when it needs none or has none.
int AmmoSlot(const Player& player) {
    if (player.requiredAmmo.empty() || !player.equipment) return -1;
    return player.equipment->GetItemIndexByCategory(player.requiredAmmo);
}

}  // namespace

bool HasRequiredWeaponAndAmmo(const ScriptableSkill& skill, const Entity* caster) {
    if (IsBlank(skill.requiredWeaponCategory)) return true;
    const auto* player = dynamic_cast<const Player*>(caster);
    if (!player) return false;
    // AmmoSlot answers -1 both for "none needed" and "none found", so the empty requirement is
    // tested first to tell them apart.
    return player->requiredAmmo.empty() || AmmoSlot(*player) != -1;
}

void ConsumeRequiredWeaponsAmmo(const ScriptableSkill& skill, Entity* caster) {
    if (IsBlank(skill.requiredWeaponCategory)) return;
    const auto* player = dynamic_cast<const Player*>(caster);
    if (!player) return;
    if (const int slot = AmmoSlot(*player); slot != -1) player->equipment->DecreaseAmountAt(slot, 1);
}

}  // namespace qinglan::ProjectileAmmo
