// A creature's fighting values, its own and those of every bonus source on it, and the one damage pipeline of the
// game: every hit, by skill or effect object, goes through the attacker's DealDamageAt.
#pragma once

#include <cstdint>

#include "core/shared/CoreEvents.h"
#include "core/vitals/Bonuses.h"
#include "core/vitals/Energy.h"
#include "platform/base/Color.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Collider;
class Entity;
class Level;

// How a hit is shown to clients.
enum class DamageType : int32_t { Normal = 0, Block = 1, Crit = 2, Miss = 3 };

// std::array takes its size from the entries, so a value added to DamageType without an entry here
// still compiles and simply has no name.
constexpr auto NamesOf(DamageType) {
    return std::array{Named{DamageType::Normal, "Normal"}, Named{DamageType::Block, "Block"},
                      Named{DamageType::Crit, "Crit"}, Named{DamageType::Miss, "Miss"}};
}

// A base field holds the creature's own share and can be written; the const getter hands back a
// copy. Code that wants the full fighting value asks the getter, since a base field knows nothing
// of the sources in _bonusComponents.
class Combat : public Replicated {
public:
    float baseStunChance = 0;
    float baseAntiBlockChance = 0;
    float baseAntiCritChance = 0;
    float baseAntiStunChance = 0;
    int32_t baseCritDamage = 150;
    int32_t baseBlockStrength = 150;
    int32_t baseAccuracy = 0;
    int32_t baseDodge = 0;
    Color blockAndMiss{0, 0, 1, 1};
    Ref<Level> level;
    Ref<Entity> entity;
    Ref<Collider> collider;
    bool magicDamage = false;
    Synced<bool> invincible{this};
    int32_t baseATK = 5;
    int32_t basePATK = 5;
    int32_t baseMATK = 5;
    int32_t baseDefense = 5;
    float baseBlockChance = 0;
    float baseCriticalChance = 0;
    int32_t baseWeaponProficiency = 0;
    Prefab<Object> damagePopupPrefab;
    EntityEvent onDamageDealtTo;
    EntityEvent onKilledEnemy;
    EntityIntEvent onServerReceivedDamage;
    DamageEvent onClientReceivedDamage;

    // The handler is private, so code outside the class goes through this member, with the amount
    // first and the kind of hit second.
    Rpc<int32_t, DamageType> RpcOnReceivedDamaged{this, "RpcOnReceivedDamaged", &Combat::OnReceivedDamaged};

    void Describe(Fields& f) override;

    int32_t ATK() const;
    int32_t PATK() const;
    int32_t MATK() const;
    int32_t defense() const;
    int32_t critDamage() const;
    int32_t blockStrength() const;
    int32_t accuracy() const;
    int32_t dodge() const;
    float blockChance() const;
    float criticalChance() const;
    float stunChance() const;
    float antiBlockPercentBonus() const;
    float antiCritPercentBonus() const;
    float antiStunPercentBonus() const;
    int32_t weaponProficiency() const;

    // The roll of one attack.
    int32_t damage() const;

    // Default arguments follow the static type at the call, not the override that runs, so an
    // override has to repeat these zeros to act alike through a Combat and through its own type.
    virtual void DealDamageAt(Entity& victim, int32_t amount, float stunChance = 0, float stunTime = 0);
    void ShowDamagePopup(int32_t amount, DamageType damageType);

private:
    void OnReceivedDamaged(int32_t amount, DamageType damageType);

    // The steps of a hit, in the order they are rolled.
    bool dodgeChance(const Entity& victim, const Combat& defender) const;
    // The whole-number amount gives way to a float here, and TakeHit accepts a float too, so the
    // steps between need not round for each other.
    float Strike(Entity& victim, Combat& defender, int32_t amount, DamageType& shown);
    float AfterDefense(const Combat& defender, int32_t amount) const;
    // The defender is not const here, unlike in AfterCritical, so this step may change it as well
    // as the number.
    float AfterBlock(Combat& defender, float dealt, DamageType& shown);
    float AfterCritical(const Combat& defender, float dealt, DamageType& shown) const;
    float AfterManaShield(Entity& victim, const Combat& defender, float dealt) const;
    void TakeHit(Entity& victim, Combat& defender, float dealt, float stunChance, float stunTime);

    // Monster ranks come in here as ICombatBonus: a boss with levelRate 6 at level 30 offers 6 ×
    // 30 = 180 flat attack and 6 + 25 = 31 percent.
    BonusSum<ICombatBonus> _bonusComponents;
};

}  // namespace qinglan
