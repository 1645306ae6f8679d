// Two or three players on a small meadow, each with a client of its own, and the goods that change hands between
// them: a weapon and a ring that wear, arrows that stack, herbs, and a keepsake that may not be traded.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "economy/EconomyTypes.h"
#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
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

inline std::shared_ptr<const Content> MarketContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Market
NetworkManager: { visRange: 15 }
Database:
children:
  Ground: { position: [-50, -20], NavSurface: { size: [100, 40] } }
---
{ name: Sword, kind: WeaponItem, category: WeaponSword }
---
{ name: Arrow, kind: AmmoItem, category: Ammo, maxStack: 20 }
---
{ name: Ring, kind: JewelryItem, minLevel: 90, category: 戒指 }
---
{ name: Herb, kind: ResourceItem, maxStack: 20 }
---
{ name: Keepsake, kind: ResourceItem, tradable: false }
---
name: Trader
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
PlayerShop:
Player: { interactionRange: 3 }
)");
}

class Market : public testing::Test {
protected:
    Stage stage{MarketContent(), "Market"};

    struct Trader {
        Player& player;
        Peer& client;

        PlayerTrading& trade() const { return *client.See(*player.trading); }
        PlayerShop& stall() const { return *client.See(*player.shop); }
        Player& own() const { return *client.See(player); }
        const ItemSlot& slot(int index) const { return player.inventory->slots[index]; }
    };

    Trader Join(std::string name, Vec2 position, int64_t gold = 0) {
        Player& player = stage.server.Make<Player>("Trader", position);
        player.object().name = std::move(name);
        player.health->SetCurrent(player.health->max());
        player.SetGold(gold);
        // As a load from the store would: a bag of empty slots.
        AddBagSlots(player);
        Peer& client = stage.Join(player.object());
        stage.Settle();
        return {player, client};
    }

    Item ItemOf(std::string_view name, int32_t wear = 0) {
        Item item{*stage.server.content().Find<ScriptableItem>(name)};
        item.summonedHealth = wear;
        return item;
    }

    void Give(const Trader& trader, int index, const Item& item, int amount = 1) {
        trader.player.inventory->slots.Set(index, ItemSlot{item, amount});
    }

    // The whole handshake, each side from its own client, until both stand in "TRADING" facing each other.
    void StartTrade(const Trader& asker, const Trader& asked) {
        asker.own().CmdSetTarget(asked.player.object());
        stage.Settle();
        asker.trade().CmdSendRequest();
        stage.Settle();
        asked.trade().CmdAcceptRequest();
        stage.Settle();
        ASSERT_EQ(asker.player.state(), EntityState::trading);
        ASSERT_EQ(asked.player.state(), EntityState::trading);
    }

    // Both lock; `second` accepts first, then `first` makes the accept that exchanges.
    void LockAndAccept(const Trader& first, const Trader& second) {
        first.trade().CmdLockOffer();
        second.trade().CmdLockOffer();
        stage.Settle();
        second.trade().CmdAcceptOffer();
        stage.Settle();
        first.trade().CmdAcceptOffer();
        stage.Settle();
    }
};

}  // namespace qinglan
