// The player's worn items: one slot per entry of `slotInfo`, each taking the items whose category begins with the
// entry's, and the move between a bag slot and an equipment slot.
#pragma once

#include <string>
#include <vector>

#include "items/Equipment.h"
#include "items/ScriptableItem.h"

namespace qinglan {

class Player;
class PlayerInventory;

struct EquipmentInfo {
    std::string requiredCategory;  // the empty text takes nothing
    ScriptableItemAndAmount defaultItem;

    void Describe(Fields& f);
};

class PlayerEquipment : public Equipment {
public:
    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    std::vector<EquipmentInfo> slotInfo{{"Weapon"}, {"Head"},      {"Chest"}, {"Legs"},
                                        {"Shield"}, {"Shoulders"}, {"Hands"}, {"Feet"}};

    void Describe(Fields& f) override;

    // Server: the bag slot and the equipment slot change places, when the bag's item may go there. An empty bag
    // slot takes the equipped item off.
    void SwapInventoryEquip(int inventoryIndex, int equipmentIndex);
};

}  // namespace qinglan
