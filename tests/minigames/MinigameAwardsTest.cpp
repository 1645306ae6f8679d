// The prizes of the minigames, claimed from a real client through the real codec: a tier of battle ship each, and
// the wheel's prize for its ticket, with the attacks that the server turns away.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "economy/EconomyTypes.h"
#include "economy/trading/PlayerTrading.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "minigames/MinigameTypes.h"
#include "minigames/battleship/PlayerBattleShip.h"
#include "net/NetTypes.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The wheel's pieces are counted from 0, and Gold at piece 1 has Chance 0, so no spin can stop
// there. PlayerBattleShip's award list is read by tier, Bronze for 0 up to Crown for 4. Stacks end
// at 10 and the bag at four slots, which lets the tests fill it with little.
std::shared_ptr<const Content> ArcadeContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    AddMinigameTypes(types);
    return ContentOf(types, R"(
name: Arcade
NetworkManager: { visRange: 15 }
Database:
children:
  Ground: { position: [-50, -20], NavSurface: { size: [100, 40] } }
  Wheel:
    PickerWheelTable:
      pickerItem: Ticket
      wheelPieces:
        - { itemSlot: { item: Pearl, amount: 3 }, Chance: 1 }
        - { itemSlot: { item: Gold, amount: 1 }, Chance: 0 }
        - { itemSlot: { item: Herb, amount: 5 }, Chance: 3 }
---
{ name: Ticket, kind: PickerWheelItem, maxStack: 10 }
---
{ name: Pearl, kind: ResourceItem, maxStack: 10 }
---
{ name: Gold, kind: ResourceItem, maxStack: 10 }
---
{ name: Herb, kind: ResourceItem, maxStack: 10 }
---
{ name: Bronze, kind: ResourceItem, maxStack: 10 }
---
{ name: Silver, kind: ResourceItem, maxStack: 10 }
---
{ name: Jade, kind: ResourceItem, maxStack: 10 }
---
{ name: Ruby, kind: ResourceItem, maxStack: 10 }
---
{ name: Crown, kind: ResourceItem, maxStack: 10 }
---
{ name: Bubble, kind: ResourceItem, maxStack: 10 }
---
name: Gamer
NetworkIdentity:
NetworkName:
Level: { current: 10, max: 20 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { spawnFull: false }
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerSkills:
Combat:
PlayerInventory: { size: 4 }
PlayerTrading:
PlayerBattleShip: { award: [Bronze, Silver, Jade, Ruby, Crown], award_Plinkett: Bubble }
Player: { interactionRange: 3 }
)");
}

class Prizes : public testing::Test {
protected:
    // Comes before gamer, whose initialiser calls Join and so needs a finished stage.
    Stage stage{ArcadeContent(), "Arcade"};

    // One participant from both sides. Commands go through claims and own, the copies on the
    // participant's client, while bag is the server's inventory, so that checks read what the
    // server decided and not what the client believes.
    struct Gamer {
        Player& player;
        Peer& client;

        PlayerBattleShip& claims() const { return *client.See(*player.object().Get<PlayerBattleShip>()); }
        Player& own() const { return *client.See(player); }
        Inventory& bag() const { return *player.inventory; }
    };

    Gamer gamer = Join("阿棋", {0, 0});

    Gamer Join(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Gamer", position);
        player.object().name = std::move(name);
        // Health is declared with spawnFull false, so it is filled by hand before the join, and
        // the player enters alive.
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        Peer& client = stage.Join(player.object());
        // Without this the client might not yet have the copies that See looks for.
        stage.Settle();
        return {player, client};
    }

    Item ItemOf(std::string_view name) const { return Item{*stage.server.content().Find<ScriptableItem>(name)}; }
    // Adds up the stacks in the server's bag but leaves out locked slots, which the test of a
    // ticket set aside relies on.
    int Count(std::string_view name) const { return gamer.bag().Count(ItemOf(name)); }
    void Give(int index, std::string_view name, int amount) const {
        gamer.bag().slots.Set(index, ItemSlot{ItemOf(name), amount});
    }

    // Sends the claim that follows a spin; the piece is picked by the test, so no chance is
    // involved.
    void Spin(int piece) {
        gamer.claims().CmdAddAward_PickerWheel(piece);
        stage.Settle();
    }
};

TEST_F(Prizes, EachBattleShipTierBringsItsOwnPrizeInTwosAndAnUnknownTierNothing) {
    const char* prizes[] = {"Bronze", "Silver", "Jade", "Ruby"};
    // Each prize takes a slot of its own, two to a stack, so the four tiers fill the four slots.
    for (int tier = 0; tier < 4; ++tier) {
        gamer.claims().CmdAddAward_BattleShip(tier);
        stage.Settle();
        EXPECT_EQ(Count(prizes[tier]), 2) << tier;
    }
    // The bag is full now; the best tier finds no room and is lost, as the claim is made once.
    gamer.claims().CmdAddAward_BattleShip(4);
    stage.Settle();
    EXPECT_EQ(Count("Crown"), 0);

    gamer.bag().slots.Set(0, {});
    // Tiers outside 0 to 4 must add nothing. Had one of them taken the slot just freed, the Crowns
    // claimed after them would find no room.
    for (const int tier : {-1, 5, 1000}) gamer.claims().CmdAddAward_BattleShip(tier);
    gamer.claims().CmdAddAward_BattleShip(4);
    stage.Settle();
    EXPECT_EQ(Count("Crown"), 2);
    EXPECT_EQ(gamer.bag().SlotsFree(), 0);
}

TEST_F(Prizes, AWheelPrizeArrivesForOneTicket) {
    Give(0, "Ticket", 2);
    Spin(2);
    EXPECT_EQ(Count("Herb"), 5);
    EXPECT_EQ(Count("Ticket"), 1);
    Spin(0);
    EXPECT_EQ(Count("Pearl"), 3);
    EXPECT_EQ(Count("Ticket"), 0);
    // No ticket left: nothing more.
    Spin(2);
    EXPECT_EQ(Count("Herb"), 5);
}

TEST_F(Prizes, AWheelClaimForAPieceNoSpinCouldStopOnTakesNothingAndGivesNothing) {
    Give(0, "Ticket", 3);
    // Piece 1 exists but has Chance 0; -1, 3 and 99 lie outside the pieces 0 to 2.
    for (const int piece : {1, -1, 3, 99}) Spin(piece);
    EXPECT_EQ(Count("Ticket"), 3);
    EXPECT_EQ(Count("Gold"), 0);
    EXPECT_EQ(gamer.bag().SlotsOccupied(), 1);
}

TEST_F(Prizes, AWheelClaimThatWouldNotFitKeepsTheTicket) {
    Give(0, "Ticket", 1);
    Give(1, "Bronze", 10);
    Give(2, "Silver", 10);
    // 8 + 5 passes the stack limit of 10 by three, and no slot is empty. The slot that the last
    // ticket would free is not counted as room.
    Give(3, "Herb", 8);  // room for two more herbs, not for five
    Spin(2);
    EXPECT_EQ(Count("Ticket"), 1);
    EXPECT_EQ(Count("Herb"), 8);
}

TEST_F(Prizes, ATicketSetAsideIsNotSpentOnTheWheel) {
    ItemSlot reserved{ItemOf("Ticket"), 4};
    reserved.isLock = true;  // offered at a stall, or on a bench
    gamer.bag().slots.Set(0, reserved);
    Spin(0);
    EXPECT_EQ(gamer.bag().slots[0].amount, 4);
    EXPECT_EQ(Count("Pearl"), 0);

    // A free ticket beside it is the one taken.
    Give(1, "Ticket", 1);
    Spin(0);
    EXPECT_EQ(gamer.bag().slots[0].amount, 4);
    EXPECT_EQ(Count("Ticket"), 0);
    EXPECT_EQ(Count("Pearl"), 3);
}

TEST_F(Prizes, NoWheelPrizeWhileTrading) {
    const Gamer partner = Join("阿盘", {1, 0});
    Give(0, "Ticket", 1);
    // Each step waits for the one before: the request goes to the current target, and the partner
    // can accept only after the request has arrived.
    gamer.own().CmdSetTarget(partner.player.object());
    stage.Settle();
    gamer.client.See(*gamer.player.trading)->CmdSendRequest();
    stage.Settle();
    partner.client.See(*partner.player.trading)->CmdAcceptRequest();
    stage.Settle();
    ASSERT_EQ(gamer.player.state(), EntityState::trading);

    // Ticket, room and piece are all in order here, as in the wheel test that succeeds, so the
    // trading state alone can be the reason for the refusal.
    Spin(0);
    EXPECT_EQ(Count("Ticket"), 1);
    EXPECT_EQ(Count("Pearl"), 0);
}

}  // namespace
}  // namespace qinglan
