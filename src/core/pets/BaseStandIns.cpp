// Plain bodies for the shared creature base, the combat component and the shared helpers, so that the
// creatures build and run on their own. The full definitions replace this file.
#include <algorithm>

#include "core/combat/Combat.h"
#include "core/entity/Entity.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/shared/Utils.h"
#include "core/skills/MonsterSkills.h"
#include "core/skills/PetSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Animator.h"

namespace qinglan {

void Entity::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("entitieName", entitieName);
    f.link("level", level);
    f.link("health", health);
    f.optionalLink("mana", mana);
    f.optionalLink("combat", combat);
    f.optionalLink("movement", movement);
    f.optionalLink("skills", skills);
    f.optionalLink("animator", animator);
    f.optionalLink("collider", collider);
    f.value("speed", _speed);
}
void Entity::OnValidate(Validation&) {}
void Entity::OnStartServer() {}
void Entity::Start() {}
void Entity::Update() {
    if (isServer() && IsWorthUpdating()) _state = UpdateServer();
    if (isClient()) UpdateClient();
}
void Entity::SetGold(int64_t value) {
    _gold = std::max<int64_t>(value, 0);
}
const std::string& Entity::displayName() const {
    return entitieName.empty() ? name() : entitieName;
}
float Entity::speed() const {
    return _speed.Get(level->current);
}
bool Entity::IsWorthUpdating() const {
    return true;
}
void Entity::UpdateOverlays() {}
void Entity::Revive(float healthFraction) {
    health->SetCurrent(static_cast<int32_t>(static_cast<float>(health->max()) * healthFraction));
    if (mana) mana->SetCurrent(static_cast<int32_t>(static_cast<float>(mana->max()) * healthFraction));
}
void Entity::OnAggro(Entity*) {}
bool Entity::CanAttack(const Entity& other) const {
    return &other != this && health->current() > 0 && other.health->current() > 0 && !other.IsHidden();
}
void Entity::OnDeath() {
    target = Ref<Entity>{};
}
void Entity::OnSelect() {}
bool Entity::IsHidden() const {
    const auto* identity = object().Get<NetworkIdentity>();
    return identity && identity->isForceHidden();
}
void Entity::Hide() {
    if (auto* identity = object().Get<NetworkIdentity>()) identity->SetForceHidden(true);
}
void Entity::Show() {
    if (auto* identity = object().Get<NetworkIdentity>()) identity->SetForceHidden(false);
}
void Entity::OnTriggerEnter(Collider&) {}
void Entity::OnTriggerExit(Collider&) {}
void Entity::ShowChatBubble(const std::string&) {}
void Entity::RemoveBuffOnRequest(const Buff&) {}

Ref<Player>& Player::localPlayer(World& world) {
    return world.Singleton<Player>();
}

bool Player::IsMovementAllowed() const {
    return state() == EntityState::idle || state() == EntityState::moving;
}


}  // namespace qinglan
