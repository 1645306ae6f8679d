/*
 * Works out attack, defence and chances from base values plus the bonuses of other components, and
 * settles a blow from them on the server. DealDamageAt is the way in: invincibility and dodging
 * are settled first, then Strike passes the amount through defence, block, critical and mana
 * shield in turn, and TakeHit takes the rest from the victim's health. A DamageType travels along
 * by reference and ends, with the amount, in the popup that clients show. Block, critical and stun
 * chances are fractions, such as 0.2, while strengths, accuracy and dodge are whole points.
 */
#include "core/combat/Combat.h"

#include <algorithm>
#include <stdexcept>

#include "core/entity/Entity.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/TextLabel.h"

namespace qinglan {
namespace {

constexpr int32_t maxWeaponProficiency = 99;
constexpr float leastStrength = 150;  // critical damage and block strength never count for less
// Critical damage and block strength are divided by one of these two factors, so the least
// strength of 150 gives 1.5 for physical and 1.2 for magic.
constexpr float magicFactor = 125;
constexpr float physicalFactor = 100;
constexpr double alwaysHits = 100;
constexpr double leastHitChance = 10;

// v + trunc(v / 100 × percent), the way every percent bonus of attack and defence is applied.
int32_t ByPercentages(int32_t value, float percent) {
    // 55 at 10 percent gives 0.55 × 10 = 5.5, cut to 5, so 60.
    const float share = static_cast<float>(value) / 100.0f;
    return WrapAdd(value, Truncate(share * percent));
}

}  // namespace

void Combat::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("baseStunChance", baseStunChance);
    f.value("baseAntiBlockChance", baseAntiBlockChance);
    f.value("baseAntiCritChance", baseAntiCritChance);
    f.value("baseAntiStunChance", baseAntiStunChance);
    f.value("baseCritDamage", baseCritDamage);
    f.value("baseBlockStrength", baseBlockStrength);
    f.value("baseAccuracy", baseAccuracy);
    f.value("baseDodge", baseDodge);
    f.value("blockAndMiss", blockAndMiss);
    f.link("level", level);
    f.link("entity", entity);
    f.optionalLink("collider", collider);
    f.value("magicDamage", magicDamage);
    f.value("invincible", invincible);
    f.value("baseATK", baseATK);
    f.value("basePATK", basePATK);
    f.value("baseMATK", baseMATK);
    f.value("baseDefense", baseDefense);
    f.value("baseBlockChance", baseBlockChance);
    f.value("baseCriticalChance", baseCriticalChance);
    f.value("baseWeaponProficiency", baseWeaponProficiency);
    f.value("damagePopupPrefab", damagePopupPrefab);
    f.value("onDamageDealtTo", onDamageDealtTo);
    f.value("onKilledEnemy", onKilledEnemy);
    f.value("onServerReceivedDamage", onServerReceivedDamage);
    f.value("onClientReceivedDamage", onClientReceivedDamage);
}

// Flat bonuses come before the percentage and are raised by it: base 100, flat 50 and 10 percent
// give 165. PATK, MATK and defense work the same way.
int32_t Combat::ATK() const {
    return ByPercentages(WrapAdd(baseATK, _bonusComponents.Sum(*this, &ICombatBonus::GetATKBonus)),
                         _bonusComponents.Sum(*this, &ICombatBonus::GetATKBonusPercent));
}

int32_t Combat::PATK() const {
    return ByPercentages(WrapAdd(basePATK, _bonusComponents.Sum(*this, &ICombatBonus::GetPATKBonus)),
                         _bonusComponents.Sum(*this, &ICombatBonus::GetPATKBonusPercent));
}

int32_t Combat::MATK() const {
    return ByPercentages(WrapAdd(baseMATK, _bonusComponents.Sum(*this, &ICombatBonus::GetMATKBonus)),
                         _bonusComponents.Sum(*this, &ICombatBonus::GetMATKBonusPercent));
}

int32_t Combat::defense() const {
    return ByPercentages(WrapAdd(baseDefense, _bonusComponents.Sum(*this, &ICombatBonus::GetDefenseBonus)),
                         _bonusComponents.Sum(*this, &ICombatBonus::GetDefenseBonusPercent));
}

int32_t Combat::critDamage() const {
    return WrapAdd(baseCritDamage, _bonusComponents.Sum(*this, &ICombatBonus::GetCritDamageBonus));
}

int32_t Combat::blockStrength() const {
    return WrapAdd(baseBlockStrength, _bonusComponents.Sum(*this, &ICombatBonus::GetBlockStrengthBonus));
}

int32_t Combat::accuracy() const {
    return WrapAdd(baseAccuracy, _bonusComponents.Sum(*this, &ICombatBonus::GetAccuracyBonus));
}

int32_t Combat::dodge() const {
    return WrapAdd(baseDodge, _bonusComponents.Sum(*this, &ICombatBonus::GetDodgeBonus));
}

float Combat::blockChance() const {
    return _bonusComponents.Sum(*this, &ICombatBonus::GetBlockChanceBonus) + baseBlockChance;
}

float Combat::criticalChance() const {
    return _bonusComponents.Sum(*this, &ICombatBonus::GetCriticalChanceBonus) + baseCriticalChance;
}

float Combat::stunChance() const {
    return _bonusComponents.Sum(*this, &ICombatBonus::GetStunChanceBonus) + baseStunChance;
}

float Combat::antiBlockPercentBonus() const {
    return _bonusComponents.Sum(*this, &ICombatBonus::GetAntiBlockPercentBonus) + baseAntiBlockChance;
}

float Combat::antiCritPercentBonus() const {
    return _bonusComponents.Sum(*this, &ICombatBonus::GetAntiCritPercentBonus) + baseAntiCritChance;
}

float Combat::antiStunPercentBonus() const {
    return _bonusComponents.Sum(*this, &ICombatBonus::GetAntiStunPercentBonus) + baseAntiStunChance;
}

// Capped after the sum, so whatever goes beyond 99 is lost.
int32_t Combat::weaponProficiency() const {
    return std::min(WrapAdd(baseWeaponProficiency, _bonusComponents.Sum(*this, &ICombatBonus::GetWeaponProficiency)),
                    maxWeaponProficiency);
}

int32_t Combat::damage() const {
    const int32_t strength = magicDamage ? MATK() : PATK();
    // Proficiency raises the floor of the roll: at 99 every hit is close to the best.
    const int32_t least = WrapMultiply(strength, weaponProficiency()) / 100;
    // With strength 200 and proficiency 50 the roll runs from 100 to 200, and ATK is added whole.
    // The 1 added to the upper end keeps the full strength within reach.
    return WrapAdd(ATK(), random().Range(least, WrapAdd(strength, 1)));
}

// The amount comes from the caller and is not rolled here. A victim without combat or health makes
// it throw before anything has changed.
void Combat::DealDamageAt(Entity& victim, int32_t amount, float stunChance, float stunTime) {
    if (!ServerOnly("System.Void Combat::DealDamageAt(Entity,System.Int32,System.Single,System.Single)")) return;
    if (!victim.combat || !victim.health) {
        throw std::invalid_argument("a hit on " + victim.name() + ", which has no combat or health to take it");
    }
    Entity& attacker = *entity;
    Combat& defender = *victim.combat;

    // An invincible or dodging victim leaves this at 0, and neither Strike nor TakeHit runs.
    float dealt = 0;
    DamageType shown = DamageType::Normal;
    if (defender.invincible) {
        // Shown as a plain 0, so that the attacker sees the blow land on nothing.
    } else if (dodgeChance(victim, defender)) {
        shown = DamageType::Miss;
    } else {
        dealt = Strike(victim, defender, amount, shown);
        TakeHit(victim, defender, dealt, stunChance, stunTime);
    }

    // Reached after a miss or a blow on an invincible victim too, so those also draw aggro and
    // renew both sides' combat time.
    victim.OnAggro(&attacker);
    defender.RpcOnReceivedDamaged(Truncate(dealt), shown);
    attacker.lastCombatTime = now();
    victim.lastCombatTime = now();
}

// The order matters: each step works on the previous result, and AfterCritical reads the type that
// AfterBlock may have set. onDamageDealtTo fires before the blow has changed any health.
float Combat::Strike(Entity& victim, Combat& defender, int32_t amount, DamageType& shown) {
    onDamageDealtTo.Invoke(&victim);
    float dealt = AfterDefense(defender, amount);
    dealt = AfterBlock(defender, dealt, shown);
    dealt = AfterCritical(defender, dealt, shown);
    return AfterManaShield(victim, defender, dealt);
}

void Combat::TakeHit(Entity& victim, Combat& defender, float dealt, float stunChance, float stunTime) {
    const bool wasAlive = victim.health->current() > 0;
    const int32_t taken = Truncate(dealt);
    victim.health->SetCurrent(WrapSubtract(victim.health->current(), taken));
    defender.onServerReceivedDamage.Invoke(entity.get(), taken);

    // The stun is rolled even for a blow that killed.
    if (random().Value() < stunChance) {
        // A resistance of 0.25 turns 4 seconds into 3.
        const float stunned = (1 - defender.antiStunPercentBonus()) * stunTime;
        // The later end wins, so a short stun does not cut a longer one off.
        victim.stunTimeEnd = std::max(now() + static_cast<double>(stunned), victim.stunTimeEnd);
    }
    // Only the blow that emptied the health pays the kill: a late hit on a corpse pays nothing again.
    if (wasAlive && victim.health->current() == 0) onKilledEnemy.Invoke(&victim);
}

// True means that the blow missed. Accuracy 20 against dodge 60 gives 60, or 40 against a moving
// victim, and a roll above that is a dodge.
bool Combat::dodgeChance(const Entity& victim, const Combat& defender) const {
    double hitChance = static_cast<double>(accuracy()) - static_cast<double>(defender.dodge()) + 100;
    if (victim.state() == EntityState::moving) hitChance = hitChance * 2 / 3;
    hitChance = std::clamp(hitChance, leastHitChance, alwaysHits);
    return hitChance < random().Range(0, 100);
}

float Combat::AfterDefense(const Combat& defender, int32_t amount) const {
    const int32_t defense = defender.defense();
    // At least a tenth of the amount gets through the defence; below 10 the integer division makes
    // that 0.
    const int32_t least = amount / 10;
    // Physical: 100 against defence 30 leaves 70, against 95 the floor of 10.
    if (!magicDamage) return static_cast<float>(std::max(WrapSubtract(amount, defense), least));
    // Magic pierces defence by the strength of its critical hits.
    const float strength =
        std::max(static_cast<float>(critDamage()) - 100 * defender.antiCritPercentBonus(), leastStrength);
    // Strength 200 gives 200 / 125 = 1.6, so a defence of 80 takes off only 50.
    const float dealt = static_cast<float>(amount) - static_cast<float>(defense) / (strength / magicFactor);
    return std::max(dealt, static_cast<float>(least));
}

float Combat::AfterBlock(Combat& defender, float dealt, DamageType& shown) {
    const float antiBlock = antiBlockPercentBonus();
    // A block chance of 0.3 against an anti-block of 0.5 becomes 0.2.
    if (!(random().Value() < defender.blockChance() / (antiBlock + 1))) return dealt;

    // The factor follows the defender's kind of damage, not the attacker's. A physical defender of
    // strength 200 halves the blow; as strength is at least 150, a block lowers even a magic
    // defender's share by a sixth or more.
    const float factor = defender.magicDamage ? magicFactor : physicalFactor;
    const float strength = std::max(static_cast<float>(defender.blockStrength()) - 100 * antiBlock, leastStrength);
    const float passed = dealt * factor / strength;

    // What the block held back strikes the attacker, but never kills it.
    const float reflected = (dealt - passed) * static_cast<float>(defender.defense()) / static_cast<float>(defense());
    // If 40 was held back, the defender's defence is 50 and the attacker's 100, then 20 comes
    // back.
    Health& attackerHealth = *entity->health;
    // A reflection that reaches the attacker's health is dropped whole rather than cut down: 30
    // against 25 health costs nothing.
    if (reflected < static_cast<float>(attackerHealth.current())) {
        attackerHealth.SetCurrent(WrapSubtract(attackerHealth.current(), Truncate(reflected)));
    }
    shown = DamageType::Block;
    return passed;
}

float Combat::AfterCritical(const Combat& defender, float dealt, DamageType& shown) const {
    const float antiCrit = defender.antiCritPercentBonus();
    if (!(random().Value() < criticalChance() / (antiCrit + 1))) return dealt;

    // Here the attacker's kind of damage decides: strength 200 doubles a physical blow and makes a
    // magic one 1.6 times as strong.
    const float factor = magicDamage ? magicFactor : physicalFactor;
    const float strength = std::max(static_cast<float>(critDamage()) - 100 * antiCrit, leastStrength);
    // A blow both blocked and critical keeps both changes, and shows as a plain one.
    shown = shown == DamageType::Block ? DamageType::Normal : DamageType::Crit;
    return dealt * strength / factor;
}

float Combat::AfterManaShield(Entity& victim, const Combat& defender, float dealt) const {
    // The shield needs a magic defender with more mana than the whole blow, so its cost, which is
    // never more than the blow, can be paid in full.
    if (!defender.magicDamage || !victim.mana || !(dealt < static_cast<float>(victim.mana->current()))) return dealt;
    const float strength =
        std::max(static_cast<float>(defender.blockStrength()) - 100 * antiBlockPercentBonus(), leastStrength);
    // At strength 200 a blow of 90 sends 45 to health, and the other 45 cost 30 mana.
    const float toHealth = dealt / (strength / 100);
    victim.mana->SetCurrent(WrapSubtract(victim.mana->current(), Truncate((dealt - toHealth) / 1.5f)));
    return toHealth;
}

void Combat::OnReceivedDamaged(int32_t amount, DamageType damageType) {
    ShowDamagePopup(amount, damageType);
    onClientReceivedDamage.Invoke(amount, damageType);
}

void Combat::ShowDamagePopup(int32_t amount, DamageType damageType) {
    if (!ClientOnly("System.Void Combat::ShowDamagePopup(System.Int32,DamageType)")) return;
    if (!damagePopupPrefab) return;

    const Vec2 centre = collider ? collider->bounds().center() : position();
    // The random offset helps to keep the numbers of quick hits from lying on top of each other.
    Object& popup = world().Instantiate(damagePopupPrefab, centre + random().InsideUnitCircle());
    TextLabel* label = popup.GetInChildren<TextLabel>();
    if (!label) return;
    switch (damageType) {
        case DamageType::Normal: label->text = std::to_string(amount); break;
        case DamageType::Block:
            label->text = std::to_string(amount) + " 格挡！";
            label->color = blockAndMiss;
            break;
        case DamageType::Crit: label->text = std::to_string(amount) + " 暴击!"; break;
        case DamageType::Miss:
            label->text = "<i>闪避！</i>";
            label->color = blockAndMiss;
            break;
    }
}

}  // namespace qinglan
