// A player's enhancement of a piece of equipment at a bench. Four bench entries point at bag slots (the equipment,
// its enhancement stones, and optionally a luck and a protection stone) and reserve them. The enhancement runs as a
// crafting of one second; the flag tells the crafting's end that this one is an enhancement, and only then are gold
// and stones charged and the outcome rolled.
#pragma once

#include <array>
#include <cstdint>

#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "platform/scene/Event.h"

namespace qinglan {

class Player;
class PlayerInventory;
struct ItemSlot;

// What the bench shows of its last try. `LevelReset` is never the outcome of a try.
enum class UpgradeState : int32_t {
    None = 0,
    InProgress = 1,
    Success = 2,
    Failed = 3,
    LevelDrop = 4,
    LevelReset = 5,
    EquipmentDestroyed = 6,
};

class PlayerUpgrade : public Replicated {
public:
    static constexpr int entries = 4;
    static constexpr int equipmentEntry = 0;
    static constexpr int stoneEntry = 1;
    static constexpr int luckEntry = 2;
    static constexpr int protectionEntry = 3;
    static constexpr int32_t maxLevel = 10;
    static constexpr double duration = 1;

    Ref<Player> player;
    Ref<PlayerInventory> inventory;
    UpgradeState state = UpgradeState::None;  // each side's own copy
    SyncList<int32_t> upgradeIndices{this};  // bag index per entry, -1 for none
    bool upgradePending = false;

    // Runs when the enhancement's time is over, before its outcome is rolled.
    Event<> onUpgrade;

    Command<int32_t, int32_t> CmdSwapInventoryUpgrade{this, "CmdSwapInventoryUpgrade", &PlayerUpgrade::SwapInventory};
    Command<int32_t> CmdClearUpgradeIndex{this, "CmdClearUpgradeIndex", &PlayerUpgrade::ClearIndex};
    Command<> CmdClearUpgradeIndices{this, "CmdClearUpgradeIndices", &PlayerUpgrade::ClearIndices};
    Command<> CmdUpgrade{this, "CmdUpgrade", &PlayerUpgrade::StartUpgrade};

    TargetRpc<> TargetUpgradeSuccess{this, "TargetUpgradeSuccess", &PlayerUpgrade::ShowSuccess};
    TargetRpc<> TargetUpgradeFailed{this, "TargetUpgradeFailed", &PlayerUpgrade::ShowFailed};
    TargetRpc<> TargetUpgradeLevelDrop{this, "TargetUpgradeLevelDrop", &PlayerUpgrade::ShowLevelDrop};
    TargetRpc<> TargetUpgradeEquipmentDestroyed{this, "TargetUpgradeEquipmentDestroyed",
                                                &PlayerUpgrade::ShowEquipmentDestroyed};

    void Describe(Fields& f) override;
    void OnStartServer() override;

    // The gold that the next try costs for the item on the bench, in 64 bits so that a dear item cannot wrap
    // into a payment to the player.
    int64_t Cost() const;
    bool CanUpgrade() const;

    // Whether a bag slot may go on an entry: what the server accepts, and what the panel sends.
    static bool Accepts(int entry, const ItemSlot& slot);

    // Server: runs when the one second is over. Charges and rolls only if the bench still holds.
    void Upgrade();

    // Owning client: a bag slot dropped on a bench slot, {bag slot, entry}.
    void OnDragAndDrop_InventorySlot_UpgradeSlot(std::array<int32_t, 2> slotIndices);

private:
    void SwapInventory(int32_t inventoryIndex, int32_t upgradeIndex);
    void ClearIndex(int32_t index);
    void ClearIndices();
    void StartUpgrade();

    void ShowSuccess() { state = UpgradeState::Success; }
    void ShowFailed() { state = UpgradeState::Failed; }
    void ShowLevelDrop() { state = UpgradeState::LevelDrop; }
    void ShowEquipmentDestroyed() { state = UpgradeState::EquipmentDestroyed; }

    // The bag slot of an entry, when the entry names one inside the bag.
    const ItemSlot* Entry(int entry) const;
    void Release(int entry);
    void ForgetEmptiedEntries();
    // Takes one stone of the equipment's stage from an optional entry; false when there is none to take.
    bool TakeStageStone(int entry, const char* category, int32_t stage);
};

}  // namespace qinglan
