// Plain, weak bodies for the creature base and the skills component, so that combat and the skill kinds build and can
// be tried on small fixtures on their own. The full definitions override every one of them; this file can then go.
#include <typeinfo>

#include "core/combat/Combat.h"
#include "core/entity/Entity.h"
#include "core/entity/Player.h"
#include "core/skills/Skill.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

// A weak definition yields to an ordinary one at link time, so the body in Entity.cpp wins when
// both are linked. Level and health are plain links and the rest optional, which is why speed
// below reads the level without a check.
[[gnu::weak]] void Entity::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("entitieName", entitieName);
    f.link("level", level);
    f.link("health", health);
    f.optionalLink("mana", mana);
    f.optionalLink("combat", combat);
    f.optionalLink("skills", skills);
    f.optionalLink("collider", collider);
    f.value("onAggro", onAggro);
}
[[gnu::weak]] void Entity::OnValidate(Validation&) {}
[[gnu::weak]] void Entity::OnStartServer() {}
[[gnu::weak]] void Entity::Start() {}
[[gnu::weak]] void Entity::Update() {}
[[gnu::weak]] float Entity::speed() const {
    // Only the level counts here: buffs, passive skills and casting leave this speed unchanged.
    return _speed.Get(level->current);
}
[[gnu::weak]] bool Entity::IsWorthUpdating() const {
    return true;
}
[[gnu::weak]] void Entity::UpdateOverlays() {}
[[gnu::weak]] void Entity::Revive(float) {}
[[gnu::weak]] void Entity::OnAggro(Entity* aggressor) {
    onAggro.Invoke(aggressor);
}
[[gnu::weak]] bool Entity::CanAttack(const Entity& other) const {
    const auto* identity = other.object().Get<NetworkIdentity>();
    // typeid compares the dynamic types, so two creatures of the same class never fight, while a
    // class and one derived from it may. A target without health, or with none left, is refused,
    // and one without a NetworkIdentity counts as visible.
    return &other != this && other.health && other.health->current() > 0 && typeid(other) != typeid(*this) &&
           !(identity && identity->isForceHidden());
}
[[gnu::weak]] void Entity::OnDeath() {}
[[gnu::weak]] void Entity::OnSelect() {}
// With both trigger bodies empty, the zone flags keep their initial false.
[[gnu::weak]] void Entity::OnTriggerEnter(Collider&) {}
[[gnu::weak]] void Entity::OnTriggerExit(Collider&) {}
[[gnu::weak]] float Entity::VisRange() const {
    return 10;
}
[[gnu::weak]] void Entity::ShowChatBubble(const std::string&) {}
[[gnu::weak]] void Entity::RemoveBuffOnRequest(const Buff&) {}

[[gnu::weak]] std::map<std::string, Ref<Player>, std::less<>>& Player::onlinePlayers(World& world) {
    // A type local to this function serves as the service's key, so no other code can name it and
    // the map is reached through here. The returned reference is to the service's own map, so
    // changes made by a caller stay.
    struct Registry {
        std::map<std::string, Ref<Player>, std::less<>> players;
    };
    return world.Service<Registry>().players;
}


}  // namespace qinglan
