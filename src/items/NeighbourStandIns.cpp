// Weak stand-ins for the creature operations that the items call or link to, so that the items link and can be tried
// on a player before the creature's own definitions arrive. The real definitions replace them wherever they are
// linked; delete this file once they are.
#include <algorithm>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/ScriptableSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

[[gnu::weak]] void Entity::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("entitieName", entitieName);
    f.link("level", level);
    f.link("health", health);
    f.optionalLink("mana", mana);
}
[[gnu::weak]] void Entity::OnValidate(Validation&) {}
[[gnu::weak]] void Entity::OnStartServer() {}
[[gnu::weak]] void Entity::Start() {}
[[gnu::weak]] void Entity::Update() {}
[[gnu::weak]] void Entity::SetGold(int64_t value) {
    _gold = std::max<int64_t>(value, 0);
}
[[gnu::weak]] float Entity::speed() const {
    return 0;
}
[[gnu::weak]] bool Entity::IsWorthUpdating() const {
    return false;
}
[[gnu::weak]] void Entity::UpdateOverlays() {}
[[gnu::weak]] void Entity::Revive(float) {}
[[gnu::weak]] void Entity::OnAggro(Entity*) {}
[[gnu::weak]] bool Entity::CanAttack(const Entity&) const {
    return false;
}
[[gnu::weak]] void Entity::OnDeath() {}
[[gnu::weak]] void Entity::OnSelect() {}
[[gnu::weak]] void Entity::OnTriggerEnter(Collider&) {}
[[gnu::weak]] void Entity::OnTriggerExit(Collider&) {}
[[gnu::weak]] bool Entity::IsHidden() const {
    return false;
}
[[gnu::weak]] Ref<Player>& Player::localPlayer(World& world) {
    return world.Singleton<Player>();
}
[[gnu::weak]] void Entity::ShowChatBubble(const std::string&) {}
[[gnu::weak]] void Entity::RemoveBuffOnRequest(const Buff&) {}

[[gnu::weak]] void ScriptableSkill::Describe(Fields&) {}
[[gnu::weak]] void ScriptableSkill::OnValidate(Validation&) {}
[[gnu::weak]] bool ScriptableSkill::CheckSelf(Entity&, int) const {
    return false;
}
[[gnu::weak]] void ScriptableSkill::OnCastStarted(Entity&) const {}
[[gnu::weak]] std::string ScriptableSkill::ToolTip(int, bool) const {
    return toolTip;
}

}  // namespace qinglan
