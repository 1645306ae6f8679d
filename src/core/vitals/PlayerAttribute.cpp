/*
 * Derives a player's bonuses and unspent points from three synced attributes and the level,
 * storing neither. Spending checks the derived balance and raises an attribute; through the
 * watches set up in TellOnChange, that change makes the health and mana pools sum their maximum
 * again. The remaining getters compute their value afresh at each call.
 */
#include "core/vitals/PlayerAttribute.h"

#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr int32_t startingPoints = 5;

}  // namespace

void PlayerAttribute::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("level", level);
    f.link("health", health);
    f.value("strength", strength);
    f.value("dexterity", dexterity);
    f.value("intelligence", intelligence);
}

// At level 10 the grant is 10 × 3 + 5 = 35, so attributes of 12, 8 and 5 leave 10. The result
// turns negative if the level drops below what was spent, and Increase then refuses.
int32_t PlayerAttribute::PointsSpendable() const {
    const int32_t granted = WrapAdd(WrapMultiply(level->current.value(), SpendablePerLevel), startingPoints);
    return WrapSubtract(WrapSubtract(WrapSubtract(granted, strength), dexterity), intelligence);
}

void PlayerAttribute::Increase(Attribute attribute, int32_t points) {
    if (health->current() <= 0) return;
    // All or nothing: with 8 points left, a request for 10 adds none.
    if (PointsSpendable() < points) return;
    switch (attribute) {
        case Attribute::力量: strength += points; break;
        case Attribute::敏捷: dexterity += points; break;
        case Attribute::智力: intelligence += points; break;
    }
}

// Zeroing the attributes is the whole refund, because PointsSpendable subtracts them from the
// grant.
void PlayerAttribute::ResetAttribute() {
    if (!ServerOnly()) return;
    if (health->current() <= 0) return;
    strength = 0;
    dexterity = 0;
    intelligence = 0;
}

int32_t PlayerAttribute::levelFactor() const {
    return WrapAdd(level->current.value(), 100);
}

// Dexterity is left out because no health or mana getter reads it. Whatever those getters come to
// depend on must be watched here, or the pools keep a stale maximum.
void PlayerAttribute::TellOnChange(Energy& pool) {
    pool.Watch(strength);
    pool.Watch(intelligence);
    if (level) pool.Watch(level->current);
}

// Multiplying before dividing keeps the fraction until the end: 20 strength at level 10 gives 20 ×
// 110 × 15 / 100 = 330.
int32_t PlayerAttribute::GetHealthBonus() const {
    return WrapMultiply(WrapMultiply(strength.value(), levelFactor()), 15) / 100;
}

int32_t PlayerAttribute::GetHealthRecoveryBonus() const {
    return strength / 5;
}

int32_t PlayerAttribute::GetManaBonus() const {
    return WrapMultiply(WrapMultiply(intelligence.value(), levelFactor()), 10) / 100;
}

int32_t PlayerAttribute::GetManaRecoveryBonus() const {
    return intelligence / 5;
}

// The attributes are summed before the division, so one point in each at level 50 gives 3 × 150 /
// 100 = 4, where three separate divisions would give 3.
int32_t PlayerAttribute::GetATKBonus() const {
    return WrapMultiply(levelFactor(), WrapAdd(WrapAdd(strength.value(), dexterity), intelligence)) / 100;
}

int32_t PlayerAttribute::GetPATKBonus() const {
    return WrapMultiply(strength.value(), levelFactor()) / 100;
}

int32_t PlayerAttribute::GetMATKBonus() const {
    return WrapMultiply(intelligence.value(), levelFactor()) / 100;
}

int32_t PlayerAttribute::GetDefenseBonus() const {
    return WrapMultiply(dexterity.value(), levelFactor()) / 100;
}

int32_t PlayerAttribute::GetAccuracyBonus() const {
    return dexterity / 10;
}

int32_t PlayerAttribute::GetDodgeBonus() const {
    return dexterity / 10;
}

}  // namespace qinglan
