/*
 * Opens the store and its tables, then answers account questions through hand-written SQL over the
 * row types. Everything goes through `connection()`, so a call before `Connect` or after `Close`
 * throws instead of working on nothing. `Connect` builds the core tables and then raises
 * `onConnected`, on which the feature tables are added. Login and registration work directly on
 * `accounts` rows, while VIP and advert values make a round trip: `LoadAccountValues` copies them
 * out for an online character and `SaveAccountValues` writes them back, recognising by a zero date
 * a copy that was never filled.
 */
#include "net/database/Database.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/base/Crypto.h"
#include "platform/orm/Store.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {
namespace {

// Accounts made by one address, beyond which it may register no more: it keeps one machine from filling the store.
constexpr int64_t accountsPerAddress = 3;

// Failed presence checks beyond which an account counts as run by a program.
constexpr int32_t presenceChecksBeforeBan = 10;

// True for empty text as well, since `all_of` holds over nothing. The lambda takes `unsigned char`
// because `isspace` is undefined for negative values, which the bytes of non-Latin text may be
// where `char` is signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Counts from zero: 1 January gives 0 and 1 February gives 31. Both ends are midnights of the same
// year, so the tick difference divides into whole days.
int DayOfYear(DateTime moment) {
    return static_cast<int>((moment.date().ticks - DateTime::Of(moment.year(), 1, 1).ticks) / DateTime::ticksPerDay);
}

}  // namespace

// The instance that `Awake` registered with the world; the reference is empty until then.
Ref<Database> Database::singleton(World& world) {
    return world.Singleton<Database>();
}

// Both are defined here, where `Store` is a complete type: the header only declares it, and the
// `unique_ptr` member needs the full type to destroy it.
Database::Database() = default;
Database::~Database() = default;

// Content binds listeners by these texts, so a changed text breaks the binding even though the
// method still exists.
void Database::Describe(Fields& f) {
    f.value("databaseFile", databaseFile);
    f.value("onConnected", onConnected);
    f.value("onCharacterLoad", onCharacterLoad);
    f.value("onCharacterSave", onCharacterSave);
    f.listener("Connect_Auction", &Database::Connect_Auction);
    f.listener("Connect_DailyRewards", &Database::Connect_DailyRewards);
    f.listener("Connect_GatheringSkills", &Database::Connect_GatheringSkills);
    f.listener("Connect_Storage", &Database::Connect_Storage);
    f.listener("CharacterLoad_DailyRewards", &Database::CharacterLoad_DailyRewards);
    f.listener("CharacterSave_DailyRewards", &Database::CharacterSave_DailyRewards);
    f.listener("CharacterLoad_GatheringSkills", &Database::CharacterLoad_GatheringSkills);
    f.listener("CharacterSave_GatheringSkills", &Database::CharacterSave_GatheringSkills);
    f.listener("CharacterLoad_Storage", &Database::CharacterLoad_Storage);
    f.listener("CharacterSave_Storage", &Database::CharacterSave_Storage);
}

// `one` refers to the world's own entry, so the assignment registers this component. The first
// database to wake keeps the place, and a later one leaves it alone.
void Database::Awake() {
    Ref<Database>& one = world().Singleton<Database>();
    if (!one) one = *this;
}

void Database::Connect() {
    const std::filesystem::path file = world().application().dataFolder / databaseFile;
    // The new connection opens before the old one closes, so that a file that cannot be opened leaves the store as
    // it was.
    auto opened = std::make_unique<Store>(file);
    _connection = std::move(opened);
    // The core tables come first, and the listeners run last because they create their own tables
    // through `connection()`, which must already be the new one.
    CreateSchema();
    onConnected.Invoke();
}

void Database::Close() {
    _connection.reset();
}

Store& Database::connection() const {
    if (!_connection) throw std::logic_error("the database is not connected");
    return *_connection;
}

// Runs on every connect, so it also meets files that already hold these tables. The composite
// indexes begin with `character`, because a load or save asks for one character's rows at a time.
void Database::CreateSchema() {
    Store& store = connection();
    store.CreateTable<accounts>();
    store.CreateTable<characters>();
    store.CreateIndex<characters>({"account"});

    store.CreateTable<character_inventory>();
    store.CreateIndex<character_inventory>({"character", "slot"});
    store.CreateTable<character_equipment>();
    store.CreateIndex<character_equipment>({"character", "slot"});
    store.CreateTable<character_gem>();
    store.CreateIndex<character_gem>({"character", "slot"});
    store.CreateTable<character_jewelry>();
    store.CreateIndex<character_jewelry>({"character", "slot"});

    store.CreateTable<character_itemcooldowns>();

    store.CreateTable<character_skills>();
    store.CreateIndex<character_skills>({"character", "name"});
    store.CreateTable<character_buffs>();
    store.CreateIndex<character_buffs>({"character", "name"});
    store.CreateTable<character_quests>();
    store.CreateIndex<character_quests>({"character", "name"});

    store.CreateTable<character_pet>();
    store.CreateTable<character_potence>();
    store.CreateIndex<character_potence>({"character", "slot"});

    store.CreateTable<character_orders>();
    store.CreateTable<coupon>();
    store.CreateTable<character_guild>();
    store.CreateIndex<character_guild>({"guild"});
    store.CreateTable<guild_info>();
}

// This and the three after it are listeners of `onConnected`: a feature's table is created only
// when its listener is bound or called, and the connection must be open by then.
void Database::Connect_Auction() {
    connection().CreateTable<auction>();
}

void Database::Connect_DailyRewards() {
    connection().CreateTable<character_dailyRewards>();
    connection().CreateIndex<character_dailyRewards>({"account", "day"});
}

void Database::Connect_GatheringSkills() {
    connection().CreateTable<character_gatheringSkills>();
}

void Database::Connect_Storage() {
    connection().CreateTable<character_storage>();
    connection().CreateIndex<character_storage>({"account", "slot"});
}

// Makes no check of its own: whether the name, the email and the address may be used is asked
// beforehand through the three checks below. One reading of the clock serves both dates, so a new
// account's `created` and `lastlogin` are equal.
void Database::Registration(const std::string& account, const std::string& passwordHash, const std::string& email,
                            int32_t verification, const std::string& ip) {
    const DateTime now = world().wallClock().UtcNow();
    connection().Insert(accounts{.name = account,
                                 .password = passwordHash,
                                 .created = now,
                                 .lastlogin = now,
                                 .email = email,
                                 .verification = verification,
                                 .createFromIP = ip});
}

bool Database::CheckAccountAvailable(const std::string& account) {
    return connection().Scalar<int64_t>("SELECT count(*) FROM accounts WHERE name = ?", account) > 0;
}

bool Database::CheckEmailAvailable(const std::string& email) {
    return connection().Scalar<int64_t>("SELECT count(*) FROM accounts WHERE email = ?", email) > 0;
}

// Its sense is opposite to the two checks above: true means go ahead. With two accounts from the
// address it is true, with three it is false.
bool Database::CheckIPAvailable(const std::string& ip) {
    return connection().Scalar<int64_t>("SELECT count(*) FROM accounts WHERE createFromIP = ?", ip) <
           accountsPerAddress;
}

std::optional<accounts> Database::LoadAccount(const std::string& account) {
    return connection().QueryFirst<accounts>("SELECT * FROM accounts WHERE name = ?", account);
}

// Nothing in the table makes emails unique, so several accounts may match; the lowest `rowid` is
// picked to make the answer the same each time.
std::optional<accounts> Database::LoadAccountByEmail(const std::string& email) {
    return connection().QueryFirst<accounts>("SELECT * FROM accounts WHERE email = ? ORDER BY rowid LIMIT 1", email);
}

void Database::UpdateVerification(const std::string& account, int32_t code) {
    connection().Execute("UPDATE accounts SET verification = ? WHERE name = ?", code, account);
}

bool Database::TryLogin(const std::string& account, const std::string& passwordHash) {
    // A blank hash must stop here, or the branches below would store it as the account's password.
    if (IsBlank(account) || IsBlank(passwordHash)) return false;
    Store& store = connection();
    std::optional<accounts> row = LoadAccount(account);
    if (!row) {
        // `lastlogin` stays at the zero date in this insert; the update at the end of the method
        // fills it.
        row = accounts{.name = account, .password = passwordHash, .created = world().wallClock().UtcNow()};
        store.Insert(*row);
    } else if (row->password.empty()) {
        store.Execute("UPDATE accounts SET password = ? WHERE name = ?", passwordHash, account);
        // The copy in memory has to follow the store, because the comparison below reads `row` and
        // not the table.
        row->password = passwordHash;
    }
    if (row->banned || !EqualInConstantTime(row->password, passwordHash)) return false;

    store.Execute("UPDATE accounts SET lastlogin = ? WHERE name = ?", world().wallClock().UtcNow(), account);
    return true;
}

Database::AccountValues Database::LoadAccountValues(const std::string& account) {
    // An account without a row reads as a default one: no VIP, no adverts, and a zero refresh
    // date.
    const accounts row = LoadAccount(account).value_or(accounts{});
    const DateTime now = world().wallClock().LocalNow();

    AccountValues values;
    // A VIP that has run out leaves `vip` at 0 and the end at the zero date, and the next save
    // writes those over the old values.
    if (row.vipEndTime > now) {
        values.vip = row.vip;
        values.vipEndTime = row.vipEndTime;
    }
    values.vipEndTime_ = values.vipEndTime.ShortDateText();
    values.adsNumber = row.adsNumber;

    // The advert count starts afresh each local day.
    const DateTime last = row.lastAccountRefresh;
    // The year test catches the turn of the year: from 31 December (364 in a common year) to 1
    // January (0) the day number falls, so the first test alone would miss it. Two loads on one
    // day compare equal and keep the count.
    if (DayOfYear(last) < DayOfYear(now) || last.year() < now.year()) {
        values.adsNumber = 0;
        values.lastAccountRefresh = now;
    } else {
        values.lastAccountRefresh = last;
    }
    return values;
}

void Database::SaveAccountValues(const std::string& account, const AccountValues& values, int32_t lieDetectorCount) {
    // The zero date can only mean values that were never loaded: `LoadAccountValues` replaces it
    // with the current time, since its year is before any running one. Without this return,
    // defaults would overwrite the account's VIP.
    if (values.lastAccountRefresh == DateTime{}) return;
    // Ten failed checks bind false and eleven bind true. The storage columns are not named here
    // because `CharacterSave_Storage` writes them, so neither save overwrites the other's.
    connection().Execute(
        // A save may ban for the failed presence checks but never lifts a ban: the operator's own would otherwise
        // be undone by the next save of a character still in the world.
        "UPDATE accounts SET vip = ?, vipEndTime = ?, adsNumber = ?, lastAccountRefresh = ?, banned = (banned OR ?) "
        "WHERE name = ?",
        values.vip, values.vipEndTime, values.adsNumber, values.lastAccountRefresh,
        lieDetectorCount > presenceChecksBeforeBan, account);
}

}  // namespace qinglan
