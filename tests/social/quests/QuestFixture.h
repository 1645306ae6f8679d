// A village on the stage with a giver of every kind of quest and three players who take them, each with a client of
// its own: the kills, goods, gold, places and errands that quests count, and the rewards that they pay.
#pragma once

#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "core/entity/Npc.h"
#include "items/ItemTypes.h"
#include "net/database/Database.h"
#include "platform/replication/transport/MemoryTransport.h"
#include "social/SocialTypes.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/QuestKinds.h"
#include "support/Arrival.h"

namespace qinglan::entitytest {

// Items, social types and Npc are added on top of the creature types because the content below
// uses all of them.
inline TypeRegistry QuestTypes() {
    TypeRegistry types = CreatureTypes();
    AddItemTypes(types);
    AddSocialTypes(types);
    types.Add<Npc, Database>();
    return types;
}

// A giver of every kind of quest, a second giver who only takes back the errand to find her, a villager who gives
// none, slimes of two templates that share their display name, a wolf, and two places of which one is a quest's.
inline const std::string questContent = R"(
name: Village
NetworkManager: { visRange: 15 }
Database:
children:
  Ground: { position: [-40, -20], NavSurface: { size: [80, 40] } }
  Bridge: { tag: QuestLocation, position: [20, 10], BoxCollider: { isTrigger: true, size: [2, 2] } }
  Cave: { tag: QuestLocation, position: [25, 10], BoxCollider: { isTrigger: true, size: [2, 2] } }
---
name: Adventurer
base: Hero
Combat: { onKilledEnemy: [PlayerQuests.OnKilledEnemy] }
PlayerInventory: { size: 4 }
PlayerQuests: { activeQuestLimit: 4 }
---
name: Giver
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
NpcQuests:
  questOverlay: Sign
  quests:
    - { quest: Hunt }
    - { quest: Jelly }
    - { quest: Tithe }
    - { quest: Donation }
    - { quest: Bridge }
    - { quest: Visit, completeHere: false }
    - { quest: Pick }
    - { quest: Chores }
    - { quest: Bundle }
    - { quest: Elder }
    - { quest: Errand }
    - { quest: Fortune }
Npc: { quests: ".:NpcQuests", entitieName: 猎人 }
children:
  Sign: { TextLabel: }
---
name: Herbalist
base: Giver
NpcQuests: { quests: [{ quest: Visit, acceptHere: false }] }
---
name: Villager
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
Npc: { entitieName: 村民 }
---
name: Slime1
base: Slime
Combat:
entitytest::Slime: { entitieName: 史莱姆 }
---
name: Slime2
base: Slime1
---
name: Wolf
base: Slime1
entitytest::Slime: { entitieName: 灰狼 }
---
{ name: Jelly, kind: ResourceItem, itemName: 凝胶, maxStack: 10 }
---
{ name: Potion, kind: ResourceItem, maxStack: 5 }
---
{ name: Hat, kind: ResourceItem }
---
{ name: Boots, kind: ResourceItem }
---
{ name: Hunt, kind: KillQuest, killTarget: Slime1, killAmount: 3, rewardGold: 1000, rewardExperience: 30,
  toolTip: "{NAME}:{DESCRIPTION} {REWARDGOLD}/{REWARDEXPERIENCE}{STATUS}", questName: 猎杀, description: 打史莱姆 }
---
{ name: Jelly, kind: GatherQuest, gatherItem: Jelly, gatherAmount: 5, rewardItems: [{ item: Potion, amount: 2 }] }
---
{ name: Tithe, kind: GatherGoldQuest, gatherAmount: 500, rewardGold: 200 }
---
{ name: Fortune, kind: GatherGoldQuest, gatherAmount: 20000000 }
---
{ name: Donation, kind: GatherCoinQuest, gatherAmount: 5 }
---
{ name: Bridge, kind: LocationQuest }
---
{ name: Visit, kind: FindNPCQuest, predecessor: Hunt }
---
{ name: Pick, kind: FindNPCQuest, chooseReward: true, rewardGold: 10, toolTip: "{NAME}",
  rewardItems: [{ item: Hat, amount: 1 }, { item: Boots, amount: 1 }] }
---
{ name: Chores, kind: FindNPCQuest, dailyQuest: true, rewardGold: 5 }
---
{ name: Bundle, kind: FindNPCQuest, rewardGold: 7,
  rewardItems: [{ item: Hat, amount: 1 }, { item: Boots, amount: 1 }, { item: Potion, amount: 5 }] }
---
{ name: Elder, kind: FindNPCQuest, requiredLevel: 5 }
---
{ name: Errand, kind: FindNPCQuest, rewardGold: 1000, rewardExperience: 30 }
---
)" + creatureTemplates;

// Each value is the position of a quest in the Giver's list, which is what CmdAccept and
// CmdComplete take, so the order here must follow that list: visit is 5 because Visit is the sixth
// row. The Herbalist has a list of her own, where Visit is 0. A quest added after Fortune also
// moves the end of the list, which one test reaches as fortune + 1.
enum Offer { hunt, jelly, tithe, donation, bridge, visit, pick, chores, bundle, elder, errand, fortune };

inline std::shared_ptr<const Content> QuestContent() {
    return ContentOf(QuestTypes(), questContent);
}

// The part of a quest that the tests compare. Progress is the number of kills for Hunt and 1 for a
// visited Bridge; gather quests leave it at 0, since their tooltips follow the bag or the balance.
// Completed means handed in, not merely ready: a Hunt at 3 of 3 is still open.
struct Held {
    std::string name;
    int32_t progress;
    bool completed;
    bool operator==(const Held&) const = default;
    // GoogleTest finds this by argument lookup, so a failure reads "Hunt 2 open".
    friend void PrintTo(const Held& held, std::ostream* out) {
        *out << held.name << " " << held.progress << (held.completed ? " done" : " open");
    }
};

// Keeps the order of the list, which is the order of acceptance, so a test compares positions as
// well as contents.
inline std::vector<Held> HeldBy(const PlayerQuests& quests) {
    std::vector<Held> held;
    for (const Quest& quest : quests.quests) held.push_back({quest.name(), quest.progress, quest.completed});
    return held;
}

class Quests : public testing::Test {
protected:
    // Must stay ahead of the characters and players below: members are initialised in declaration
    // order, and those are spawned on the stage.
    Stage stage{QuestContent(), "Village"};

    // One player seen from both ends: server and bag give the server's objects, own and seen the
    // counterparts on this player's client. The stage must settle before the two sides are
    // compared.
    struct Joined {
        Player& player;
        Peer& client;

        PlayerQuests& server() const { return *player.quests; }
        PlayerQuests& own() const { return *client.See(*player.quests); }
        PlayerInventory& bag() const { return *player.object().Get<PlayerInventory>(); }
        Player& seen() const { return *client.See(player); }
    };

    // Name and class are set before the client joins. The persistence tests load Ann by this name
    // and with the prefab of this class.
    Joined Join(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Adventurer", position);
        player.object().name = std::move(name);
        player.className = "Adventurer";
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        Peer& client = stage.Join(player.object());
        return {player, client};
    }

    Npc& giver = stage.Spawn<Npc>("Giver", {-30, 1});
    Npc& herbalist = stage.Spawn<Npc>("Herbalist", {-26, 1});
    Joined ann = Join("Ann", {-30, 0});
    Joined bob = Join("Bob", {-28, 0});
    Joined carol = Join("Carol", {-26, 0});

    void SetUp() override { stage.Settle(); }

    // Walks up to the character and targets it.
    void TalkTo(const Joined& who, Entity& npc) {
        who.player.object().SetPosition(npc.position() + Vec2{0, -1});
        who.player.target = Ref<Entity>{&npc};
        stage.Settle();
    }
    // Sends the command from the client's copy, so the server's checks decide. Nothing is
    // returned: a refusal shows only as a list that has not grown.
    void Accept(const Joined& who, int offer) {
        who.own().CmdAccept(offer);
        stage.Settle();
    }
    // The reward is a row of rewardItems and matters for a quest that lets the player choose, such
    // as Pick.
    void Complete(const Joined& who, int offer, int reward = 0) {
        who.own().CmdComplete(offer, reward);
        stage.Settle();
    }
    // Kills through combat instead of calling the quests, so the credit arrives through the
    // onKilledEnemy entry of the Adventurer template.
    void Kill(const Joined& who, std::string_view monster) {
        auto& victim = stage.Spawn<Monster>(monster, who.player.position() + Vec2{1, 0});
        who.player.combat->DealDamageAt(victim, 10000);
        stage.Settle();
    }
    // Made once per name and kept for the whole run, so a test that needs a changed item copies it
    // first. Adding to a map leaves references to its other elements valid, so earlier results
    // stay usable.
    const Item& Fresh(std::string_view name) const {
        static std::map<std::string, Item, std::less<>> made;
        const auto found = made.find(name);
        if (found != made.end()) return found->second;
        return made.emplace(name, Item(*stage.server.content().Find<ScriptableItem>(name))).first->second;
    }
};

}  // namespace qinglan::entitytest
