// The networked base of every creature: players, monsters, non-player characters, pets, the mount and the gathering
// places. It links the creature's parts, holds the four values that every creature shares, and runs the per-frame
// update in which the server lets each kind pick its next state. The kinds refine its rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared/CoreEvents.h"
#include "core/shared/PerLevel.h"
#include "core/skills/Skill.h"
#include "platform/physics/TriggerListener.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/PointerListener.h"

namespace qinglan {

class Animator;
class AudioSource;
class Collider;
class Combat;
class Equipment;
class Health;
class Level;
class Mana;
class Movement;
class Network;
class Skills;
class TextLabel;

// The names of the states that the kinds' machines move between.
namespace EntityState {
inline constexpr std::string_view idle = "IDLE";
inline constexpr std::string_view moving = "MOVING";
inline constexpr std::string_view casting = "CASTING";
inline constexpr std::string_view stunned = "STUNNED";
inline constexpr std::string_view dead = "DEAD";
inline constexpr std::string_view trading = "TRADING";
inline constexpr std::string_view crafting = "CRAFTING";
inline constexpr std::string_view gathering = "GATHERING";
}  // namespace EntityState

class Entity : public Replicated, public TriggerListener, public PointerListener {
public:
    // The chat bubble over the creature, and the lines it says by itself.
    bool boolChatBalloon = false;
    Prefab<Object> chatBubble;
    float boundsY = 1;
    float fadeTime = 0.5f;
    bool boolAutoMessages = false;
    float messageMinTime = 10;
    float messageMaxTime = 30;
    std::vector<std::string> messages;
    // What the creature's template has it do as it starts on the server (a villager's lines, say).
    Event<> onStartServer;

    bool mouseDown = false;  // pressed by the pointer; the next update handles it
    std::string entitieName;

    Ref<Level> level;
    Ref<Health> health;
    Ref<Mana> mana;
    Ref<Combat> combat;
    Ref<Equipment> equipment;
    Ref<Movement> movement;
    Ref<Skills> skills;
    Ref<Animator> animator;
    Ref<TextLabel> nameOverlay;
    Ref<Collider> collider;
    Ref<AudioSource> audioSource;

    Synced<std::string> _state{this, std::string{EntityState::idle}};
    Synced<double> lastCombatTime{this};
    Synced<Ref<Entity>> target{this};
    LinearFloat _speed{3, 0};
    Ref<TextLabel> stunnedOverlay;

    EntityEvent onAggro;
    Event<> onSelect;
    Event<> onInteract;

    double stunTimeEnd = 0;  // up to and including this network time; the server's alone
    bool inSafeZone = false;
    bool inPKZone = false;
    bool inPlantZone = false;
    Vec2 lookDirection{0, -1};

    Rpc<std::string> RpcShowChatBubble{this, "RpcShowChatBubble", &Entity::ShowChatBubble, Channel::Unreliable};
    Command<Buff> CmdRemoveBuff{this, "CmdRemoveBuff", &Entity::RemoveBuffOnRequest};

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void OnStartServer() override;
    void Start() override;
    void Update() override;
    void OnStirred() override { SetUpdating(Phase::Update, true); }

    const std::string& state() const { return _state; }
    int64_t gold() const { return _gold; }
    void SetGold(int64_t value);  // never below 0: the one way every feature pays or grants gold

    // The name players see: the authored one, or else the object's.
    const std::string& displayName() const;

    virtual float speed() const;
    // The speed summed from nothing, as `speed` would be without what it keeps.
    float SummedSpeed() const;
    virtual bool IsWorthUpdating() const;
    // Whether the kind's whole update is this class's, so that it may rest while unseen (see MayRest).
    virtual bool RestsWhileUnseen() const { return false; }
    // The name of the state to be in next: one of EntityState's, or the current one.
    virtual std::string_view UpdateServer() = 0;
    virtual void UpdateClient() = 0;
    virtual void UpdateOverlays();
    virtual void Revive(float healthFraction = 1);
    virtual void OnAggro(Entity* aggressor);
    virtual bool CanAttack(const Entity& other) const;
    // Whether the other is of a kind that this creature ever fights; CanAttack adds what holds only for now.
    virtual bool FightsKindOf(const Entity& /*other*/) const { return true; }
    virtual void OnDeath();
    virtual void OnSelect();
    virtual void OnInteract() = 0;

    bool IsHidden() const;
    void Hide();
    void Show();
    float VisRange() const;

    void RemoveBuff(const Buff& buff);
    void OnStartServer_NPCMessages();

    // Zones are the trigger areas that the creature stands in.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnPointerDown() override { mouseDown = true; }

protected:
    // The tests that every kind's state machine asks in its own order.
    bool EventDied() const;
    bool EventStunned() const;
    bool EventTargetDied() const;
    bool EventTargetDisappeared() const;
    bool EventAggro() const;  // a living target
    bool EventSkillRequest() const;
    bool EventCastFinished() const;
    bool EventSkillFinished() const;
    bool EventMoveStart() const;
    bool EventMoveEnd() const;
    bool EventTargetTooFarToAttack() const;  // the requested skill does not reach the target

private:
    void ShowChatBubble(const std::string& message);
    void RemoveBuffOnRequest(const Buff& buff);
    Routine FadeBubble(Ref<Object> bubble);
    Routine SpeakByItself();
    bool MayRest(const Network& network) const;

    Synced<int64_t> _gold{this};

    // The speed as last summed and what it followed from: every creature sets its speed in each of its updates, and
    // its skills, buffs, level and state change seldom.
    struct KeptSpeed {
        uint64_t skills = 0, buffs = 0;
        int32_t level = 0;
        float ownBase = 0, ownPerLevel = 0;
        bool casting = false;
        bool operator==(const KeptSpeed&) const = default;
    };
    mutable KeptSpeed _speedFrom;
    mutable float _keptSpeed = 0;
    mutable bool _speedKept = false;

    // A zone flag holds while any zone of its kind is still touched.
    int _safeZones = 0;
    int _pkZones = 0;
    int _plantZones = 0;
};

// Four spaces of air round a short line, so that a balloon never looks pinched.
std::string PaddedBubbleText(std::string message);

}  // namespace qinglan
