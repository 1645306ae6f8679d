// A creature of the wild with a state machine of its own: it wanders, chases, leashes, dies and respawns, and pays
// its rewards, multiplied by its type, to whoever killed it.
#pragma once

#include "core/entity/Entity.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "platform/base/Color.h"
#include "platform/view/Gizmos.h"

namespace qinglan {

class MonsterSkills;
class Player;
class SpriteRenderer;

// The value is also the multiplier of the monster's rewards.
enum class MonsterType : int32_t { normal = 1, elite = 3, hero = 6, boss = 10 };

constexpr auto NamesOf(MonsterType) {
    return std::array{Named{MonsterType::normal, "normal"}, Named{MonsterType::elite, "elite"},
                      Named{MonsterType::hero, "hero"}, Named{MonsterType::boss, "boss"}};
}

class Monster : public Entity, public GizmoSource {
public:
    // Sent as the objects alone: whoever looks at them finds the creature there.
    Synced<Ref<Object>> _killedBy{this};
    Synced<Ref<Object>> _attackedBy{this};  // the first player to hit it owns its loot
    Synced<MonsterType> monsterType{this, MonsterType::normal};
    Ref<SpriteRenderer> sprite;
    float moveProbability = 0.1f;  // per second, while idle without a target
    float moveDistance = 3;
    float followDistance = 5;  // the leash, measured from the start position
    float attackToMoveRangeRatio = 0.8f;
    int32_t minlevel = 1;
    int32_t maxlevel = 1;
    float deathTime = 30;
    double deathTimeEnd = 0;
    bool respawn = true;
    float respawnTime = 10;  // without respawning: the whole lifetime
    double respawnTimeEnd = 0;
    Vec2 startPosition{};

    // The loot of the corpse goes with it: content binds the loot's clearing here.
    Event<> onRespawned;
    // On the local player's client, when the player presses the corpse in reach: the interface opens the loot
    // window there, if the corpse still has loot.
    Event<> onShowLoot;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Start() override;
    void LateUpdate() override;

    Ref<Entity> killedBy() const;
    void SetKilledBy(Entity* entity);
    Ref<Player> attackedBy() const;
    void SetAttackedBy(Player* player);

    int32_t rewardExperience() const;
    int32_t rewardSkillExperience() const;

    void ResetRespawnTime();
    void Revive(float healthFraction = 1) override;
    void OnAggro(Entity* aggressor) override;
    bool RestsWhileUnseen() const override { return true; }
    bool CanAttack(const Entity& other) const override;
    bool FightsKindOf(const Entity& other) const override;  // players and what they bring
    void OnDeath() override;
    void OnInteract() override;
    void DrawGizmos(Gizmos& gizmos) const override;
    std::string_view UpdateServer() override;
    void UpdateClient() override;

    // The gizmo colours of the wander and leash circles.
    static constexpr Color wanderColor{1, 0.922f, 0.016f, 1};
    static constexpr Color leashColor{0.5f, 0.5f, 0.5f, 1};

private:
    std::string_view UpdateServer_IDLE();
    std::string_view UpdateServer_MOVING();
    std::string_view UpdateServer_CASTING();
    std::string_view UpdateServer_STUNNED();
    std::string_view UpdateServer_DEAD();

    bool EventTargetTooFarToFollow() const;
    bool EventTargetEnteredSafeZone() const;
    bool EventRespawnTimeElapsed() const;
    bool EventDeathTimeElapsed() const;

    void GoHome();
    void Chase();
    std::string_view GiveUp();
    void ClearTarget();
    void CancelCast();
    bool CurrentSkillCancelsWithTarget() const;

    bool _homeKnown = false;
};

}  // namespace qinglan
