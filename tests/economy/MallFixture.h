// A square where players walk in without a login, with a small catalogue, a VIP colour table and a few days of
// rewards; and a hall with a login, a lobby and a store for coupons, orders and the calendar kept between visits.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "economy/dailyrewards/DailyRewards.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/vip/VIP.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "items/UIItemRarity.h"
#include "net/NetTypes.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/TextLabel.h"
#include "social/SocialTypes.h"
#include "social/chat/ChatLog.h"
#include "social/chat/PlayerChat.h"
#include "support/Stage.h"

namespace qinglan::malltest {

// Starts without a separator because MallContent ends its own text with one. The tests count on
// these numbers: level 10 sets the advert limit and the kill distances, six slots decide when a
// bag is full, and 木盒 must stay without a price to be the item not for sale. In ListRewards
// position 0 is day 1, so the empty entries hold days 3 to 13 in place; removing one would shift
// the 14th and 15th, which the calendar tests claim.
inline const std::string mallTemplates = R"(
{ name: 红药, kind: ResourceItem, maxStack: 20, itemMallPrice: 10 }
---
{ name: 积分卡, kind: ResourceItem, category: 积分, maxStack: 50, itemMallPrice: 5 }
---
{ name: 大剑, kind: WeaponItem, category: 武器, maxStack: 1, itemMallPrice: 100 }
---
{ name: 木盒, kind: ResourceItem, maxStack: 10 }
---
{ name: 金砖, kind: ResourceItem, maxStack: 5 }
---
{ name: 小红药, kind: ResourceItem, maxStack: 20 }
---
name: Catalogue
kind: ScriptableItemMall
categories:
  - { category: 药品, items: [红药, 木盒] }
  - { category: 积分, items: [积分卡, 大剑] }
---
name: Shopper
NetworkIdentity:
NetworkName:
Level: { current: 10, max: 60 }
Health: { baseHealth: 100 }
Mana:
CircleCollider: { radius: 0.5 }
Combat: { onKilledEnemy: [PlayerItemMall.OnKilledEnemy] }
PlayerChat:
PlayerInventory: { size: 6 }
PlayerItemMall: { config: Catalogue }
PlayerDailyRewards:
PlayerOwnerSyncVar: { ownerOnly: true }
Player: { vipOverlay: Vip }
children:
  Vip: { TextLabel: }
---
name: Slime
NetworkIdentity:
Level: { max: 60 }
Health: { baseHealth: 10 }
CircleCollider: { radius: 0.5 }
Monster: { entitieName: 史莱姆 }
---
name: Rewards
VIP:
  types:
    - { vip: 1, color: "#60C060" }
    - { vip: 3, color: "#4080FF" }
    - { vip: 3, color: "#FF0000" }
DailyRewards:
  autoOpenRewardsPanel: true
  # Days 1 to 16: the 15th holds more than a bag of six free slots takes when three of them are full.
  ListRewards:
    - { items: [{ item: 红药, amount: 2 }] }
    - { items: [{ item: 金砖, amount: 0 }] }
    - {}
    - {}
    - {}
    - {}
    - {}
    - {}
    - {}
    - {}
    - {}
    - {}
    - {}
    - { items: [{ item: 红药, amount: 3 }, { item: 金砖, amount: 1 }, {}] }
    - { items: [{ item: 金砖, amount: 20 }] }
    - { items: [{ item: 红药, amount: 1 }] }
)";

// Registers the component types, then parses the two scenes together with the shared templates. A
// new kind of component in the text needs its type added here first.
inline std::shared_ptr<const Content> MallContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, CircleCollider, TextLabel>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    // Parsed on the first call and shared by later ones, so the stages of one test program use the
    // same constant content. In the hall, the 600 seconds between saves are longer than the tests
    // run, so a row found changed soon after a purchase was saved by the purchase itself. Connect,
    // load and save of the calendar hang on the database's events; without them a calendar would
    // not outlast a visit.
    static const std::shared_ptr<const Content> content = ContentOf(types, R"(
name: Square
NetworkManager: { visRange: 30 }
children:
  Tables: { base: Rewards }
---
name: Hall
NetworkManagerMMO: { playerClasses: [Shopper], characterLimit: 2, saveInterval: 600 }
NetworkAuthenticatorMMO:
LoginExtended:
Database:
  onConnected: [Database.Connect_DailyRewards]
  onCharacterLoad: [Database.CharacterLoad_DailyRewards]
  onCharacterSave: [Database.CharacterSave_DailyRewards]
children:
  Gate: { position: [0, 0], NetworkStartPosition: }
  Tables: { base: Rewards }
---
)" + mallTemplates);
    return content;
}

// What a test holds of one player: the server's object and the client that plays it.
struct Joined {
    // References, not owners: a Joined must not be used once its player has been destroyed or has
    // logged out. A test that lets the player in again takes the new Joined.
    Player& player;
    Peer& client;

    PlayerItemMall& mall() const { return *player.itemMall; }
    // Dereferences what the client sees, so the player must have reached that client; settle the
    // stage after a join before the first use.
    PlayerItemMall& own() const { return *client.See(*player.itemMall); }  // the client's copy, which sends commands
    PlayerDailyRewards& calendar() const { return *player.object().Get<PlayerDailyRewards>(); }
    // Goes from the server's calendar to the client's copy of it, so a value read here has been
    // replicated, while calendar() shows a change at once.
    PlayerDailyRewards& ownCalendar() const { return *client.See(calendar()); }
    PlayerInventory& bag() const { return *player.inventory; }
    // Reads the log of the client, so a line counts when it has arrived there and not when the
    // server sends it.
    std::vector<std::string> Said(ChatChannel channel) const { return ChatLog::Of(client).Messages(channel); }
};

// The amount of the template held in the bag, all slots together.
inline int Holding(const PlayerInventory& bag, std::string_view name) {
    // Works on the server's bag and on a client's copy alike. Twenty 金砖 at five to a stack fill
    // four slots and count as 20; a template that is not in the bag gives 0.
    int held = 0;
    for (const ItemSlot& slot : bag.slots) {
        // The amount is tested first, so the item of an empty slot is not asked for its name.
        if (slot.amount > 0 && slot.item.name() == name) held += slot.amount;
    }
    return held;
}

}  // namespace qinglan::malltest
