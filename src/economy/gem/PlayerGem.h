// The character's gem sockets: a gem set into one gives its stats, scaled by its level, for as long as it is there.
// The same component carries the gem bench: two entries point at the bag slots of a gem and a pearl and reserve
// them; each try spends one pearl and gold and may raise the gem by one level.
#pragma once

#include <array>
#include <cstdint>

#include "core/vitals/Bonuses.h"
#include "items/GemItem.h"
#include "items/ItemContainer.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class LevelItme;
class Player;

class PlayerGem : public ItemContainer, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    static constexpr const char* pearlCategory = "珍珠";

    Ref<Player> player;
    Synced<int32_t> gemIndices{this, -1};  // bag slot of the gem on the bench, -1 for none
    Synced<int32_t> pearlIndices{this, -1};  // bag slot of the pearl on the bench, -1 for none

    Command<int32_t, int32_t> CmdSwapInventoryEquip{this, "CmdSwapInventoryEquip", &PlayerGem::SwapInventoryEquip};
    Command<int32_t> RemoveGem{this, "RemoveGem", &PlayerGem::TakeOut};
    Command<int32_t, int32_t> CmdSwapInventoryGemUpgrade{this, "CmdSwapInventoryGemUpgrade", &PlayerGem::PlaceGem};
    Command<int32_t, int32_t> CmdSwapInventoryGemUpgradePearl{this, "CmdSwapInventoryGemUpgradePearl",
                                                              &PlayerGem::PlacePearl};
    Command<> CmdClearUpgradeIndex{this, "CmdClearUpgradeIndex", &PlayerGem::ClearGem};
    Command<> CmdClearUpgradePearlIndex{this, "CmdClearUpgradePearlIndex", &PlayerGem::ClearPearl};
    Command<> CmdUpgrade{this, "CmdUpgrade", &PlayerGem::Upgrade};

    void Describe(Fields& f) override;

    // Server: the bag slot and the socket change places, when the bag's gem may go there; an empty bag slot takes
    // the socket's gem out.
    void SwapInventoryEquip(int inventoryIndex, int gemIndex);

    // The bench's gem and pearl, when both entries name filled bag slots of the right kinds.
    const ItemSlot* BenchGem() const;
    const ItemSlot* BenchPearl() const;
    const LevelItme* BenchPearlTemplate() const;
    // The gold of a try on a gem of this level, in 64 bits: a high level must not wrap into a payment.
    static int64_t Cost(int32_t gemLevel);
    // The chance of a try, P / level; 1 or more always succeeds.
    static float Chance(int32_t pearlLevel, int32_t gemLevel);

    // Owning client: a bag slot dropped on either bench slot; the item's kind decides its entry.
    void OnDragAndDrop_InventorySlot_GemUpgradeSlot(std::array<int32_t, 2> slotIndices);

    int32_t GetHealthBonus() const override;
    int32_t GetHealthRecoveryBonus() const override { return Truncated(&GemItem::healthRecoveryBonus); }
    float GetHealthBonusPercent() const override { return 0; }
    int32_t GetManaBonus() const override;
    int32_t GetManaRecoveryBonus() const override { return Truncated(&GemItem::manaRecoveryBonus); }
    float GetManaBonusPercent() const override { return 0; }
    void TellOnChange(Energy& pool) override;

    int32_t GetATKBonus() const override { return Truncated(&GemItem::ATK); }
    int32_t GetDefenseBonus() const override { return Truncated(&GemItem::defenseBonus); }
    int32_t GetPATKBonus() const override { return Truncated(&GemItem::PATK); }
    int32_t GetMATKBonus() const override { return Truncated(&GemItem::MATK); }
    float GetCriticalChanceBonus() const override { return Sum(&GemItem::criticalChanceBonus); }
    float GetBlockChanceBonus() const override { return Sum(&GemItem::blockChanceBonus); }
    float GetStunChanceBonus() const override { return Sum(&GemItem::stunChanceBonus); }
    float GetAntiBlockPercentBonus() const override { return Sum(&GemItem::loweringBlockChance); }
    float GetAntiCritPercentBonus() const override { return Sum(&GemItem::loweringCriticalChance); }
    float GetAntiStunPercentBonus() const override { return Sum(&GemItem::loweringStunChance); }
    int32_t GetCritDamageBonus() const override;
    int32_t GetBlockStrengthBonus() const override;
    int32_t GetAccuracyBonus() const override { return Truncated(&GemItem::accuracyBonus); }
    int32_t GetDodgeBonus() const override { return Truncated(&GemItem::dodgeBonus); }
    float GetATKBonusPercent() const override { return 0; }
    float GetPATKBonusPercent() const override { return 0; }
    float GetMATKBonusPercent() const override { return 0; }
    float GetDefenseBonusPercent() const override { return 0; }
    int32_t GetWeaponProficiency() const override { return 0; }

private:
    void TakeOut(int32_t gemIndex);
    void PlaceGem(int32_t inventoryIndex, int32_t upgradeIndex);
    void PlacePearl(int32_t inventoryIndex, int32_t upgradeIndex);
    void ClearGem() { Release(gemIndices); }
    void ClearPearl() { Release(pearlIndices); }
    void Upgrade();

    void Place(Synced<int32_t>& entry, int32_t inventoryIndex, bool accepted);
    void Release(Synced<int32_t>& entry);
    const ItemSlot* Entry(int32_t index) const;

    // The socketed gems' products of a float stat and their level, added in single precision.
    float Sum(float GemItem::*stat) const;
    int32_t Truncated(float GemItem::*stat) const;
    // The same for a whole-number stat, added as whole numbers.
    int64_t WholeSum(int32_t GemItem::*stat) const;

    // Health and mana are read many times a frame and the sockets change seldom: summed anew after a change.
    struct PoolBonuses {
        int32_t health = 0, mana = 0;
        uint64_t revision = 0;
        bool summed = false;
    };
    const PoolBonuses& poolBonuses() const;
    mutable PoolBonuses _poolBonuses;
};

}  // namespace qinglan
