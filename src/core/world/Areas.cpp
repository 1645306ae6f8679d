#include "core/world/Areas.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void AggroArea::Describe(Fields& f) {
    f.link("owner", owner);
}

void AggroArea::OnTriggerEnter(Collider& other) {
    Offer(other);
}

void AggroArea::OnTriggerStay(Collider& other) {
    Offer(other);
}

bool AggroArea::WantsTriggerStay(const Collider& other) const {
    // Nothing is ever moved under a creature, so what a contact begins with holds until it ends.
    const Entity* entity = other.object().GetInParents<Entity>();
    return entity && owner->FightsKindOf(*entity);
}

void AggroArea::Offer(Collider& other) {
    // Only the server chooses targets; clients see the same contacts and leave them be.
    if (!owner->isServer()) return;
    if (Entity* entity = other.object().GetInParents<Entity>()) owner->OnAggro(entity);
}

void MonsterArea::Describe(Fields& f) {
    f.link("owner", owner);
}

void MonsterArea::OnTriggerExit(Collider& other) {
    // The loot owner is the server's word; a client's copy only follows it.
    if (!owner->isServer()) return;
    const Entity* entity = other.object().GetInParents<Entity>();
    if (entity && owner->attackedBy().get() == entity) owner->SetAttackedBy(nullptr);
}

}  // namespace qinglan
