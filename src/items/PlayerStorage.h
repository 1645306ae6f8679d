// The account's storage, which every character of the account shares: slots bought one at a time and a gold balance.
// It is filled from the account when a character loads and written back at each save; the owner's commands move
// items and gold between it and the bag, wherever the player stands.
#pragma once

#include <array>
#include <cstdint>

#include "items/ItemSlot.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Player;
class PlayerInventory;

class PlayerStorage : public Replicated {
public:
    Ref<Player> player;
    int32_t maxStorage = 50;
    int64_t maxGoldInStorage = 2'000'000'000;
    Synced<int64_t> goldInStorage{this};
    Synced<int32_t> storageSize{this};
    SyncList<ItemSlot> slots{this};

    Command<int32_t, int32_t> CmdSwapInventoryStorage{this, "CmdSwapInventoryStorage",
                                                      &PlayerStorage::SwapInventoryStorage};
    Command<int32_t, int32_t> CmdSwapStorageInventory{this, "CmdSwapStorageInventory",
                                                      &PlayerStorage::SwapStorageInventory};
    Command<int32_t, int32_t> CmdSwapStorageStorage{this, "CmdSwapStorageStorage", &PlayerStorage::SwapStorageStorage};
    Command<int32_t, int32_t> CmdStorageSplit{this, "CmdStorageSplit", &PlayerStorage::SplitHalf};
    Command<int32_t, int32_t> CmdStorageSplitOne{this, "CmdStorageSplitOne", &PlayerStorage::SplitOne};
    Command<int32_t, int32_t> CmdStorageMerge{this, "CmdStorageMerge", &PlayerStorage::MergeAll};
    Command<int32_t, int32_t> CmdStorageMergeOne{this, "CmdStorageMergeOne", &PlayerStorage::MergeOne};
    Command<int32_t, int32_t> CmdStorageMergeHalf{this, "CmdStorageMergeHalf", &PlayerStorage::MergeHalf};
    Command<> CmdStorageBuy{this, "CmdStorageBuy", &PlayerStorage::Buy};
    Command<int64_t> CmdTransferGoldToStorage{this, "CmdTransferGoldToStorage", &PlayerStorage::DepositGold};
    Command<int64_t> CmdTransferGoldFromStorage{this, "CmdTransferGoldFromStorage", &PlayerStorage::WithdrawGold};
    Command<int32_t> CmdTransferItemFromStorage{this, "CmdTransferItemFromStorage", &PlayerStorage::TakeOut};

    void Describe(Fields& f) override;

    // The price of the next slot: 100, 300, 600, ... for the first, second and third.
    int64_t needGold() const;

    // Owning client: what a drop between the storage panel and the bag panel sends. The panel passes its split mode
    // (0 off, 1 one, 2 half) and whether a split key is held.
    void OnDragAndDrop_InventorySlot_StorageSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_StorageSlot_InventorySlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_StorageSlot_StorageSlot(std::array<int32_t, 2> slotIndices, int32_t splitMode,
                                               bool splitKeyHeld);

private:
    void SwapInventoryStorage(int32_t inventoryIndex, int32_t storageIndex);
    void SwapStorageInventory(int32_t storageIndex, int32_t inventoryIndex);
    void SwapStorageStorage(int32_t from, int32_t to);
    void SplitHalf(int32_t from, int32_t to);
    void SplitOne(int32_t from, int32_t to);
    void MergeAll(int32_t from, int32_t to);
    void MergeOne(int32_t from, int32_t to);
    void MergeHalf(int32_t from, int32_t to);
    void Buy();
    void DepositGold(int64_t amount);
    void WithdrawGold(int64_t amount);
    void TakeOut(int32_t storageIndex);

    PlayerInventory* Bag() const;
    bool BagOperationsAllowed() const;
    bool InStorage(int32_t index) const { return index >= 0 && index < slots.size(); }
    // Whether a bag slot may leave the bag: goods reserved for a sale, a stall or a bench stay, and so does the item
    // of a creature that is out, which would otherwise lose its way back.
    static bool MayLeaveBag(const ItemSlot& slot);
    // A split between two storage slots: `amountOf` says how many of the source's `a` move.
    void Split(int32_t from, int32_t to, int32_t (*amountOf)(int32_t));
    void Merge(int32_t from, int32_t to, int32_t (*amountOf)(int32_t));
};

}  // namespace qinglan
