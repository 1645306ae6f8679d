// The hotbar's ten entries, each naming one of the local player's skills or items, with its key. They live on the
// client alone: loaded from this machine's preferences when the character starts here, and saved there when the
// client stops or the player asks for it. The keyboard bar and the touch buttons both show them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/replication/Replicated.h"
#include "platform/view/Key.h"

namespace qinglan {

class Player;

struct SkillbarEntry {
    std::string reference;  // a skill's or an item's template name; empty for nothing
    Key hotKey = Key::None;
};

class PlayerSkillbar : public Replicated {
public:
    static constexpr int entryCount = 10;

    Ref<Player> player;
    std::array<SkillbarEntry, entryCount> slots{{{"", Key::Digit1},
                                                 {"", Key::Digit2},
                                                 {"", Key::Digit3},
                                                 {"", Key::Digit4},
                                                 {"", Key::Digit5},
                                                 {"", Key::Digit6},
                                                 {"", Key::F1},
                                                 {"", Key::F2},
                                                 {"", Key::F3},
                                                 {"", Key::F4}}};

    void Describe(Fields& f) override;
    void OnStartLocalPlayer() override { Load(); }
    void OnApplicationQuit() override { SaveIfLocal(); }
    void OnDestroy() override { SaveIfLocal(); }

    // "Kai_skillbar_3" holds entry 3 of the character Kai.
    static std::string PreferenceKey(const std::string& characterName, int index);

    void Load();
    void Save();

    // Drops onto an entry: the item of a bag or equipment slot, a skill of the skill list, another entry (which
    // swaps the names and leaves the keys in place), or a drag off the bar, which empties it.
    void OnDragAndDrop_InventorySlot_SkillbarSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_EquipmentSlot_SkillbarSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_SkillsSlot_SkillbarSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_SkillbarSlot_SkillbarSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndClear_SkillbarSlot(int32_t index);

private:
    static bool Has(int index) { return index >= 0 && index < entryCount; }
    // Whether the player can still use what the name refers to: a learned skill, or an item it carries or wears.
    bool Knows(const std::string& reference) const;
    void SaveIfLocal();

    bool _loadedHere = false;  // only the bar that was loaded on its own client writes the preferences
};

}  // namespace qinglan
