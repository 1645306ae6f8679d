/*
 * Checks how a player takes gold and item stacks from a dead monster, with the server and its
 * clients running together. The fixture places one wolf and lets heroes enter, each joined by a
 * client and already targeting the wolf. A test arranges state on the server, sends commands
 * through the client's copy of the looting component, and calls stage.Settle() before it looks at
 * the outcome.
 */
#include <gtest/gtest.h>

#include "core/vitals/Energy.h"
#include "items/ItemTypes.h"
#include "items/MonsterInventory.h"
#include "items/PlayerInventory.h"
#include "items/PlayerLooting.h"
#include "items/TestCreatures.h"
#include "items/UIItemRarity.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/SpriteRenderer.h"
#include "social/chat/ChatLog.h"
#include "social/chat/PlayerChat.h"
#include "social/party/PlayerParty.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// Health has no onEmpty binding here, so the content starts no roll on death and the wolf carries
// what a test gives it. The small numbers shape the cases: stacks of 10, a bag of 4 slots,
// colliders of radius 0.5 and an interactionRange of 1.
std::shared_ptr<const Content> LootingContent() {
    TypeRegistry types;
    AddItemTypes(types);
    types.Add<TestMonster, TestPlayer, Level, Health, NetworkIdentity, NetworkManager, SpriteRenderer>();
    types.Add<CircleCollider, PlayerChat, PlayerParty>();
    return ContentOf(types, R"(
{ name: Fang, kind: ResourceItem, itemName: 狼牙, maxStack: 10 }
---
{ name: Pelt, kind: ResourceItem, itemName: 狼皮, rarity: 高级, maxStack: 10 }
---
name: Wolf
NetworkIdentity:
SpriteRenderer:
Level:
CircleCollider: { radius: 0.5 }
TestMonster:
Health: { baseHealth: 10 }
MonsterInventory:
---
name: Hero
NetworkIdentity:
Level: { max: 10 }
Health:
CircleCollider: { radius: 0.5 }
TestPlayer: { interactionRange: 1 }
PlayerInventory: { size: 4 }
PlayerChat:
PlayerParty:
PlayerLooting:
---
name: Field
NetworkManager:
UIItemRarity:
  types:
    - { rarity: 默认, color: "#FFFFFF" }
    - { rarity: 普通, color: "#808080" }
    - { rarity: 高级, color: "#00FF00" }
)");
}

class Looting : public testing::Test {
protected:
    // Members are built from top to bottom. The wolf needs the stage and loot needs the wolf, so
    // this order must stay.
    Stage stage{LootingContent(), "Field"};
    // A hero at the origin is 1.5 from the wolf's center. Less the two radii of 0.5 that leaves a
    // gap of 0.5, within the range of 1.
    TestMonster& wolf = stage.Spawn<TestMonster>("Wolf", {1.5f, 0});
    MonsterInventory& loot = *wolf.object().Get<MonsterInventory>();

    // Ties the server's player and bag to the client that controls them. The references point into
    // the stage, so a Looter must not outlive the fixture.
    struct Looter {
        TestPlayer& player;
        PlayerInventory& bag;
        Peer& client;
        // A command called on this copy travels to the server and takes effect when the stage
        // settles. The lookup is dereferenced unchecked, so the client must already see the
        // player.
        PlayerLooting& own() const { return *client.See(*player.object().Get<PlayerLooting>()); }
        int Count(const ScriptableItem& data) const { return bag.Count(Item(data)); }
    };

    Looter Enter(const std::string& name, Vec2 position = {}) {
        TestPlayer& player = stage.server.Make<TestPlayer>("Hero", position);
        player.object().name = name;
        PlayerInventory& bag = *player.object().Get<PlayerInventory>();
        AddBagSlots(player);
        Peer& client = stage.Join(player.object());
        // The commands name no monster, so the target set here on the server is what tells them
        // whose loot is meant.
        player.target = Ref<Entity>{&wolf};
        return {player, bag, client};
    }

    const ScriptableItem& Template(std::string_view name) const {
        return *stage.server.content().Find<ScriptableItem>(name);
    }

    // Puts 5 fangs at loot index 0 and 2 pelts at index 1 before the wolf dies. The tests rely on
    // those indices, which hold as long as the loot was empty before.
    void Kill(int64_t gold) {
        wolf.SetGold(gold);
        loot.slots.Add(ItemSlot(Item(Template("Fang")), 5));
        loot.slots.Add(ItemSlot(Item(Template("Pelt")), 2));
        wolf.health->SetCurrent(0);
        stage.Settle();
    }
};

TEST_F(Looting, TheOwnerTakesGoldWithItsVipBonusAndStacksThatFitWhole) {
    Looter hero = Enter("Hero");
    Looter other = Enter("Other");
    hero.player.vip = 3;
    Kill(100);
    wolf.SetAttackedBy(&hero.player);
    stage.Settle();

    other.own().CmdTakeGold();  // not the owner
    other.own().CmdTakeItem(0);
    stage.Settle();
    EXPECT_EQ(other.player.gold(), 0);
    EXPECT_EQ(wolf.gold(), 100);

    // With vip 3 the 100 gold pay out as 115.
    hero.own().CmdTakeGold();
    stage.Settle();
    EXPECT_EQ(hero.player.gold(), 115);
    EXPECT_EQ(wolf.gold(), 0);

    hero.bag.slots.Set(0, ItemSlot(Item(Template("Fang")), 6));  // room for 4 of the 5 fangs and nothing else
    hero.bag.slots.Set(1, ItemSlot(Item(Template("Pelt")), 10));
    hero.bag.slots.Set(2, ItemSlot(Item(Template("Pelt")), 10));
    hero.bag.slots.Set(3, ItemSlot(Item(Template("Pelt")), 10));
    // A stack moves whole or not at all: the 5 fangs stay in the loot, and no chat line may report
    // a gain.
    hero.own().CmdTakeItem(0);
    stage.Settle();
    EXPECT_EQ(hero.Count(Template("Fang")), 6);
    EXPECT_EQ(loot.slots[0].amount, 5);
    EXPECT_TRUE(ChatLog::Of(hero.client).Messages(ChatChannel::GameInfo).empty());

    // With slot 3 free the pelts fit: 10 + 10 + 2 = 22. The emptied stack keeps its place in the
    // loot, so index 1 still names it, and the second command adds neither items nor a chat line.
    hero.bag.slots.Set(3, {});
    hero.own().CmdTakeItem(1);
    hero.own().CmdTakeItem(1);  // the same index, now empty
    stage.Settle();
    EXPECT_EQ(hero.Count(Template("Pelt")), 22);
    EXPECT_EQ(loot.slots.size(), 2);
    EXPECT_EQ(loot.slots[1].amount, 0);
    EXPECT_EQ(ChatLog::Of(hero.client).Messages(ChatChannel::GameInfo),
              std::vector<std::string>{"获得<color=#00FF00FF>狼皮×2</color>"});

    hero.own().CmdTakeItemWithOutInfo(0);  // the fangs fit now, and are taken silently
    // The command above has not reached the server yet, so clearing slot 0 before the Settle gives
    // the fangs their room.
    hero.bag.slots.Set(0, {});
    stage.Settle();
    EXPECT_EQ(hero.Count(Template("Fang")), 5);
    EXPECT_EQ(ChatLog::Of(hero.client).Messages(ChatChannel::GameInfo).size(), 1u);
}

TEST_F(Looting, NothingIsTakenFromTheLivingFromAfarOrInTheWrongStateOrByABadIndex) {
    // Nobody is set as the wolf's attacker in this test, so the refusals below have other causes
    // than ownership.
    Looter hero = Enter("Hero");
    wolf.SetGold(50);
    loot.slots.Add(ItemSlot(Item(Template("Fang")), 1));
    stage.Settle();
    hero.own().CmdTakeGold();  // alive
    stage.Settle();
    EXPECT_EQ(hero.player.gold(), 0);

    wolf.health->SetCurrent(0);
    for (const std::string_view state : {EntityState::dead, EntityState::stunned, EntityState::trading,
                                         EntityState::crafting, EntityState::gathering}) {
        hero.player._state = std::string{state};
        hero.own().CmdTakeGold();
        stage.Settle();
        EXPECT_EQ(hero.player.gold(), 0) << state;
    }
    // Casting does not block looting, as the successful takes at the end show, so the index alone
    // causes these refusals. The loot has one stack, which makes 1 the first index past the end.
    hero.player._state = std::string{EntityState::casting};
    for (const int index : {-1, 1, INT32_MIN, INT32_MAX}) hero.own().CmdTakeItem(index);
    stage.Settle();
    EXPECT_EQ(hero.Count(Template("Fang")), 0);

    hero.player.object().SetPosition({-2, 0});  // 2.5 apart, beyond reach
    hero.own().CmdTakeGold();
    stage.Settle();
    EXPECT_EQ(hero.player.gold(), 0);
    // Now the centers are 1 apart and the colliders touch, so the same commands go through.
    hero.player.object().SetPosition({0.5f, 0});
    hero.own().CmdTakeGold();
    hero.own().CmdTakeItem(0);
    stage.Settle();
    EXPECT_EQ(hero.player.gold(), 50);
    EXPECT_EQ(hero.Count(Template("Fang")), 1);
}

TEST_F(Looting, TakingAllAsksForTheGoldAndEveryStack) {
    Looter hero = Enter("Hero");
    Kill(40);
    // LootAll runs on the client's copy of the player and sends the requests itself. Two stacks
    // give two chat lines; the gold adds none.
    hero.client.See(hero.player)->LootAll();
    stage.Settle();
    EXPECT_EQ(hero.player.gold(), 40);
    EXPECT_EQ(hero.Count(Template("Fang")), 5);
    EXPECT_EQ(hero.Count(Template("Pelt")), 2);
    EXPECT_EQ(ChatLog::Of(hero.client).Messages(ChatChannel::GameInfo).size(), 2u);
    EXPECT_FALSE(loot.HasLoot());
}

TEST_F(Looting, APartyThatSharesGoldSplitsItRoundedUpAmongTheMembersNearby) {
    Looter a = Enter("A");
    Looter b = Enter("B", {0, 1});
    Looter c = Enter("C", {0, -1});
    Looter far = Enter("D", {400, 0});
    Party party{1, "A", "B"};
    // Members are listed by name, which is why Enter renames each hero object.
    party.members.insert(party.members.end(), {"C", "D"});
    party.shareGold = true;
    for (const Looter* member : {&a, &b, &c, &far}) member->player.party->party = party;
    a.player.vip = 3;
    Kill(100);

    // D stands 400 away and gets no share, so 100 is divided by 3 and rounded up to 34. The three
    // shares add up to 102, more than the wolf held.
    a.own().CmdTakeGold();
    stage.Settle();
    EXPECT_EQ(a.player.gold(), 34);  // no VIP bonus on a share
    EXPECT_EQ(b.player.gold(), 34);
    EXPECT_EQ(c.player.gold(), 34);
    EXPECT_EQ(far.player.gold(), 0);
    EXPECT_EQ(wolf.gold(), 0);
}

}  // namespace
}  // namespace qinglan
