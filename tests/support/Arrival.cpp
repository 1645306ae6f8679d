/*
 * Fills the slot and skill lists that the player's components already hold.
 */
#include "support/Arrival.h"

#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"

namespace qinglan {

// Adds bag.size slots to whatever is there, so the bag must still be empty; AddWornSlots instead
// stops at one slot for each entry of slotInfo.
void AddBagSlots(Player& player) {
    PlayerInventory& bag = *player.object().Get<PlayerInventory>();
    for (int i = 0; i < bag.size; ++i) bag.slots.Add({});
}

void AddWornSlots(Player& player) {
    PlayerEquipment& worn = *player.object().Get<PlayerEquipment>();
    while (worn.slots.size() < static_cast<int>(worn.slotInfo.size())) worn.slots.Add({});
}

void LearnSkills(Player& player) {
    for (const ScriptableSkill* known : player.skills->skillTemplates) {
        player.skills->skills.Add(Skill(*known, player.now()));
    }
}

}  // namespace qinglan
