// Small creatures for the combat and skill tests: two kinds of fighter that can hit each other, a charm that lends
// combat bonuses, and a tally of every event a hit raises.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/Fields.h"
#include "platform/view/TextLabel.h"
#include "support/Stage.h"

namespace qinglan::combat {

// Fighters of one kind are friends; they turn on whoever hits them.
class Fighter : public Entity {
public:
    // Handing back the current state means this update never moves the creature to another one, so
    // it does nothing on its own between the calls a test makes.
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
    // typeid compares the exact runtime type, and Beast inherits this check. Fighter against
    // Fighter is refused, while Fighter against Beast passes on to Entity::CanAttack although one
    // derives from the other.
    bool CanAttack(const Entity& other) const override {
        return typeid(other) != typeid(*this) && Entity::CanAttack(other);
    }
    // Defined below Tally, because the body calls a Tally method and needs the complete type.
    void OnAggro(Entity* aggressor) override;
};

// Of another kind than Fighter, so that each may attack the other.
class Beast : public Fighter {};

// A Player held in its current state. Unlike Fighter it leaves CanAttack and OnAggro as it
// inherits them.
class Hero : public Player {
public:
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
};

class Wolf : public Monster {
public:
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
};

// Skills of no particular kind of creature.
class Kit : public Skills {};

// One field feeds several bonuses: flat: 5 gives 5 attack, 5 defence and 5 accuracy, and chance
// serves both critical hits and blocks. The zero defaults lend nothing, so a test sets just the
// field it is about.
class Charm : public Component, public ICombatBonus {
public:
    int32_t flat = 0;
    float percent = 0;
    float chance = 0;
    int32_t proficiency = 0;

    void Describe(Fields& f) override {
        f.value("flat", flat);
        f.value("percent", percent);
        f.value("chance", chance);
        f.value("proficiency", proficiency);
    }
    int32_t GetATKBonus() const override { return flat; }
    int32_t GetDefenseBonus() const override { return flat; }
    float GetATKBonusPercent() const override { return percent; }
    float GetDefenseBonusPercent() const override { return percent; }
    float GetCriticalChanceBonus() const override { return chance; }
    float GetBlockChanceBonus() const override { return chance; }
    int32_t GetWeaponProficiency() const override { return proficiency; }
    int32_t GetAccuracyBonus() const override { return flat; }
};

// Same fields and bonuses as Charm under a type of its own, registered separately in CombatTypes.
class Amulet : public Charm {};

// Entries are kept in the order the events arrive and nothing here clears them, so counts add up
// over a whole test. Names are stored as strings, not entity pointers, so they can still be read
// once the entity is gone.
class Tally : public Component {
public:
    std::vector<std::string> dealt, killed, aggro;
    std::vector<std::pair<std::string, int>> received;
    std::vector<std::pair<int, DamageType>> shown;

    void Describe(Fields& f) override {
        // FighterYaml refers to these listeners by name, as in combat::Tally.Dealt, so a rename
        // has to be made in both places.
        f.listener("Dealt", &Tally::Dealt);
        f.listener("Killed", &Tally::Killed);
        f.listener("Received", &Tally::Received);
        f.listener("Shown", &Tally::Shown);
        f.listener("Aggro", &Tally::Aggro);
    }
    void Dealt(Entity* victim) { dealt.push_back(victim->name()); }
    void Killed(Entity* victim) { killed.push_back(victim->name()); }
    // The attacker is dereferenced, so this listener must be given a real one.
    void Received(Entity* attacker, int amount) { received.emplace_back(attacker->name(), amount); }
    void Shown(int amount, DamageType type) { shown.emplace_back(amount, type); }
    void Aggro(Entity* attacker) { aggro.push_back(attacker->name()); }
};

// Called directly rather than through a YAML listener. It relies on a Tally on the same object,
// which FighterYaml supplies.
inline void Fighter::OnAggro(Entity* aggressor) {
    object().Get<Tally>()->Aggro(aggressor);
}

inline TypeRegistry CombatTypes() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, Level, Health, Mana, Combat, Kit, CircleCollider, BoxCollider, RigidBody,
              TextLabel, Fighter, Beast, Hero, Wolf, Charm, Amulet, Tally, NavSurface>();
    return types;
}

// A creature of the kind, with every part a fighter has, followed by more components.
inline std::string FighterYaml(const std::string& name, const std::string& kind, const std::string& more = "") {
    // The text of more directly follows the kind's line, so indented lines at its start become
    // that component's fields, and unindented ones add components. It must end with a newline, or
    // the closing --- would join its last line.
    return "name: " + name + R"(
NetworkIdentity:
Level:
Health: { baseHealth: 1000 }
Mana: { baseMana: 100 }
CircleCollider:
combat::Kit:
combat::Tally:
Combat:
  damagePopupPrefab: Popup
  onDamageDealtTo: [combat::Tally.Dealt]
  onKilledEnemy: [combat::Tally.Killed]
  onServerReceivedDamage: [combat::Tally.Received]
  onClientReceivedDamage: [combat::Tally.Shown]
)" + kind + ":\n" +
           more + "---\n";
}

inline std::string ArenaYaml() {
    return FighterYaml("Fighter", "combat::Fighter") + FighterYaml("Beast", "combat::Beast") +
           FighterYaml("Hero", "combat::Hero") + R"(name: Popup
TextLabel:
---
name: Arena
NetworkManager: { visRange: 50 }
children:
  # Open ground: a fight needs a clear line on the navigation mesh.
  Ground: { position: [-50, -50], NavSurface: { size: [100, 100] } }
)";
}

}  // namespace qinglan::combat
