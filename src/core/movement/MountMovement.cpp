/*
 * Reports the owner's velocity as the mount's own and carries out a warp by setting the object's
 * position directly. Without an owner, or with one that has no movement, the velocity is zero.
 */
#include "core/movement/MountMovement.h"

#include "core/entity/Player.h"
#include "core/pets/Mount.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void MountMovement::Describe(Fields& f) {
    Movement::Describe(f);
    f.link("mount", mount);
}

Vec2 MountMovement::GetVelocity() const {
    const Ref<Player> owner = mount->owner;
    return owner && owner->movement ? owner->movement->GetVelocity() : Vec2{};
}

void MountMovement::Warp(Vec2 destination) {
    object().SetPosition(destination);
}

}  // namespace qinglan
