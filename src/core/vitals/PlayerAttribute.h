// A player's strength, dexterity and intelligence: points that come with levels, are spent by the player's own
// commands, and turn into health, mana and fighting values that grow with the level.
#pragma once

#include <cstdint>

#include "core/vitals/Bonuses.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Health;
class Level;

enum class Attribute : int32_t { 力量 = 0, 敏捷 = 1, 智力 = 2 };

constexpr auto NamesOf(Attribute) {
    return std::array{Named{Attribute::力量, "力量"}, Named{Attribute::敏捷, "敏捷"}, Named{Attribute::智力, "智力"}};
}

class PlayerAttribute : public Replicated, public IHealthBonus, public IManaBonus, public ICombatBonus {
public:
    static constexpr int32_t SpendablePerLevel = 3;

    Ref<Level> level;
    Ref<Health> health;
    Synced<int32_t> strength{this};
    Synced<int32_t> dexterity{this};
    Synced<int32_t> intelligence{this};

    Command<Attribute> CmdIncrease{this, "CmdIncrease", &PlayerAttribute::IncreaseByOne};
    Command<Attribute> CmdIncrease10{this, "CmdIncrease10", &PlayerAttribute::IncreaseByTen};
    Command<Attribute> CmdIncrease100{this, "CmdIncrease100", &PlayerAttribute::IncreaseByHundred};

    void Describe(Fields& f) override;

    int32_t PointsSpendable() const;
    // The reset item's work: every point back, for a living player.
    void ResetAttribute();

    int32_t GetHealthBonus() const override;
    int32_t GetHealthRecoveryBonus() const override;
    int32_t GetManaBonus() const override;
    int32_t GetManaRecoveryBonus() const override;
    void TellOnChange(Energy& pool) override;
    int32_t GetATKBonus() const override;
    int32_t GetPATKBonus() const override;
    int32_t GetMATKBonus() const override;
    int32_t GetDefenseBonus() const override;
    int32_t GetAccuracyBonus() const override;
    int32_t GetDodgeBonus() const override;

private:
    void Increase(Attribute attribute, int32_t points);
    void IncreaseByOne(Attribute attribute) { Increase(attribute, 1); }
    void IncreaseByTen(Attribute attribute) { Increase(attribute, 10); }
    void IncreaseByHundred(Attribute attribute) { Increase(attribute, 100); }
    int32_t levelFactor() const;
};

}  // namespace qinglan
