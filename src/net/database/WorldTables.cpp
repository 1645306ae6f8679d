// The store's world-wide tables: coin orders and coupons from the shop outside the game, guilds, and the auction's
// listings.
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "platform/scene/World.h"

namespace qinglan {

std::vector<int64_t> Database::GrabCharacterOrders(const std::string& characterName) {
    Store& store = connection();
    std::vector<int64_t> coins;
    for (const character_orders& order : store.Query<character_orders>(
             "SELECT * FROM character_orders WHERE character = ? AND processed = 0 ORDER BY rowid", characterName)) {
        store.Execute("UPDATE character_orders SET processed = 1 WHERE orderid = ?", order.orderid);
        coins.push_back(order.coins);
    }
    return coins;
}

Item Database::ParseCoupon(const std::string& key, const std::string& characterName) {
    Store& store = connection();
    const std::optional<coupon> row =
        store.QueryFirst<coupon>("SELECT * FROM coupon WHERE key = ? AND character = ''", key);
    if (!row) return {};
    const ScriptableItem* data = content().Find<ScriptableItem>(StableHash(row->item));
    if (!data) {
        log().Warning(
            "Coupon item {} doesn't exist anymore. If it wasn't removed intentionally then make sure it's in the "
            "Resources folder.",
            row->item);
        return {};
    }
    store.Execute("UPDATE coupon SET character = ? WHERE key = ?", characterName, key);
    return Item(*data);
}

bool Database::GuildExists(const std::string& name) {
    return connection().Scalar<int64_t>("SELECT count(*) FROM guild_info WHERE name = ?", name) > 0;
}

void Database::RemoveGuild(const std::string& name) {
    Store& store = connection();
    Transaction transaction(store);
    store.Execute("DELETE FROM guild_info WHERE name = ?", name);
    store.Execute("DELETE FROM character_guild WHERE guild = ?", name);
    transaction.Commit();
}

void Database::AddItemOnAuction(const std::string& owner, int64_t price, const ItemSlot& slot) {
    const Item& item = slot.item;
    connection().Insert(auction{.owner = owner,
                                .price = price,
                                .item = item.name(),
                                .amount = slot.amount,
                                .summonedHealth = item.summonedHealth,
                                .itemLevel = item.itemLevel,
                                .itemRarity = item.itemRarity,
                                .summonedExperience = item.summonedExperience,
                                .itemModifier = item.itemModifier,
                                .itemQuality = item.itemQuality});
}

std::optional<auction> Database::CheckItem(int64_t id) {
    return connection().QueryFirst<auction>("SELECT * FROM auction WHERE Id = ?", id);
}

bool Database::BuyItemAuction(const std::string& buyer, int64_t id) {
    return connection().Execute("UPDATE auction SET buyer = ? WHERE Id = ? AND buyer IS NULL", buyer, id) > 0;
}

bool Database::RemoveItemAuction(int64_t id) {
    return connection().Execute("DELETE FROM auction WHERE Id = ?", id) > 0;
}

}  // namespace qinglan
