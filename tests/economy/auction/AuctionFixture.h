// A hall with a login, a lobby and a store, where traders list, buy, withdraw and collect in the auction house, and
// the server may stop and start again on the same data, or die without saving.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "economy/auction/PlayerAuction.h"
#include "economy/trading/PlayerTrading.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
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
#include "support/Logins.h"
#include "support/Stage.h"

namespace qinglan::auctiontest {

// `hall` adds children to the hall, such as a window to look at the pages through.
inline std::shared_ptr<const Content> AuctionContentWith(TypeRegistry types, const std::string& hall,
                                                         const std::string& more) {
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, CircleCollider, TextLabel>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    return ContentOf(types, R"(
name: Hall
NetworkManagerMMO: { playerClasses: [Trader], characterLimit: 1, saveInterval: 600 }
NetworkAuthenticatorMMO:
LoginExtended:
Database: { onConnected: [Database.Connect_Auction] }
children:
  Gate: { position: [0, 0], NetworkStartPosition: }
)" + hall + R"(
---
name: Trader
NetworkIdentity:
NetworkName:
Level: { max: 60 }
Health: { baseHealth: 100 }
Mana:
CircleCollider: { radius: 0.5 }
PlayerChat:
PlayerTrading:
PlayerInventory: { size: 6 }
PlayerAuction: { maxPerPage: 3 }
Player: { interactionRange: 1.5 }
---
{ name: Herb, kind: ResourceItem, itemName: 草药, maxStack: 20 }
---
{ name: Keepsake, kind: ResourceItem, itemName: 信物, tradable: false }
---
{ name: Sword, kind: WeaponItem, itemName: 长剑, category: 武器 }
---
{ name: Arrow, kind: AmmoItem, itemName: 箭, category: 弹药, maxStack: 200 }
---
{ name: Ring, kind: JewelryItem, minLevel: 90, itemName: 玉戒, category: 戒指, rate: 1 }
---
{ name: Crown, kind: RarityEquipmentItem, itemName: 王冠, category: 头部 }
)" + more);
}

inline std::shared_ptr<const Content> AuctionContent() {
    static const std::shared_ptr<const Content> content = AuctionContentWith({}, "", "");
    return content;
}

// What a test holds of one trader: the server's object and the client that plays it.
struct Trader {
    Player& player;
    Peer& client;

    PlayerAuction& auction() const { return *player.auction; }
    PlayerAuction& own() const { return *client.See(*player.auction); }  // the client's copy, which sends
    PlayerInventory& bag() const { return *player.inventory; }
    const std::vector<syncAuctionStr>& page() const { return own().auctionItems.entries(); }
    std::vector<std::string> Info() const { return ChatLog::Of(client).Messages(ChatChannel::Info); }
    const std::string& name() const { return player.object().name; }
};

// Each row of a page as "seller:price:item x amount", with "/buyer" once sold; an empty slot as "-".
inline std::vector<std::string> Rows(const std::vector<syncAuctionStr>& page) {
    std::vector<std::string> rows;
    for (const syncAuctionStr& row : page) {
        std::string goods =
            row.itemslot.isEmpty() ? "-" : row.itemslot.item.name() + " x" + std::to_string(row.itemslot.amount);
        rows.push_back(row.owner + ":" + std::to_string(row.price) + ":" + goods + (row.sold() ? "/" + row.buyer : ""));
    }
    return rows;
}

class AuctionHall : public testing::Test {
protected:
    explicit AuctionHall(std::shared_ptr<const Content> content = AuctionContent())
        : _content(std::move(content)), stage(std::make_unique<Stage>(_content, "Hall")) {}

    std::shared_ptr<const Content> _content;
    std::unique_ptr<Stage> stage;

    Peer& server() { return stage->server; }
    NetworkManagerMMO& manager() { return static_cast<NetworkManagerMMO&>(server().manager()); }
    Database& database() { return *Database::singleton(server()); }
    Store& store() { return database().connection(); }

    // The account's one character, made on its first visit, enters the world.
    Trader Enter(const std::string& name) {
        const LoggedIn in = LogIn(*stage, name, name);
        return {in.player, in.client};
    }

    // The client closes the game, and its player is saved and leaves.
    void Leave(const Trader& trader) { LogOut(*stage, {trader.player, trader.client}); }

    // Another process starts on the data of this one. A stop saves whoever is in the world; a crash saves nothing.
    void Restart(bool crash = false) {
        // A dead server's file holds what it had committed; whatever the old process writes after the copy is lost.
        if (!crash) {
            manager().StopServer();
            database().Close();
        }
        auto next = std::make_unique<Stage>(_content, "Hall", Stage::Start::Nothing);
        for (const auto& file : std::filesystem::directory_iterator(stage->dataFolder.path())) {
            std::filesystem::copy(file.path(), next->dataFolder.path() / file.path().filename());
        }
        stage = std::move(next);
        manager().StartServer();
        stage->Settle();
    }

    Item Made(std::string_view name, int32_t wear = 0) {
        Item item(*server().content().Find<ScriptableItem>(name));
        item.summonedHealth = wear;
        return item;
    }

    // Puts the goods into the bag slot, on the server.
    void Give(const Trader& trader, int slot, const Item& item, int32_t amount) {
        trader.bag().slots.Set(slot, ItemSlot(item, amount));
    }

    // The trader offers the slot for sale and lists it at the price, from the client.
    void List(const Trader& trader, int slot, int64_t price) {
        trader.client.See(trader.bag())->CmdOfferItem(slot);
        stage->Settle();
        trader.own().CmdAddAuctionItem(slot, price);
        stage->Settle();
    }

    std::vector<std::string> StoredRows() {
        std::vector<std::string> rows;
        for (const auction& row : store().Query<auction>("SELECT * FROM auction ORDER BY Id")) {
            rows.push_back(row.owner + ":" + std::to_string(row.price) + ":" + row.item + " x" +
                           std::to_string(row.amount) + (row.buyer ? "/" + *row.buyer : ""));
        }
        return rows;
    }
};

}  // namespace qinglan::auctiontest
