// The store's world-wide tables: coin orders and coupons from the shop outside the game, guilds, and the auction's
// listings.
#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "economy/auction/PlayerAuction.h"
#include "net/database/Database.h"
#include "net/database/ItemRows.h"
#include "platform/orm/Store.h"
#include "platform/scene/World.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"

namespace qinglan {

// Each unprocessed order is marked as it is collected, so a second call returns only orders that
// arrived since. The caller has to credit every amount it gets back, because these rows will not
// come up again. With nothing waiting the list is empty.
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

// Only a coupon that no character has claimed matches. An unknown key, a claimed coupon and an
// item that is gone from the content all end in a default Item, so the caller must check what it
// receives.
Item Database::ParseCoupon(const std::string& key, const std::string& characterName) {
    Store& store = connection();
    const std::optional<coupon> row =
        store.QueryFirst<coupon>("SELECT * FROM coupon WHERE key = ? AND character = ''", key);
    if (!row) return {};
    // The item is looked up before the coupon is claimed. A coupon whose item is missing therefore
    // stays unclaimed and works again once that item is back in the content.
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
    // One transaction covers both deletes, so the guild's own row and its membership rows go
    // together.
    Transaction transaction(store);
    store.Execute("DELETE FROM guild_info WHERE name = ?", name);
    store.Execute("DELETE FROM character_guild WHERE guild = ?", name);
    transaction.Commit();
}

// The guild is part of the condition, so a character whose row already names another guild keeps
// that membership.
void Database::RemoveGuildMember(const std::string& guild, const std::string& characterName) {
    connection().Execute("DELETE FROM character_guild WHERE character = ? AND guild = ?", characterName, guild);
}

// Gives a player the guild that their stored row names. A player without such a row is left
// unchanged.
void Database::LoadGuildOnDemand(PlayerGuild& playerGuild) {
    const std::optional<character_guild> row = connection().QueryFirst<character_guild>(
        "SELECT * FROM character_guild WHERE character = ?", playerGuild.object().name);
    if (!row) return;
    GuildSystem& registry = GuildSystem::Of(world());
    // The registry is asked first, and the tables are read only for a guild it does not hold yet.
    // Later members then find the same entry there.
    const Guild* guild = registry.Find(row->guild);
    if (!guild) {
        const Guild stored = LoadGuild(row->guild);
        // The pointer refers to the copy inside the registry, which outlives the local one.
        guild = &registry.guilds.insert_or_assign(stored.name, stored).first->second;
    }
    // A row the guild's own list no longer names (a leave the store missed) makes nobody a member.
    if (guild->GetMemberIndex(playerGuild.object().name) == -1) return;
    playerGuild.guild = *guild;
}

// Does not fail for an unknown name: without a guild_info row the notice keeps its default, and
// without member rows the list is empty. Callers that need to know whether the guild is stored can
// ask GuildExists.
Guild Database::LoadGuild(const std::string& name) {
    Store& store = connection();
    Guild guild;
    guild.name = name;
    if (const std::optional<guild_info> info =
            store.QueryFirst<guild_info>("SELECT * FROM guild_info WHERE name = ?", name)) {
        guild.notice = info->notice;
    }
    const auto& online = Player::onlinePlayers(world());
    // SaveGuild inserts the rows in the order of the member list, and reading by rowid keeps to
    // it.
    for (const character_guild& row :
         store.Query<character_guild>("SELECT * FROM character_guild WHERE guild = ? ORDER BY rowid", name)) {
        GuildMember& member = guild.members.emplace_back();
        member.name = row.character;
        // Ranks are stored as plain numbers, so renumbering GuildRank would change the meaning of
        // rows already saved.
        member.rank = static_cast<GuildRank>(row.rank);
        const auto found = online.find(row.character);
        member.online = found != online.end() && found->second;
        // An online player's current level wins over the stored one. For example, a member saved
        // at level 10 who is now playing at 12 is listed with 12; offline it would be 10, and
        // without a characters row 1.
        if (member.online && found->second->level) {
            member.level = found->second->level->current;
        } else {
            const std::optional<characters> character =
                store.QueryFirst<characters>("SELECT * FROM characters WHERE name = ?", row.character);
            member.level = character ? character->level : 1;
        }
    }
    return guild;
}

// Pass false when the caller has already opened a transaction; its commit then covers these writes
// too.
void Database::SaveGuild(const Guild& guild, bool useTransaction) {
    Store& store = connection();
    std::optional<Transaction> transaction;
    if (useTransaction) transaction.emplace(store);
    store.InsertOrReplace(guild_info{guild.name, guild.notice});
    // Deleting all member rows first is what drops those who left. If A, B and C are stored and
    // the guild now holds A and C, three rows go and two come back. Level and online state are not
    // saved, since LoadGuild works them out.
    store.Execute("DELETE FROM character_guild WHERE guild = ?", guild.name);
    for (const GuildMember& member : guild.members) {
        store.InsertOrReplace(character_guild{member.name, guild.name, static_cast<int32_t>(member.rank)});
    }
    if (transaction) transaction->Commit();
}

// The slot is only read; taking the item from its owner is up to the caller. The item is stored by
// name, which is how PageRowOf finds it in the content again.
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

// Finds sold listings as well as open ones, so the caller has to look at the buyer itself. The
// result is empty when the listing is gone.
std::optional<auction> Database::CheckItem(int64_t id) {
    return connection().QueryFirst<auction>("SELECT * FROM auction WHERE Id = ?", id);
}

// Check and claim are one statement. If two players buy listing 7, the first update changes a row
// and returns true; the second finds a buyer set and returns false. Only true means the purchase
// holds, and payment is not handled here.
bool Database::BuyItemAuction(const std::string& buyer, int64_t id) {
    return connection().Execute("UPDATE auction SET buyer = ? WHERE Id = ? AND buyer IS NULL", buyer, id) > 0;
}

// True only for the call that really deleted the row, so a repeated request can be told apart from
// the first.
bool Database::RemoveItemAuction(int64_t id) {
    return connection().Execute("DELETE FROM auction WHERE Id = ?", id) > 0;
}

namespace {

// A row whose item is gone from the content is still listed, with an empty slot: its seller can take it back.
syncAuctionStr PageRowOf(const Content& content, const ::qinglan::auction& row) {
    const StoredItem stored{.name = row.item,
                            .amount = row.amount,
                            .summonedHealth = row.summonedHealth,
                            .itemLevel = row.itemLevel,
                            .itemRarity = row.itemRarity,
                            .summonedExperience = row.summonedExperience,
                            .itemModifier = row.itemModifier,
                            .itemQuality = row.itemQuality};
    return {.id = static_cast<int32_t>(row.Id),
            .owner = row.owner,
            .price = row.price,
            .buyer = row.buyer.value_or(""),
            .itemslot = SlotOf(content, stored).value_or(ItemSlot{})};
}

void ShowPage(PlayerAuction& auction, const std::vector<::qinglan::auction>& rows, int32_t offset) {
    // A page past the end leaves the current one in place. With 20 listings and a limit of 10,
    // offset 20 finds nothing and the page from offset 10 stays. An empty first page does go
    // through and clears the list.
    if (rows.empty() && offset > 0) return;
    std::vector<syncAuctionStr> page;
    page.reserve(rows.size());
    for (const ::qinglan::auction& row : rows) page.push_back(PageRowOf(auction.content(), row));
    auction.auctionItems.Assign(std::move(page));
}

}  // namespace

// Lists what the player could buy: neither their own listings nor sold ones. The fixed order by Id
// keeps pages from overlapping while the listings stay the same. The row type is written with its
// full namespace because the parameter hides its short name.
void Database::LoadAuctionItem(PlayerAuction& auction, int32_t limit, int32_t offset) {
    ShowPage(auction,
             connection().Query<::qinglan::auction>(
                 "SELECT * FROM auction WHERE owner <> ? AND buyer IS NULL ORDER BY Id LIMIT ? OFFSET ?",
                 auction.object().name, limit, offset),
             offset);
}

// Sold listings are included here, so sellers see who bought their items.
void Database::LoadMyAuctionItem(PlayerAuction& auction, int32_t limit, int32_t offset) {
    ShowPage(
        auction,
        connection().Query<::qinglan::auction>("SELECT * FROM auction WHERE owner = ? ORDER BY Id LIMIT ? OFFSET ?",
                                               auction.object().name, limit, offset),
        offset);
}

// Counts the same rows that LoadMyAuctionItem pages through, so a sold listing counts until its
// row is removed.
int64_t Database::CountMyItemOnAuction(const PlayerAuction& auction) {
    return connection().Scalar<int64_t>("SELECT count(*) FROM auction WHERE owner = ?", auction.object().name);
}

}  // namespace qinglan
