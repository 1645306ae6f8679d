// A player's awakening of a piece of equipment at a bench: one entry points at the bag slot of the equipment and
// reserves it. Each awakening raises the rarity by one step for the gold and ingredients that the item's template
// names for its current rarity; there is no roll and no wait.
#pragma once

#include <array>
#include <cstdint>

#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Player;
class PlayerInventory;
class RarityEquipmentItem;
struct ItemSlot;

class PlayerRarityUpgrade : public Replicated {
public:
    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    Synced<int32_t> equipmentIndices{this, -1};  // bag slot of the item on the bench, -1 for none

    Command<int32_t, int32_t> CmdSwapInventoryRarityUpgrade{this, "CmdSwapInventoryRarityUpgrade",
                                                            &PlayerRarityUpgrade::SwapInventory};
    Command<> CmdClearUpgradeIndex{this, "CmdClearUpgradeIndex", &PlayerRarityUpgrade::ClearIndex};
    Command<> CmdUpgrade{this, "CmdUpgrade", &PlayerRarityUpgrade::Upgrade};

    void Describe(Fields& f) override;

    // The awakenable template of a bag slot, or none.
    static const RarityEquipmentItem* Awakenable(const ItemSlot& slot);
    // The bag slot on the bench, when the entry names a filled one.
    const ItemSlot* OnBench() const;
    // Whether the purse and the free stacks of the bag pay the step from `rarity`. Rows naming one template are
    // added up, so that two rows cannot both be paid from the same stack.
    bool CheckQuantity(const RarityEquipmentItem& rarityEquipment, int32_t rarity) const;

    // Owning client: a bag slot dropped on the bench slot, {bag slot, entry}.
    void OnDragAndDrop_InventorySlot_RarityUpgradeSlot(std::array<int32_t, 2> slotIndices);

private:
    void SwapInventory(int32_t inventoryIndex, int32_t upgradeIndex);
    void ClearIndex();
    void Upgrade();
};

}  // namespace qinglan
