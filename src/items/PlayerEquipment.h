// The player's worn items: one slot per entry of `slotInfo`, each taking the items whose category begins with the
// entry's, drawn on the character where the entry says. The owner's commands move items between a bag slot and an
// equipment slot; every client redraws the look of a slot when it changes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "items/Equipment.h"
#include "items/ScriptableItem.h"
#include "platform/replication/RemoteCall.h"

namespace qinglan {

class Player;
class PlayerInventory;
class SubAnimation;

struct EquipmentInfo {
    std::string requiredCategory;  // the empty text takes nothing
    Ref<SubAnimation> location;  // where the worn item's frames are drawn; none for a slot that shows nothing
    ScriptableItemAndAmount defaultItem;

    void Describe(Fields& f);
};

class PlayerEquipment : public Equipment {
public:
    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    std::vector<EquipmentInfo> slotInfo{{"Weapon"}, {"Head"},      {"Chest"}, {"Legs"},
                                        {"Shield"}, {"Shoulders"}, {"Hands"}, {"Feet"}};

    Command<int32_t, int32_t> CmdSwapInventoryEquip{this, "CmdSwapInventoryEquip",
                                                    &PlayerEquipment::SwapInventoryEquip};
    Command<int32_t, int32_t> CmdMergeInventoryEquip{this, "CmdMergeInventoryEquip",
                                                     &PlayerEquipment::MergeInventoryEquip};
    Command<int32_t, int32_t> CmdMergeEquipInventory{this, "CmdMergeEquipInventory",
                                                     &PlayerEquipment::MergeEquipInventory};

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void OnStartClient() override;

    // Server: the bag slot and the equipment slot change places, when the bag's item may go there. An empty bag
    // slot takes the equipped item off.
    void SwapInventoryEquip(int32_t inventoryIndex, int32_t equipmentIndex);
    // Server: tops up a worn stack, such as ammunition, from an equal one in the bag.
    void MergeInventoryEquip(int32_t inventoryIndex, int32_t equipmentIndex);

    // Owning client: a drop between the bag panel and the equipment panel.
    void OnDragAndDrop_InventorySlot_EquipmentSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_EquipmentSlot_InventorySlot(std::array<int32_t, 2> slotIndices);

    // Gives the slot's location the frames of what it holds, or none.
    void RefreshLocation(int index);

private:
    void MergeEquipInventory(int32_t equipmentIndex, int32_t inventoryIndex);
    void OnEquipmentChanged(int index, const ItemSlot& oldSlot, const ItemSlot& newSlot);
    // The checks that every move between the two containers shares: the state, and both indices.
    bool MayExchange(int32_t inventoryIndex, int32_t equipmentIndex) const;
    // Both hold items and the items are equal.
    bool Stackable(int32_t inventoryIndex, int32_t equipmentIndex) const;
};

}  // namespace qinglan
