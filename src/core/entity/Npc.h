// A non-player character: a creature that cannot fight and cannot be attacked, and that offers its services to the
// player who talks to it. Its services are the offer components of its object.
#pragma once

#include <string>
#include <vector>

#include "core/entity/Entity.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"

namespace qinglan {

class NpcOffer;

class Npc : public Entity {
public:
    // Links to the offers that other features look up by kind: the shop, the quests, and so on.
    Ref<NpcOffer> guildManagement;
    Ref<NpcOffer> quests;
    Ref<NpcOffer> revive;
    Ref<NpcOffer> trading;
    Ref<NpcOffer> teleport;
    Ref<NpcOffer> upgrade;
    Ref<NpcOffer> honorShop;
    std::string welcome;
    std::vector<Ref<NpcOffer>> offers;  // every offer of the object, in component order

    // Shows the dialogue on the local player's client; the interface sets it.
    Event<> onDialogue;

    void Describe(Fields& f) override;
    void Awake() override;

    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override;
    bool CanAttack(const Entity&) const override { return false; }
    void OnInteract() override;

    // The offers that this player may use, in component order.
    std::vector<Ref<NpcOffer>> OffersFor(Player& player) const;
};

// A trigger area that makes a random line appear above a player who walks into it.
class TriggerAddonChat : public Component, public TriggerListener {
public:
    bool activeTriggerMessages = true;
    std::vector<std::string> messages;

    void Describe(Fields& f) override;
    void OnTriggerEnter(Collider& other) override;

    // One of them, uniformly, from a generator seeded afresh from the clock.
    static std::string SelectMessage(const std::vector<std::string>& messages);
};

}  // namespace qinglan
