#include "core/entity/Entity.h"

#include <stdexcept>

#include "core/combat/Combat.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/shared/Utils.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/world/Zones.h"
#include "items/Equipment.h"
#include "platform/base/Random.h"
#include "platform/base/Text.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/replication/Network.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Animator.h"
#include "platform/view/AudioSource.h"
#include "platform/view/TextLabel.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {
namespace {

constexpr std::string_view chatBubbleTag = "ChatBubble";
constexpr int shortMessage = 4;
constexpr float castingSlowdown = 5;
constexpr float balloonAlpha = 0.75f;

void SetAlpha(Color& color, float alpha) {
    color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

std::string PaddedBubbleText(std::string message) {
    if (Utf16Length(message) > shortMessage) return message;
    return "  " + message + "  ";
}

namespace {

// What a bubble shows of a line: its blanks collapsed and none at its ends, so that the padding is the bubble's own
// however often the line was padded on its way.
std::string BubbleText(const std::string& message) {
    std::string text = CollapseBlanks(message);
    if (text.starts_with(' ')) text.erase(0, 1);
    if (text.ends_with(' ')) text.pop_back();
    return PaddedBubbleText(std::move(text));
}

}  // namespace

void Entity::Describe(Fields& f) {
    Replicated::Describe(f);
    f.value("boolChatBalloon", boolChatBalloon);
    f.value("chatBubble", chatBubble);
    f.value("boundsY", boundsY);
    f.value("fadeTime", fadeTime);
    f.value("boolAutoMessages", boolAutoMessages);
    f.value("messageMinTime", messageMinTime);
    f.value("messageMaxTime", messageMaxTime);
    f.value("messages", messages);
    f.value("onStartServer", onStartServer);
    f.value("entitieName", entitieName);
    f.link("level", level);
    f.link("health", health);
    f.optionalLink("mana", mana);
    f.optionalLink("combat", combat);
    f.optionalLink("equipment", equipment);
    f.optionalLink("movement", movement);
    f.optionalLink("skills", skills);
    f.optionalLink("animator", animator);
    f.value("nameOverlay", nameOverlay);
    f.optionalLink("collider", collider);
    f.optionalLink("audioSource", audioSource);
    f.value("state", _state);
    f.value("speed", _speed);
    f.value("gold", _gold);
    f.value("stunnedOverlay", stunnedOverlay);
    f.value("onAggro", onAggro);
    f.value("onSelect", onSelect);
    f.value("onInteract", onInteract);
    f.listener("OnDeath", &Entity::OnDeath);
    f.listener("OnStartServer_NPCMessages", &Entity::OnStartServer_NPCMessages);
}

void Entity::OnValidate(Validation& check) {
    if (messageMinTime > messageMaxTime) check.Fail("messageMinTime is above messageMaxTime; expected at most it");
    if (_gold < 0) check.Fail("gold is below 0; expected 0 or more");
}

void Entity::OnStartServer() {
    if (health && health->current() == 0) _state = std::string{EntityState::dead};
    onStartServer.Invoke();
}

void Entity::Start() {
    if (animator && !Network::Of(world()).client.active()) animator->SetEnabled(false);
    if (nameOverlay) nameOverlay->text = displayName();
}

void Entity::Update() {
    if (mouseDown) Player::HandleClick(*this);
    // Each reading of a link looks the component up anew, and this runs for every creature in every frame.
    Movement* const moving = movement.get();
    if (moving) moving->SetSpeed(speed());

    Network& network = Network::Of(world());
    if (network.client.active()) UpdateClient();

    const bool onServer = isServer() || netId() == 0;
    if (onServer && IsWorthUpdating()) {
        // A creature that can no longer be seen can no longer be aimed at.
        if (const Entity* aimed = target.get(); aimed && aimed->IsHidden()) target = nullptr;
        // Most updates stay in the state they were in: the text is only written when it names another.
        const std::string_view next = UpdateServer();
        if (next != state()) _state = std::string{next};
    }

    if (state() != EntityState::casting) {
        const Vec2 velocity = moving ? moving->GetVelocity() : Vec2{};
        if (SquaredLength(velocity) >= 1e-10f) {
            lookDirection = Utils::FreeVector2(velocity, lookDirection);
        } else if (target) {
            lookDirection = Utils::FreeVector2(target->position() - position(), lookDirection);
        }
    }

    if (!network.isDedicatedServer()) UpdateOverlays();

    // Until its news changes, each of these frames would do what this one did: nothing.
    if (MayRest(network)) {
        Rest();
        SetUpdating(Phase::Update, false);
    }
}

// A creature that no one sees does not think; one that also stands still, with no target to face, keeps its speed
// and its look as they are, which is all that its update still does, until something about it changes.
bool Entity::MayRest(const Network& network) const {
    if (!RestsWhileUnseen() || !network.isDedicatedServer() || !isServer() || mouseDown || IsWorthUpdating() ||
        target) {
        return false;
    }
    return !movement || (!movement->IsMoving() && IsZero(movement->GetVelocity()));
}

void Entity::SetGold(int64_t value) {
    _gold = std::max(value, int64_t{0});
}

const std::string& Entity::displayName() const {
    return entitieName.empty() ? name() : entitieName;
}

float Entity::speed() const {
    const Skills* const known = skills.get();
    const Level* const grade = level.get();
    const KeptSpeed from{.skills = known ? known->skills.revision() : 0,
                         .buffs = known ? known->buffs.revision() : 0,
                         .level = grade ? grade->current.value() : 1,
                         .ownBase = _speed.baseValue,
                         .ownPerLevel = _speed.bonusPerLevel,
                         .casting = state() == EntityState::casting};
    if (!_speedKept || !(_speedFrom == from)) {
        _keptSpeed = SummedSpeed();
        _speedFrom = from;
        _speedKept = true;
    }
    return _keptSpeed;
}

float Entity::SummedSpeed() const {
    float buffed = 0;
    float passive = 0;
    if (skills) {
        for (const Buff& buff : skills->buffs) buffed += buff.speedBonus();
        for (const Skill& skill : skills->skills) {
            if (skill.level <= 0) continue;
            if (const PassiveSkill* data = skill.data().AsPassive()) passive += data->speedBonus.Get(skill.level);
        }
    }
    const float own = _speed.Get(level ? level->current.value() : 1);
    return (buffed + (passive + own)) / (state() == EntityState::casting ? castingSlowdown : 1);
}

bool Entity::IsWorthUpdating() const {
    if (IsHidden()) return true;
    return netId() != 0 && !identity().observers().empty();
}

void Entity::UpdateOverlays() {
    if (stunnedOverlay) stunnedOverlay->object().SetActive(state() == EntityState::stunned);
}

void Entity::Revive(float healthFraction) {
    if (!ServerOnly()) return;
    health->SetCurrent(RoundHalfEven(double{static_cast<float>(health->max()) * healthFraction}));
    if (mana) mana->SetCurrent(RoundHalfEven(double{static_cast<float>(mana->max()) * healthFraction}));
}

void Entity::OnAggro(Entity* aggressor) {
    if (!ServerOnly()) return;
    onAggro.Invoke(aggressor);
}

bool Entity::CanAttack(const Entity& other) const {
    return health->current() > 0 && other.health->current() > 0 && &other != this &&
           // A hidden creature is out of the world for every observer, so it cannot be fought either.
           !other.IsHidden() && !inSafeZone && !other.inSafeZone &&
           !Navigation::Of(world()).IsBlocked(position(), other.position());
}

void Entity::OnDeath() {
    if (!ServerOnly()) return;
    target = nullptr;
}

void Entity::OnSelect() {}

bool Entity::IsHidden() const {
    return netId() != 0 && identity().isForceHidden();
}

void Entity::Hide() {
    if (!ServerOnly()) return;
    if (netId() != 0) identity().SetForceHidden(true);
}

void Entity::Show() {
    if (!ServerOnly()) return;
    if (netId() != 0) identity().SetForceHidden(false);
}

float Entity::VisRange() const {
    const Ref<NetworkManager> manager = NetworkManager::singleton(world());
    return manager ? manager->visRange : 0;
}

void Entity::RemoveBuff(const Buff& buff) {
    if (!ServerOnly()) return;
    if (!skills) return;
    const int index = skills->buffs.FindIndex([&](const Buff& active) { return active.hash == buff.hash; });
    if (index != -1) skills->buffs.RemoveAt(index);
}

void Entity::RemoveBuffOnRequest(const Buff& buff) {
    const ScriptableSkill* data = buff.hash.asset();
    if (!data) ThrowMissingSkill(buff.hash.value());
    // The marks of a player who attacked or killed the innocent wear off with time alone.
    if (const auto* player = dynamic_cast<const Player*>(this)) {
        if (data == player->offenderBuff || data == player->murdererBuff) return;
    }
    RemoveBuff(buff);
}

void Entity::OnStartServer_NPCMessages() {
    if (!ServerOnly()) return;
    if (boolAutoMessages) StartRoutine(SpeakByItself(), "SpeakByItself");
}

Routine Entity::SpeakByItself() {
    // Idle talk draws from its own generator: the world's draws, which decide fights and loot, stay as they were.
    Random talk;
    while (!messages.empty()) {
        co_await Wait{messageMinTime + talk.Value() * (messageMaxTime - messageMinTime)};
        if (messages.empty()) break;
        const int pick = talk.Range(0, static_cast<int>(messages.size()));
        RpcShowChatBubble(PaddedBubbleText(messages[pick]));
    }
}

void Entity::ShowChatBubble(const std::string& message) {
    if (!boolChatBalloon || !chatBubble) return;

    // One bubble at a time: the one that is still shown gives way. A creature's bubbles are its own children, so
    // they are looked for there rather than among every object of the world, as lines come often in a crowd.
    for (Object* shown : object().children()) {
        if (shown->tag == chatBubbleTag && shown->isActive()) shown->Destroy();
    }

    if (!collider) return;
    const Bounds bounds = collider->bounds();
    // A child of the creature, so that it moves with it.
    Object& bubble = world().Instantiate(chatBubble, &object());
    bubble.SetPosition({bounds.center().x, bounds.max.y + boundsY});
    bubble.name = chatBubble.name() + "_" + std::to_string(netId());

    Image* balloon = nullptr;
    if (Object* found = bubble.Find("Parent/Image")) balloon = found->Get<Image>();
    if (Object* found = bubble.Find("Parent/Image/Content")) {
        if (Text* content = found->Get<Text>()) {
            // What a player typed, drawn as typed and on one line, its blanks collapsed: tags, line breaks and padding
            // forge nothing.
            content->richText = false;
            content->singleLine = true;
            content->text = BubbleText(message);
            SetAlpha(content->color, 0);
        }
    }
    if (balloon) SetAlpha(balloon->color, 0);
    StartRoutine(FadeBubble(bubble), "FadeBubble");
}

Routine Entity::FadeBubble(Ref<Object> bubble) {
    const double start = now();
    for (;;) {
        co_await NextFrame();
        if (!bubble) co_return;
        const float t = static_cast<float>(now() - start) / fadeTime;
        Object* balloon = bubble->Find("Parent/Image");
        Object* content = bubble->Find("Parent/Image/Content");
        Object* arrow = bubble->Find("Parent/Image/Arrow");
        Image* balloonImage = balloon ? balloon->Get<Image>() : nullptr;
        Text* text = content ? content->Get<Text>() : nullptr;
        Image* arrowImage = arrow ? arrow->Get<Image>() : nullptr;
        if (balloonImage && text && arrowImage) {
            SetAlpha(balloonImage->color, balloonAlpha * t);
            SetAlpha(arrowImage->color, balloonAlpha * t);
            SetAlpha(text->color, t);
        }
        if (t >= 1) co_return;
    }
}

void Entity::OnTriggerEnter(Collider& other) {
    if (!other.isTrigger) return;
    const Object& zone = other.object();
    if (zone.Get<SafeZone>()) {
        inSafeZone = ++_safeZones > 0;
    } else if (zone.Get<PKZone>()) {
        inPKZone = ++_pkZones > 0;
    } else if (zone.Get<PlantZone>()) {
        inPlantZone = ++_plantZones > 0;
    }
}

void Entity::OnTriggerExit(Collider& other) {
    if (!other.isTrigger) return;
    // Zones may overlap: leaving one leaves the flag on while another of its kind is still touched.
    const Object& zone = other.object();
    if (zone.Get<SafeZone>()) {
        _safeZones = std::max(_safeZones - 1, 0);
        inSafeZone = _safeZones > 0;
    } else if (zone.Get<PKZone>()) {
        _pkZones = std::max(_pkZones - 1, 0);
        inPKZone = _pkZones > 0;
    } else if (zone.Get<PlantZone>()) {
        _plantZones = std::max(_plantZones - 1, 0);
        inPlantZone = _plantZones > 0;
    }
}

bool Entity::EventDied() const {
    return health->current() == 0;
}

bool Entity::EventStunned() const {
    return now() <= stunTimeEnd;
}

bool Entity::EventTargetDied() const {
    return target && target->health->current() == 0;
}

bool Entity::EventTargetDisappeared() const {
    return !target;
}

bool Entity::EventAggro() const {
    return target && target->health->current() > 0;
}

bool Entity::EventSkillRequest() const {
    return skills && IsIndexOf(skills->currentSkill, skills->skills);
}

bool Entity::EventCastFinished() const {
    return EventSkillRequest() && skills->casting && now() >= skills->skills[skills->currentSkill].castTimeEnd;
}

bool Entity::EventSkillFinished() const {
    return EventSkillRequest() && skills->finishing && now() >= skills->skills[skills->currentSkill].effectTimeEnd;
}

bool Entity::EventMoveStart() const {
    return state() != EntityState::moving && movement && movement->IsMoving();
}

bool Entity::EventMoveEnd() const {
    return state() == EntityState::moving && (!movement || !movement->IsMoving());
}

bool Entity::EventTargetTooFarToAttack() const {
    if (!target || !EventSkillRequest()) return false;
    Vec2 destination{};
    return !skills->CastCheckDistance(skills->skills[skills->currentSkill], destination);
}

}  // namespace qinglan
