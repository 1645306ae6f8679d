// The player's potence tokens: a bag of ten and five worn slots, one more opening every 30 character levels. Skill
// experience buys tokens of a random type and level; a token merges into one of its level or higher to raise it;
// worn tokens add their bonus, which grows with the token's level and the character's.
#pragma once

#include <array>
#include <cstdint>

#include "core/vitals/Bonuses.h"
#include "economy/potence/Potence.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"

namespace qinglan {

class Player;
class PlayerSkills;

class PlayerPotence : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    static constexpr int inventorySize = 10;
    static constexpr int equipmentSize = 5;
    static constexpr int64_t exchangeCost = 1500;
    static constexpr int oneKeyExchanges = 10;
    // Levels per worn slot: one slot at 30, five at 150.
    static constexpr int32_t levelsPerWornSlot = 30;
    // The one-key merge leaves tokens above this level where they are: they are worth merging by hand.
    static constexpr int32_t oneKeyMergeLevel = 4;

    Ref<Player> player;
    SyncList<Potence> equipmentPotence{this};  // the worn slots
    SyncList<Potence> inventoryPotence{this};  // the token bag

    Command<> CmdExchangeSkillpointToPotence{this, "CmdExchangeSkillpointToPotence", &PlayerPotence::Exchange};
    Command<> CmdOnekeyExchangeSkillpointToPotence{this, "CmdOnekeyExchangeSkillpointToPotence",
                                                   &PlayerPotence::OneKeyExchange};
    Command<int32_t, int32_t> CmdSwapPotence{this, "CmdSwapPotence", &PlayerPotence::Swap};
    Command<> CmdOneKeyUpgradePotence{this, "CmdOneKeyUpgradePotence", &PlayerPotence::OneKeyUpgrade};
    Command<int32_t, int32_t> CmdUsePotence{this, "CmdUsePotence", &PlayerPotence::Use};
    Command<int32_t, int32_t> CmdDisusePotence{this, "CmdDisusePotence", &PlayerPotence::Disuse};

    void Describe(Fields& f) override;
    void OnStartServer() override;

    // The worn slots that the character's level has opened, at most five.
    int32_t OpenWornSlots() const;
    // The first empty bag slot, or -1.
    int CanAddInventoryPotence() const;
    // Puts the token into the first empty bag slot; nothing when the bag is full.
    void AddPotence(const Potence& token);

    // What a worn token of that type and level gives at the character's level, in whole steps for the types whose
    // bonus is whole: the figure that the bonus getters add up and that the panel shows.
    static int32_t WholeBonus(PotenceType type, int32_t tokenLevel, int32_t characterLevel);

    // Owning client: drops between the panel's slots, {source slot, target slot}.
    void OnDragAndDrop_PotenceSlot_PotenceSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_PotenceSlot_UsePotenceSlot(std::array<int32_t, 2> slotIndices);
    void OnDragAndDrop_UsePotenceSlot_PotenceSlot(std::array<int32_t, 2> slotIndices);

    float GetHealthBonusPercent() const override { return poolBonuses().health; }
    float GetManaBonusPercent() const override { return poolBonuses().mana; }
    void TellOnChange(Energy& pool) override;
    float GetATKBonusPercent() const override { return PercentSum(PotenceType::攻击); }
    float GetPATKBonusPercent() const override { return PercentSum(PotenceType::物攻); }
    float GetMATKBonusPercent() const override { return PercentSum(PotenceType::魔攻); }
    float GetDefenseBonusPercent() const override { return PercentSum(PotenceType::防御); }
    int32_t GetAccuracyBonus() const override { return WholeSum(PotenceType::命中); }
    int32_t GetDodgeBonus() const override { return WholeSum(PotenceType::闪避); }
    float GetCriticalChanceBonus() const override { return ChanceSum(PotenceType::暴击); }
    float GetBlockChanceBonus() const override { return ChanceSum(PotenceType::格挡); }
    float GetAntiCritPercentBonus() const override { return ChanceSum(PotenceType::躲避暴击); }
    float GetAntiBlockPercentBonus() const override { return ChanceSum(PotenceType::突破格挡); }
    int32_t GetCritDamageBonus() const override { return WholeSum(PotenceType::暴击伤害); }
    int32_t GetBlockStrengthBonus() const override { return WholeSum(PotenceType::格挡强度); }

private:
    void Exchange();
    void OneKeyExchange();
    void Swap(int32_t fromIndex, int32_t toIndex);
    void OneKeyUpgrade();
    void Use(int32_t fromIndex, int32_t toIndex);
    void Disuse(int32_t fromIndex, int32_t toIndex);

    // One token for the exchange's price; false when it could not be bought.
    bool ExchangeOnce();
    // Bag slot `from` into bag slot `to`, when the target may take it.
    void Merge(int from, int to);

    PlayerSkills* Skills() const;
    int32_t CharacterLevel() const;
    bool IsWornType(PotenceType type) const;

    float PercentSum(PotenceType type) const;
    int32_t WholeSum(PotenceType type) const;
    float ChanceSum(PotenceType type) const;

    // Health and mana are read many times a frame; the worn tokens and the level change seldom.
    struct PoolBonuses {
        float health = 0, mana = 0;
        uint64_t revision = 0;
        int32_t level = 0;
        bool summed = false;
    };
    const PoolBonuses& poolBonuses() const;
    mutable PoolBonuses _poolBonuses;
};

}  // namespace qinglan
