// Plain bodies for the creature base and the skills component, so that combat and the skill kinds can be tried on
// small fixtures before those parts are complete. Only what the fixtures need is here, in the simplest form that
// keeps the tested rules honest; the full definitions replace this file.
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

void Entity::Describe(Fields& f) {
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
void Entity::OnValidate(Validation&) {}
void Entity::OnStartServer() {}
void Entity::Start() {}
void Entity::Update() {}
float Entity::speed() const {
    return _speed.Get(level->current);
}
bool Entity::IsWorthUpdating() const {
    return true;
}
void Entity::UpdateOverlays() {}
void Entity::Revive(float) {}
void Entity::OnAggro(Entity* aggressor) {
    onAggro.Invoke(aggressor);
}
bool Entity::CanAttack(const Entity& other) const {
    const auto* identity = other.object().Get<NetworkIdentity>();
    return &other != this && other.health && other.health->current() > 0 && typeid(other) != typeid(*this) &&
           !(identity && identity->isForceHidden());
}
void Entity::OnDeath() {}
void Entity::OnSelect() {}
void Entity::OnTriggerEnter(Collider&) {}
void Entity::OnTriggerExit(Collider&) {}
float Entity::VisRange() const {
    return 10;
}
void Entity::ShowChatBubble(const std::string&) {}
void Entity::RemoveBuffOnRequest(const Buff&) {}

std::map<std::string, Ref<Player>, std::less<>>& Player::onlinePlayers(World& world) {
    struct Registry {
        std::map<std::string, Ref<Player>, std::less<>> players;
    };
    return world.Service<Registry>().players;
}

void Skills::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("entity", entity);
    f.link("health", health);
    f.optionalLink("mana", mana);
    f.value("effectMount", effectMount);
}
int Skills::GetBuffIndexByName(std::string_view buffName) const {
    for (int i = 0; i < buffs.size(); ++i) {
        if (buffs[i].name() == buffName) return i;
    }
    return -1;
}
void Skills::AddOrRefreshBuff(const Buff& buff) {
    for (int i = 0; i < buffs.size(); ++i) {
        if (buffs[i].hash == buff.hash) return buffs.Set(i, buff);
    }
    buffs.Add(buff);
}
Vec2 Skills::currentSkillDirection() const {
    return entity->lookDirection;
}
void Skills::CastStarted(const Skill&) {}
void Skills::CastFinished(const Skill&) {}
void Skills::SkillFinished(const Skill&) {}

Buff::Buff(const BuffSkill& data, int32_t level, double now)
    : hash(data), level(level), buffTimeEnd(now + data.buffTime.Get(level)) {}
const BuffSkill& Buff::data() const {
    return dynamic_cast<const BuffSkill&>(*hash.asset());
}
const std::string& Buff::name() const {
    return data().name();
}

}  // namespace qinglan
