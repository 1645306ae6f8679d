// The player's bag: 36 slots with the stacking rules of Inventory, and the owner's commands that rearrange, split,
// merge, throw away, lock, use, offer and rework what it holds. The server owns every change; the owning client
// sends the commands, from the drag-and-drop handlers below and from its sort.
//
// Two locks exist. The item's own `islock` is part of its value: it blocks throwing away, decomposing and offering,
// and a locked copy never stacks with an unlocked one. A slot's `isLock` reserves the goods for a feature (the sale
// offer, automatic use, a bench): a reserved stack stays where it is and is not reworked, though the automatic-use
// slot may still be used.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/pets/SummonedItemStore.h"
#include "items/ItemContainer.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"
#include "platform/view/Key.h"

namespace qinglan {

class Player;

class PlayerInventory : public Inventory, public SummonedItemStore {
public:
    Ref<Player> player;
    int32_t size = 36;
    std::vector<ScriptableItemAndAmount> defaultItems;
    std::vector<Key> splitKeys{Key::LeftShift, Key::RightShift};
    Synced<ItemSlot> trash{this};  // the last stack thrown away, until the next throw or until it is taken back
    Synced<int32_t> playerShop{this, -1};  // the slot offered for sale; -1 when none
    Synced<int32_t> autoItem{this, -1};  // the slot reserved for automatic use; -1 when none
    std::vector<const ScriptableItem*> equipmentPieces;  // the fragment template of each equipment stage

    // Owning client only: the panel's bag lock, which keeps the destructive drops from being sent. On until the
    // player turns it off.
    bool inventoryLock = true;

    Command<int32_t, int32_t> CmdSwapInventoryInventory{this, "CmdSwapInventoryInventory", &PlayerInventory::Swap};
    Command<int32_t, int32_t> CmdInventorySplit{this, "CmdInventorySplit", &PlayerInventory::SplitHalf};
    Command<int32_t, int32_t> CmdInventorySplitOne{this, "CmdInventorySplitOne", &PlayerInventory::SplitOne};
    Command<int32_t, int32_t> CmdInventoryMerge{this, "CmdInventoryMerge", &PlayerInventory::MergeAll};
    Command<int32_t, int32_t> CmdInventoryMergeOne{this, "CmdInventoryMergeOne", &PlayerInventory::MergeOne};
    Command<int32_t, int32_t> CmdInventoryMergeHalf{this, "CmdInventoryMergeHalf", &PlayerInventory::MergeHalf};
    Command<int32_t> CmdSwapInventoryTrash{this, "CmdSwapInventoryTrash", &PlayerInventory::ThrowAway};
    Command<int32_t> CmdSwapTrashInventory{this, "CmdSwapTrashInventory", &PlayerInventory::TakeBackTrash};
    Command<int32_t> CmdSwapInventoryLock{this, "CmdSwapInventoryLock", &PlayerInventory::ToggleLock};
    Command<int32_t> CmdUseItem{this, "CmdUseItem", &PlayerInventory::UseItem};
    Command<int32_t> CmdOfferItem{this, "CmdOfferItem", &PlayerInventory::OfferItem};
    Command<> CmdClearOfferItem{this, "CmdClearOfferItem", &PlayerInventory::ClearOfferItem};
    Command<int32_t> CmdAutoItem{this, "CmdAutoItem", &PlayerInventory::ReserveAutoItem};
    Command<> CmdClearAutoItem{this, "CmdClearAutoItem", &PlayerInventory::ClearAutoItem};
    Command<int32_t> CmdSwapInventoryDecomposition{this, "CmdSwapInventoryDecomposition", &PlayerInventory::Decompose};
    Command<int32_t> CmdSwapInventoryIdentification{this, "CmdSwapInventoryIdentification", &PlayerInventory::Identify};
    Command<int32_t, int32_t> CmdMagicCubeIdentification{this, "CmdMagicCubeIdentification",
                                                         &PlayerInventory::RerollWithMagicCube};
    Command<int32_t, int32_t> CmdRepairEquipment{this, "CmdRepairEquipment", &PlayerInventory::RepairEquipment};
    Command<int32_t, int32_t> CmdUpgradeRing{this, "CmdUpgradeRing", &PlayerInventory::UpgradeRing};
    Command<int32_t, int32_t> CmdUpgradeItem{this, "CmdUpgradeItem", &PlayerInventory::UpgradeItem};
    Rpc<Item> RpcUsedItem{this, "RpcUsedItem", &PlayerInventory::OnUsedItem};

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    // Items move only while the player stands, walks or casts.
    bool InventoryOperationsAllowed() const;

    // What the offer and the automatic-use reservation ask of a slot; the panel's handlers ask the same of the
    // client's view before they send.
    bool CanOffer(int index) const;
    bool CanReserveForAutoUse(int index) const;

    // Owning client: puts the bag in template order by a series of swaps.
    void SortInventory();

    // Owning client: what a drop that starts in the bag sends. `slotIndices` holds the source and the target. The
    // panel passes its split mode (0 off, 1 one, 2 half) and whether a split key is held.
    void OnDragAndDrop_InventorySlot_InventorySlot(std::array<int32_t, 2> slotIndices, int32_t splitMode,
                                                   bool splitKeyHeld);
    void OnDragAndDrop_InventorySlot_TrashSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_TrashSlot_InventorySlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_InventorySlot_DecompositionSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_InventorySlot_IdentificationSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_InventorySlot_LockSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_InventorySlot_PlayerShopSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_InventorySlot_AutoItemSlot(std::array<int32_t, 2> slotIndices);

    int FindSummonedItem(uint32_t netId) const override;
    void SyncStateToItemSlot(int slot, int32_t health, int32_t level) override;

private:
    void Swap(int32_t fromIndex, int32_t toIndex);
    void SplitHalf(int32_t fromIndex, int32_t toIndex);
    void SplitOne(int32_t fromIndex, int32_t toIndex);
    void MergeAll(int32_t fromIndex, int32_t toIndex);
    void MergeOne(int32_t fromIndex, int32_t toIndex);
    void MergeHalf(int32_t fromIndex, int32_t toIndex);
    void ThrowAway(int32_t inventoryIndex);
    void TakeBackTrash(int32_t inventoryIndex);
    void ToggleLock(int32_t inventoryIndex);
    void UseItem(int32_t index);
    void OfferItem(int32_t inventoryIndex);
    void ClearOfferItem();
    void ReserveAutoItem(int32_t inventoryIndex);
    void ClearAutoItem();
    void OnUsedItem(const Item& item);

    // The workshop (PlayerInventoryWorkshop.cpp).
    void Decompose(int32_t inventoryIndex);
    void Identify(int32_t inventoryIndex);
    void RerollWithMagicCube(int32_t magicCubeIndex, int32_t equipmentIndex);
    void RepairEquipment(int32_t repairToolIndex, int32_t equipmentIndex);
    void UpgradeRing(int32_t diamondIndex, int32_t equipmentIndex);
    void UpgradeItem(int32_t upgradeIndex, int32_t equipmentIndex);
    // Tells the owner why gold or materials were not spent.
    void Inform(const std::string& message) const;

    bool Has(int index) const { return index >= 0 && index < slots.size(); }
    // A non-empty reserved slot; an empty one reserves nothing.
    bool IsReserved(int index) const;
    // The common checks of the two-slot moves: allowed, both in the bag, distinct, and neither reserved.
    bool MayMoveBetween(int fromIndex, int toIndex) const;
    // Whether the stack may be thrown away for good (into the trash, or broken down).
    static bool MayDestroy(const ItemSlot& slot);
    // Half a stack, or one item, into an empty slot: `amountOf` says how many of the source's n move.
    void Split(int32_t fromIndex, int32_t toIndex, int32_t (*amountOf)(int32_t));
    // Onto an equal stack: `amountOf` says how many of the source's n are wanted.
    void Merge(int32_t fromIndex, int32_t toIndex, int32_t (*amountOf)(int32_t));
    void ClearReservation(Synced<int32_t>& reservedIndex);
};

// Whether an item's creature is out: its summoned object is alive.
bool HasSummonedOut(const Item& item);

}  // namespace qinglan
