// The creature a player keeps: it follows its owner, defends him, attacks what he attacks and grows from his kills.
// It exists only while summoned; its lasting values live in the owner's pet keeper, which it writes back into.
#pragma once

#include "core/entity/Entity.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "platform/base/Color.h"
#include "platform/view/Gizmos.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class Experience;
class PetBonus;
class PetSkills;
class Player;

class Pet : public Entity, public GizmoSource {
public:
    Synced<Ref<Player>> owner{this};
    Ref<Experience> experience;
    Ref<PetBonus> bonus;
    Sprite portraitIcon;
    Ref<TextLabel> ownerNameOverlay;
    float returnDistance = 5;
    float followDistance = 10;  // a target farther than this from the home point is dropped
    float teleportDistance = 15;
    float attackToMoveRangeRatio = 0.8f;
    float deathTime = 2;
    double deathTimeEnd = 0;
    Synced<bool> defendOwner{this, true};
    Synced<bool> autoAttack{this, true};

    Command<bool> CmdSetAutoAttack{this, "CmdSetAutoAttack", &Pet::SetAutoAttack};
    Command<bool> CmdSetDefendOwner{this, "CmdSetDefendOwner", &Pet::SetDefendOwner};

    void Describe(Fields& f) override;
    void OnDestroy() override;
    void LateUpdate() override;

    float speed() const override;
    bool IsWorthUpdating() const override { return true; }
    std::string_view UpdateServer() override;
    void UpdateClient() override {}
    void UpdateOverlays() override;
    void OnAggro(Entity* entity) override;
    bool CanAttack(const Entity& entity) const override;
    void OnDeath() override;
    void OnInteract() override;
    void DrawGizmos(Gizmos& gizmos) const override;

    // Copies the values that must outlive the pet into its owner's keeper.
    void SyncToOwner();

    // The pet's home: the point of its owner's outline nearest to it.
    Vec2 HomePoint() const;

    static constexpr Color returnColor{1, 0.922f, 0.016f, 1};
    static constexpr Color followColor{0.5f, 0.5f, 0.5f, 1};

private:
    std::string_view UpdateServer_IDLE();
    std::string_view UpdateServer_MOVING();
    std::string_view UpdateServer_CASTING();
    std::string_view UpdateServer_STUNNED();
    std::string_view UpdateServer_DEAD();

    bool EventOwnerDisappeared() const;
    bool EventTargetTooFarToFollow() const;
    bool EventNeedReturnToOwner() const;
    bool EventNeedTeleportToOwner() const;
    bool EventDeathTimeElapsed() const;

    void ClearTarget();
    void CancelCast();
    void ChaseTarget();
    void SelectNextSkill();
    PetSkills* ownSkills() const;

    void SetAutoAttack(bool value) { autoAttack = value; }
    void SetDefendOwner(bool value) { defendOwner = value; }
};

}  // namespace qinglan
