// The server's one store: the database file that keeps accounts, characters and the world-wide tables between runs.
// Every read and write goes through its operations, on the frame thread, and each statement commits by itself unless
// a transaction holds it. Feature tables join through `onConnected`, and per-character data through the load and
// save events, whose listeners content binds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/shared/CoreEvents.h"
#include "items/ItemSlot.h"
#include "net/database/Tables.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Player;
class PlayerAuction;
class PlayerGuild;
class Store;
struct Guild;

// What a player hears when the store could not keep what they asked for: the trouble is the server's and passes, so
// the same request may be made again.
inline constexpr auto storeFailedText = "服务器暂时无法保存，请稍后再试";

class Database : public Component {
public:
    static Ref<Database> singleton(World& world);

    std::string databaseFile = "Database.sqlite";
    Event<> onConnected;
    PlayerEvent onCharacterLoad;
    PlayerEvent onCharacterSave;

    Database();
    ~Database() override;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnApplicationQuit() override { Close(); }

    // Opens the file in the data folder, creating it and any missing table, then raises `onConnected`. A second call
    // replaces the open connection. A file that cannot be opened, or is no database, is left as it is and the call
    // throws, naming it.
    void Connect();
    void Close();
    bool isConnected() const { return _connection != nullptr; }

    // The open connection; throws when there is none.
    Store& connection() const;

    // The tables of the features that bind them to `onConnected`.
    void Connect_Auction();
    void Connect_DailyRewards();
    void Connect_GatheringSkills();
    void Connect_Storage();

    // Accounts. Names and addresses compare exactly. The stored password is the hash clients send: the plain
    // password never reaches the store.
    void Registration(const std::string& account, const std::string& passwordHash, const std::string& email,
                      int32_t verification, const std::string& ip);
    bool CheckAccountAvailable(const std::string& account);  // true when the name is taken
    bool CheckEmailAvailable(const std::string& email);  // true when the address is taken
    bool CheckIPAvailable(const std::string& ip);  // true while fewer than three accounts came from it
    std::optional<accounts> LoadAccount(const std::string& account);
    std::optional<accounts> LoadAccountByEmail(const std::string& email);
    void UpdateVerification(const std::string& account, int32_t code);

    // Whether the hash opens the account. An account that has no row yet is made by its first login, and one whose
    // password is empty takes the first hash it is given. A banned account, or a wrong hash, is refused.
    bool TryLogin(const std::string& account, const std::string& passwordHash);

    // The account's VIP and advert values as a character of it holds them while it is online.
    struct AccountValues {
        int32_t vip = 0;
        DateTime vipEndTime;
        std::string vipEndTime_;
        int32_t adsNumber = 0;
        DateTime lastAccountRefresh;  // the zero date until the values were loaded
    };
    AccountValues LoadAccountValues(const std::string& account);
    // Does nothing for values that were never loaded. A character with more than ten failed presence checks bans
    // its account; one with ten or fewer lifts the ban.
    void SaveAccountValues(const std::string& account, const AccountValues& values, int32_t lieDetectorCount);
    // The same, on the player: a character's load gives it its account's values, and its save writes them back.
    void CharacterLoad_VIP(Player& player);
    void CharacterSave_VIP(Player& player);

    // Characters. Names compare without regard to the case of Latin letters. The account's characters that are not
    // deleted come in the order of their last save, which is the order of the lobby's list.
    std::vector<std::string> CharactersForAccount(const std::string& account);
    bool CharacterExists(const std::string& characterName);  // deleted ones count: their names stay taken
    void CharacterDelete(const std::string& characterName);  // marks it; the purge removes its rows

    // A new player made from its class and filled from the store, or none when the character is missing, deleted,
    // or of a class that no longer exists. A real load (not a preview) marks the character online.
    Player* CharacterLoad(const std::string& characterName, std::span<const Prefab<Player>> playerClasses,
                          bool isPreview);

    // Writes all of the player, all or nothing: within an open transaction it becomes a part of that one, so a
    // change made beside the save is stored with it or not at all. A failure rolls back what this save wrote and
    // reaches the caller.
    void CharacterSave(Player& player, bool online, bool useTransaction = true);
    // One transaction for all of them. `betweenCharacters`, when given, is called after each character's rows are
    // written: the save holds the frame, and its caller may keep the network read meanwhile.
    void CharacterSaveMany(std::span<Player* const> players, bool online,
                           const std::function<void()>& betweenCharacters = {});
    // The two changed goods and the save that held both failed. Until a save stores them together, any save of one
    // stores the other with it (still online): stored one side at a time, the goods would be kept on both sides, or
    // on neither, by a server that died before the next save.
    void HoldTogether(Player& one, Player& other);

    // Takes the rows of characters marked deleted out of every per-character table; with `deleteCharacter` their
    // rows of `characters` go too, which frees their names.
    void DeleteDeleteCharacter(bool deleteCharacter);

    // The account's calendar of daily rewards for the running local month; bound in content to the load and save
    // events.
    void CharacterLoad_DailyRewards(Player* player);
    void CharacterSave_DailyRewards(Player* player);

    // Gathering and crafting levels; bound in content to the load and save events.
    void CharacterLoad_GatheringSkills(Player* player);
    void CharacterSave_GatheringSkills(Player* player);

    // Account storage, shared by the account's characters; bound in content to the load and save events.
    void CharacterLoad_Storage(Player* player);
    // Does nothing for an account without storage slots, which can store no gold either.
    void CharacterSave_Storage(Player* player);

    // The world-wide rows that features query directly. The shop outside the game writes orders and coupons; the game
    // only marks them, so a caller that credits what it marked saves the character in the same transaction.
    // Each unprocessed order's coins, in order, each marked processed as it is read.
    std::vector<int64_t> GrabCharacterOrders(const std::string& characterName);
    // The coupon's item, marking it redeemed by the character; the empty item when there is no unredeemed coupon of
    // that key, or its item no longer exists (which leaves it unredeemed).
    Item ParseCoupon(const std::string& key, const std::string& characterName);
    bool GuildExists(const std::string& name);
    void RemoveGuild(const std::string& name);  // with its members' rows
    void RemoveGuildMember(const std::string& guild, const std::string& characterName);
    // The player's guild: the registry's value when the guild is loaded already, else the stored one, which enters
    // the registry. A character without a guild row stays in none.
    void LoadGuildOnDemand(PlayerGuild& playerGuild);
    // The stored guild, its members as the world sees them now: online with their current level, or at their stored
    // level (1 for a character that is gone).
    Guild LoadGuild(const std::string& name);
    // The guild as this copy has it: its notice, and its members' rows in place of the earlier ones.
    void SaveGuild(const Guild& guild, bool useTransaction);
    // Listings: a sold one keeps its row, with its buyer, until its seller collects.
    void AddItemOnAuction(const std::string& owner, int64_t price, const ItemSlot& slot);
    std::optional<auction> CheckItem(int64_t id);
    bool BuyItemAuction(const std::string& buyer, int64_t id);  // false when it is gone or sold already
    bool RemoveItemAuction(int64_t id);  // false when it is gone
    // A page of `limit` rows from row `offset`, in listing order, into the player's list: the unsold rows of other
    // sellers, or all of the player's own. An empty first page empties the list; a later one leaves it as it was,
    // so that paging past the end keeps the last page in view.
    void LoadAuctionItem(PlayerAuction& auction, int32_t limit, int32_t offset);
    void LoadMyAuctionItem(PlayerAuction& auction, int32_t limit, int32_t offset);
    int64_t CountMyItemOnAuction(const PlayerAuction& auction);  // sold rows not yet collected included

private:
    void CreateSchema();
    void WriteCharacter(Player& player, bool online);
    // Those held together with any of the players, and with those, that are not among the players themselves.
    std::vector<Player*> HeldWith(std::span<Player* const> players) const;
    void ReleaseStored(std::span<Player* const> players, std::span<Player* const> partners);
    void FillFromStore(const characters& row, Player& player, bool isPreview);

    std::unique_ptr<Store> _connection;
    std::vector<std::pair<Ref<Player>, Ref<Player>>> _heldTogether;
};

}  // namespace qinglan
