/*
 * Tests a player's rules outside the state machine, on the server and through joined clients. Most
 * tests make players in the server's world, let frames run or the stage settle, and then read the
 * server's objects; orders from a client go through See, which gives that client's copy of an
 * object. The logout test builds a world of its own because it needs a network manager with a
 * delay. Others call the player directly, where neither network nor frames matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "net/NetTypes.h"
#include "support/Allocations.h"

namespace qinglan::entitytest {
namespace {

class Players : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Yard"};

    Player& MakeHero(std::string name, Vec2 position = {}) {
        Player& hero = stage.server.Make<Player>("Hero", position);
        hero.object().name = std::move(name);
        hero.health->SetCurrent(100);
        return hero;
    }
    Slime& SpawnSlime(Vec2 position) {
        Slime& slime = stage.Spawn<Slime>("Slime", position);
        slime.health->SetCurrent(50);
        return slime;
    }
};

TEST_F(Players, TheNewestPlayerOfANameKeepsItsEntry) {
    Player& older = MakeHero("Ann");
    stage.Frames();
    Player& newer = MakeHero("Ann");
    stage.Frames();
    // The older player leaves after the newer one has taken over the name. Removing the entry by
    // name alone would take the newer one offline, so it must go only with the player it points
    // to.
    older.object().Destroy();
    stage.Frames();
    const auto& online = Player::onlinePlayers(stage.server);
    ASSERT_TRUE(online.contains("Ann"));
    EXPECT_EQ(online.at("Ann").get(), &newer);

    newer.object().Destroy();
    stage.Frames();
    EXPECT_FALSE(Player::onlinePlayers(stage.server).contains("Ann"));
}

TEST_F(Players, EachClientKnowsItsOwnPlayer) {
    Player& ann = MakeHero("Ann");
    Peer& annsClient = stage.Join(ann.object());
    Player& bob = MakeHero("Bob", {2, 0});
    Peer& bobsClient = stage.Join(bob.object());
    stage.Settle();
    EXPECT_EQ(Player::localPlayer(annsClient).get(), annsClient.See(ann).get());
    EXPECT_EQ(Player::localPlayer(bobsClient).get(), bobsClient.See(bob).get());
    // Server and clients share one process here, so the local player and the registry are kept for
    // each world apart. The server's world has no local player.
    EXPECT_FALSE(Player::localPlayer(stage.server));
    EXPECT_TRUE(Player::onlinePlayers(annsClient).contains("Bob"));
}

TEST_F(Players, ATargetIsChosenOnlyWhileFree) {
    Player& ann = MakeHero("Ann");
    Peer& client = stage.Join(ann.object());
    Slime& slime = SpawnSlime({2, 0});
    Slime& partner = SpawnSlime({0, 2});
    auto& crafting = *ann.object().Get<PlayerCrafting>();
    auto& gathering = *ann.object().Get<PlayerGathering>();
    stage.Settle();
    Player& mine = *client.See(ann);

    // Each state is held there while the command arrives.
    const auto hold = [&](std::string_view state) {
        ann.health->SetCurrent(state == "DEAD" ? 0 : 100);
        ann.stunTimeEnd = state == "STUNNED" ? 1e9 : 0;
        ann.object().Get<PlayerTrading>()->requestFrom = state == "TRADING" ? "Bob" : "";
        crafting.endTime = 1e9;
        gathering.gatheringTimeEnd = 1e9;
        gathering.gatheringPlace = &partner.object();
        // The free states start without a target and the others with the partner, so in either
        // case an accepted command shows as the slime.
        ann.target = state == "IDLE" || state == "STUNNED" ? nullptr : &partner;
        ann._state = std::string{state};
    };
    for (const auto& [state, targets] :
         {std::pair{"IDLE", true}, std::pair{"STUNNED", true}, std::pair{"TRADING", false},
          std::pair{"CRAFTING", false}, std::pair{"GATHERING", false}, std::pair{"DEAD", false}}) {
        hold(state);
        mine.CmdSetTarget(Ref<Object>{&client.See(slime)->object()});
        stage.Settle();
        // Makes sure the state really lasted, or the next line would judge another one.
        EXPECT_EQ(ann.state(), state);
        EXPECT_EQ(ann.target.get() == &slime, targets) << state;
        // A refused target is not put by for later either.
        EXPECT_FALSE(ann.nextTarget) << state;
    }

    hold("IDLE");
    // An empty reference must do no harm to the command that follows it. The second one also shows
    // that players may target themselves.
    mine.CmdSetTarget(Ref<Object>{});
    mine.CmdSetTarget(Ref<Object>{&client.See(ann)->object()});
    stage.Settle();
    EXPECT_EQ(ann.target.get(), &ann);
}

TEST_F(Players, ABriefStunNeverShortensALongerOne) {
    Player& ann = MakeHero("Ann");
    Peer& client = stage.Join(ann.object());
    stage.Settle();
    ann.target = &ann;
    client.See(ann)->CmdStun();
    // Two frames instead of settling: the stun of 0.15 seconds counts from the command's arrival,
    // and the tolerance leaves little time to pass.
    stage.Frames(2);
    EXPECT_FALSE(ann.target);
    EXPECT_NEAR(ann.stunTimeEnd, stage.server.now() + 0.15, 0.05);

    // Simply assigning the new end would cut these 10 seconds down to 0.15.
    ann.stunTimeEnd = stage.server.now() + 10;
    client.See(ann)->CmdStun();
    stage.Frames(2);
    EXPECT_GT(ann.stunTimeEnd, stage.server.now() + 9);
}

TEST_F(Players, TheWarpGoesOnlyToAnAuthoredPlaceAndCostsOneCoin) {
    Player& ann = MakeHero("Ann");
    Peer& client = stage.Join(ann.object());
    auto& mall = *ann.object().Get<PlayerItemMall>();
    auto& walker = *ann.object().Get<Walker>();
    mall.coins = 1;
    stage.Settle();

    // Neither number belongs to an authored place, so the request must end before the coin is
    // taken.
    client.See(ann)->transfer(2);
    client.See(ann)->transfer(-1);
    stage.Settle();
    EXPECT_EQ(mall.coins, 1);
    EXPECT_TRUE(walker.warps.empty());

    client.See(ann)->transfer(1);
    stage.Settle();
    EXPECT_EQ(mall.coins, 0);
    EXPECT_THAT(walker.warps, testing::ElementsAre(Vec2(-5, 0)));

    client.See(ann)->transfer(0);
    stage.Settle();
    // The coin is spent, so the count stays at the one warp already made.
    EXPECT_EQ(walker.warps.size(), 1U);
}

TEST(PlayerLogout, APlayerWhoFoughtLatelyMustWaitTheDelay) {
    TypeRegistry types = CreatureTypes();
    AddNetTypes(types);
    TestWorld world{ContentOf(types, creatureTemplates + R"(
---
name: Gate
NetworkManagerMMO: { combatLogoutDelay: 5 }
NetworkAuthenticatorMMO:
LoginExtended:
)")};
    world.AddScene("Gate");
    Player& ann = world.Make<Player>("Hero");
    world.Run(1);
    ann.lastCombatTime = world.now();
    EXPECT_DOUBLE_EQ(ann.allowedLogoutTime(), world.now() + 5);
    world.Run(2);
    // Two of the five seconds are over. After four more the difference would be -1, but the result
    // stops at 0.
    EXPECT_NEAR(ann.remainingLogoutTime(), 3, 1e-9);
    world.Run(4);
    EXPECT_EQ(ann.remainingLogoutTime(), 0);
}

TEST_F(Players, TheFirstEmptyBagSlotIsFree) {
    Player& ann = MakeHero("Ann");
    auto& bag = *ann.object().Get<PlayerInventory>();
    EXPECT_EQ(ann.FindFreeInventorySlot(), -1);
    ItemSlot filled;
    filled.amount = 3;
    // Slots 1 and 3 are empty and the lower index is returned. A bag without slots and a full one
    // both give -1.
    bag.slots.Assign({filled, ItemSlot{}, filled, ItemSlot{}});
    EXPECT_EQ(ann.FindFreeInventorySlot(), 1);
    bag.slots.Assign({filled, filled});
    EXPECT_EQ(ann.FindFreeInventorySlot(), -1);
}

TEST_F(Players, ItemCooldownsCountDownToZero) {
    Player& ann = MakeHero("Ann");
    EXPECT_EQ(ann.GetItemCooldown("potion"), 0);
    ann.SetItemCooldown("potion", 1);
    EXPECT_FLOAT_EQ(ann.GetItemCooldown("potion"), 1);
    stage.Run(2);
    // Two seconds after a cooldown of one, the remainder is held at 0 and does not turn negative.
    // An item never used gives 0 as well.
    EXPECT_EQ(ann.GetItemCooldown("potion"), 0);
}

TEST_F(Players, PlayersFightEachOtherOnlyInsideAPlayerKillingZoneAndNeverTheirParty) {
    Player& ann = MakeHero("Ann");
    Player& bob = MakeHero("Bob", {2, 0});
    Slime& slime = SpawnSlime({0, 2});
    stage.Frames();
    EXPECT_TRUE(ann.CanAttack(slime));
    EXPECT_FALSE(ann.CanAttack(bob));

    // The zone lies midway between Ann at 0 and Bob at 2, and frames must run before either is
    // marked as inside.
    stage.server.Make("PKArea", {1, 0});
    stage.Frames();
    EXPECT_TRUE(ann.CanAttack(bob));

    ann.object().Get<PlayerParty>()->party = Party{7, "Ann", "Bob"};
    EXPECT_FALSE(ann.CanAttack(bob));
    EXPECT_TRUE(bob.CanAttack(ann));  // a party is what each member's own record says
}

TEST_F(Players, TheFirstPlayerToHitAMonsterOwnsItsLoot) {
    Player& ann = MakeHero("Ann");
    Player& bob = MakeHero("Bob");
    Slime& slime = SpawnSlime({2, 0});
    bob.OnDamageDealtTo(&slime);
    ann.OnDamageDealtTo(&slime);
    // A hit on a player must pass too, though there is no loot to claim.
    ann.OnDamageDealtTo(&bob);
    EXPECT_EQ(slime.attackedBy().get(), &bob);
}

TEST_F(Players, ThePresenceCheckCountsFailuresAndOpensOnTheOwnersClient) {
    Player& ann = MakeHero("Ann");
    Peer& client = stage.Join(ann.object());
    stage.Settle();
    int opened = 0;
    client.See(ann)->onOpenLieDetector.AddListener([&] { ++opened; });
    // The two calls go opposite ways: this one from the server to the owner's client, the next
    // from that client to the server, where the count is kept.
    ann.TargetOpenLieDetector();
    client.See(ann)->AddLieDetector();
    stage.Settle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ann.LieDetectorCount, 1);
}

TEST_F(Players, CombatPowerWeighsEveryValueAndTheRestOnlyAfterTheFirstLevel) {
    Player& ann = stage.server.Make<Player>("Fighter");
    Combat& combat = *ann.object().Get<Combat>();
    combat.baseCriticalChance = 0.1f;
    combat.baseBlockChance = 0.2f;
    combat.baseAntiCritChance = 0.05f;
    combat.baseAntiBlockChance = 0.05f;
    combat.baseAccuracy = 3;
    combat.baseDodge = 2;

    // 100 / 1.5 + 10 + 75 + (100 + 10) + 101 × 125 / 100
    ann.CalculateCombatEffectiveness();
    // The terms add up to about 387.9, and the expected value is the whole-number quotient 387 /
    // 15, which is 25. At the higher level below it is 393 / 15, or 26.
    EXPECT_EQ(ann.combatEffectiveness, 387 / 15);

    // ... + 103 × 125 / 100, and (15 + 5 + 30 + 15) × 2 × 3 / 100
    ann.level->current = 3;
    ann.CalculateCombatEffectiveness();
    EXPECT_EQ(ann.combatEffectiveness, 393 / 15);
}

TEST_F(Players, AStandingOrWalkingPlayerCostsTheServerNoAllocation) {
    Player& ann = MakeHero("Ann");
    stage.Join(ann.object());
    Slime& slime = SpawnSlime({2, 0});
    ann.target = &slime;
    stage.Settle();
    Walker& walker = *ann.object().Get<Walker>();

    for (const Vec2 velocity : {Vec2{}, Vec2{1, 0}}) {
        walker.velocity = velocity;
        // One update before the count takes the change of state, so that only the steady frames
        // are measured.
        ann.Update();
        // Counts from its construction, which is why it stands after the first update and inside
        // the loop.
        const AllocationCount allocations;
        for (int frame = 0; frame < 3; ++frame) {
            ann.Update();
            ann.LateUpdate();
        }
        EXPECT_EQ(allocations.count(), 0) << ann.state();
    }
}

TEST_F(Players, WithoutHooksTheAddOnSpeedIsThePlainSpeed) {
    Player& ann = MakeHero("Ann");
    // Without a mount, buff or learned skill, both come to the hero's own speed of 3.
    EXPECT_FLOAT_EQ(ann.updateMoveSpeed(), ann.speed());
    EXPECT_FLOAT_EQ(ann.speed(), 3);
}

}  // namespace
}  // namespace qinglan::entitytest
