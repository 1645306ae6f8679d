// The player's two rings and the skin: rings add the stats coded in their level's digits, scaled by their wear, and a
// worn skin replaces the player's look and adds one flat value to most stats.
#pragma once

#include "core/vitals/Bonuses.h"
#include "items/ItemSlot.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class AnimatorController;
class Player;

class PlayerJewelry : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    // The ring slots open at this level; the equipment window shows them, and so their remove buttons, from here.
    static constexpr int32_t ringLevel = 90;

    Ref<Player> player;
    Synced<ItemSlot> Ring1{this};
    Synced<ItemSlot> Ring2{this};
    Synced<ItemSlot> skin{this};

    Command<> RemoveRing1{this, "RemoveRing1", &PlayerJewelry::TakeOffRing1};
    Command<> RemoveRing2{this, "RemoveRing2", &PlayerJewelry::TakeOffRing2};
    Command<> CmdRemoveSkin{this, "CmdRemoveSkin", &PlayerJewelry::TakeOffSkin};

    void Describe(Fields& f) override;

    // Server: a ring from the bag goes into the first ring slot while it is empty, else into the second, and the ring
    // it replaces comes back into the bag slot.
    void SwapInventoryEquip(int inventoryIndex);
    // Server: the bag slot and the skin slot change places.
    void SwapInventorySkin(int inventoryIndex);

    // The worn skin's animation set, or none without a skin.
    const AnimatorController* SkinLook() const;

    int32_t GetHealthBonus() const override { return RingSum(15, 0); }
    int32_t GetHealthRecoveryBonus() const override { return SkinFlat(); }
    float GetHealthBonusPercent() const override { return static_cast<float>(SkinFlat()); }
    int32_t GetManaBonus() const override { return RingSum(10, 1); }
    int32_t GetManaRecoveryBonus() const override { return SkinFlat(); }
    float GetManaBonusPercent() const override { return static_cast<float>(SkinFlat()); }
    void TellOnChange(Energy& pool) override;

    int32_t GetATKBonus() const override { return RingSum(1, 2); }
    int32_t GetDefenseBonus() const override { return RingSum(1, 3); }
    int32_t GetPATKBonus() const override { return RingSum(1.5f, 4); }
    int32_t GetMATKBonus() const override { return RingSum(1.5f, 5); }
    float GetCriticalChanceBonus() const override;
    float GetBlockChanceBonus() const override;
    int32_t GetCritDamageBonus() const override;
    int32_t GetBlockStrengthBonus() const override;
    int32_t GetAccuracyBonus() const override { return SkinFlat(); }
    int32_t GetDodgeBonus() const override { return SkinFlat(); }
    float GetATKBonusPercent() const override { return SkinBonus(); }
    float GetPATKBonusPercent() const override { return SkinBonus(); }
    float GetMATKBonusPercent() const override { return SkinBonus(); }
    float GetDefenseBonusPercent() const override { return SkinBonus(); }

private:
    void TakeOffRing1() { TakeOffRing(Ring1); }
    void TakeOffRing2() { TakeOffRing(Ring2); }
    void TakeOffRing(Synced<ItemSlot>& ring);
    void TakeOffSkin();

    // The rings' products for the stat coded in digit `digit` (0 = the highest), added as floats and cut once.
    int32_t RingSum(float ratio, int digit) const;
    // The worn skin's bonus, or 0 without one; SkinFlat is it cut toward zero.
    float SkinBonus() const;
    int32_t SkinFlat() const;
};

}  // namespace qinglan
