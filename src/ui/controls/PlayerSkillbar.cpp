/*
 * Keeps the skillbar as a row of names, each of which can stand for a skill, a bag item or a piece
 * of equipment. Loading fills the row on the client from the preferences or, where nothing was
 * stored, from the learned skills. Drag and drop then changes the names in memory, and saving
 * writes the whole row back under the character's name. Saving through SaveIfLocal needs an
 * earlier load on the same object.
 */
#include "ui/controls/PlayerSkillbar.h"

#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "items/Equipment.h"
#include "items/PlayerInventory.h"
#include "platform/base/Log.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void PlayerSkillbar::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.listener("OnDragAndDrop_InventorySlot_SkillbarSlot", &PlayerSkillbar::OnDragAndDrop_InventorySlot_SkillbarSlot);
    f.listener("OnDragAndDrop_EquipmentSlot_SkillbarSlot", &PlayerSkillbar::OnDragAndDrop_EquipmentSlot_SkillbarSlot);
    f.listener("OnDragAndDrop_SkillsSlot_SkillbarSlot", &PlayerSkillbar::OnDragAndDrop_SkillsSlot_SkillbarSlot);
    f.listener("OnDragAndDrop_SkillbarSlot_SkillbarSlot", &PlayerSkillbar::OnDragAndDrop_SkillbarSlot_SkillbarSlot);
    f.listener("OnDragAndClear_SkillbarSlot", &PlayerSkillbar::OnDragAndClear_SkillbarSlot);
}

// For a character "Lin" and entry 3 the key is "Lin_skillbar_3". Load and Save must build it from
// the same object name, or the stored row is not found again.
std::string PlayerSkillbar::PreferenceKey(const std::string& characterName, int index) {
    return characterName + "_skillbar_" + std::to_string(index);
}

// A skill counts only from level 1. A name that fails there is still looked up in the bag and then
// in the equipment.
bool PlayerSkillbar::Knows(const std::string& reference) const {
    if (reference.empty()) return false;
    if (player->skills) {
        const int index = player->skills->GetSkillIndexByName(reference);
        if (index >= 0 && player->skills->skills[index].level >= 1) return true;
    }
    if (player->inventory && player->inventory->GetItemIndexByName(reference) >= 0) return true;
    return player->equipment && player->equipment->GetItemIndexByName(reference) >= 0;
}

void PlayerSkillbar::Load() {
    if (!ClientOnly()) return;
    const std::string& character = object().name;
    log().Info("loading skillbar for {}", character);

    std::vector<std::string> learned;
    if (player->skills) {
        for (const Skill& skill : player->skills->skills) {
            if (skill.level > 0) learned.push_back(skill.name());
        }
    }

    const Preferences& preferences = Preferences::Of(world());
    for (int i = 0; i < entryCount; ++i) {
        const std::string key = PreferenceKey(character, i);
        if (preferences.HasKey(key)) {
            // A name the character can no longer use is ignored, and the entry stays as it was.
            std::string stored = preferences.GetString(key);
            // A cleared entry was saved as an empty name, which Knows refuses. Its key exists all
            // the same, so no learned skill is put in its place.
            if (Knows(stored)) slots[i].reference = std::move(stored);
        } else if (i < static_cast<int>(learned.size())) {
            // The learned skill is picked by the entry's own index: if only entry 0 has a stored
            // key, entry 1 gets the second learned skill, not the first.
            slots[i].reference = learned[i];
        }
    }
    _loadedHere = true;
}

void PlayerSkillbar::Save() {
    Preferences& preferences = Preferences::Of(world());
    for (int i = 0; i < entryCount; ++i) preferences.SetString(PreferenceKey(object().name, i), slots[i].reference);
}

void PlayerSkillbar::SaveIfLocal() {
    // Without a load on this object the row may still be blank, and saving it would overwrite the
    // stored one.
    if (_loadedHere) Save();
}

void PlayerSkillbar::OnDragAndDrop_InventorySlot_SkillbarSlot(std::array<int32_t, 2> slotIndices) {
    // The pair holds the source first and the skillbar entry second; both are checked before use.
    const auto [bagIndex, entry] = slotIndices;
    if (!Has(entry) || !player->inventory) return;
    const auto& bag = player->inventory->slots;
    if (bagIndex < 0 || bagIndex >= bag.size() || bag[bagIndex].isEmpty()) return;
    // The name is stored and not the bag index, so the entry stays valid when the item moves to
    // another slot.
    slots[entry].reference = bag[bagIndex].item.name();
}

void PlayerSkillbar::OnDragAndDrop_EquipmentSlot_SkillbarSlot(std::array<int32_t, 2> slotIndices) {
    const auto [equipmentIndex, entry] = slotIndices;
    if (!Has(entry) || !player->equipment) return;
    const auto& worn = player->equipment->slots;
    if (equipmentIndex < 0 || equipmentIndex >= worn.size() || worn[equipmentIndex].isEmpty()) return;
    slots[entry].reference = worn[equipmentIndex].item.name();
}

void PlayerSkillbar::OnDragAndDrop_SkillsSlot_SkillbarSlot(std::array<int32_t, 2> slotIndices) {
    const auto [skillIndex, entry] = slotIndices;
    if (!Has(entry) || !player->skills) return;
    const auto& skills = player->skills->skills;
    if (skillIndex < 0 || skillIndex >= skills.size()) return;
    slots[entry].reference = skills[skillIndex].name();
}

void PlayerSkillbar::OnDragAndDrop_SkillbarSlot_SkillbarSlot(std::array<int32_t, 2> slotIndices) {
    const auto [from, to] = slotIndices;
    if (!Has(from) || !Has(to)) return;
    // Dropping on an empty entry moves the name, since the empty one goes back to the source.
    std::swap(slots[from].reference, slots[to].reference);
}

void PlayerSkillbar::OnDragAndClear_SkillbarSlot(int32_t index) {
    if (Has(index)) slots[index].reference.clear();
}

}  // namespace qinglan
