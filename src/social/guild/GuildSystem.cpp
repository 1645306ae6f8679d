/*
 * Changes guilds by replacing whole values: an operation looks the guild up in the registry, asks
 * that value whether the change is allowed, alters a copy and hands it to BroadcastChanges, which
 * gives it to the online members and then to the registry. Leaving, kicking and terminating pass
 * through Stored before anything in memory changes, so a failed write leaves the guild as it was.
 * Names come in by reference and may belong to a player's synchronised copy, so the order of
 * store, registry and broadcast steps matters.
 */
#include "social/guild/GuildSystem.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "net/database/Database.h"
#include "platform/base/Pattern.h"
#include "platform/base/Text.h"
#include "platform/scene/World.h"
#include "social/chat/PlayerChat.h"
#include "social/guild/PlayerGuild.h"

namespace qinglan {
namespace {

std::string Today(const World& world) {
    return world.wallClock().LocalNow().ShortDateText();
}

// The store, when this world keeps one: a world without it keeps its guilds in memory only.
Database* StoreOf(World& world) {
    const Ref<Database> database = Database::singleton(world);
    // A database that exists but is not connected counts as no store. The pointer is borrowed from
    // the singleton, so use it at once and do not keep it.
    return database && database->isConnected() ? database.get() : nullptr;
}

}  // namespace

// True means the caller may go on, either because the write ran through or because there is no
// store to write to. Only std::runtime_error and types derived from it count as a store failure;
// anything else passes on to the caller.
bool GuildSystem::Stored(const std::string& guildName, const std::string& requester,
                         const std::function<void(Database&)>& write) {
    Database* store = StoreOf(_world);
    if (!store) return true;
    try {
        write(*store);
        return true;
    } catch (const std::runtime_error& error) {
        // The store's trouble is none of the requester's doing: thrown on, it would close their connection.
        _world.log().Error("guild {} for {} not stored: {}", guildName, requester, error.what());
        const auto& online = Player::onlinePlayers(_world);
        const auto found = online.find(requester);
        if (found != online.end() && found->second && found->second->chat) {
            found->second->chat->TargetMsgInfo(storeFailedText);
        }
        return false;
    }
}

GuildSystem& GuildSystem::Of(World& world) {
    return world.Service<GuildSystem>();
}

bool GuildSystem::IsValidGuildName(std::string_view name) {
    static const Pattern latin("^[_a-zA-Z0-9]{1,12}$");
    // A single ideograph rules out the first pattern and its twelve characters: 青岚2024 has six
    // characters and passes here, 青岚20245 has seven and fails both.
    static const Pattern withChinese(R"(^[\u4e00-\u9fa5_a-zA-Z0-9]{1,6}$)");
    return latin.Matches(name) || withChinese.Matches(name);
}

// The pointer leads into the map's own entry and holds until that guild is erased. Copy the value
// before changing it, as the operations below do.
const Guild* GuildSystem::Find(std::string_view guildName) const {
    const auto found = guilds.find(guildName);
    return found != guilds.end() ? &found->second : nullptr;
}

bool GuildSystem::CreateGuild(const std::string& creator, int32_t creatorLevel, const std::string& guildName) {
    if (!IsValidGuildName(guildName) || guilds.contains(guildName)) return false;
    // A guild whose members are all away is in the store only.
    if (Database* store = StoreOf(_world); store && store->GuildExists(guildName)) return false;

    BroadcastChanges(Guild(guildName, creator, creatorLevel, Today(_world)));
    _world.log().Info("{} created guild: {}", creator, guildName);
    return true;
}

bool GuildSystem::AddToGuild(const std::string& guildName, const std::string& requester, const std::string& member,
                             int32_t memberLevel) {
    const Guild* guild = Find(guildName);
    if (!guild || !guild->CanInvite(requester, member)) return false;

    Guild changed = *guild;
    const bool online = Player::onlinePlayers(_world).contains(member);
    // New members go to the end, which keeps the joining order, and since the broadcast walks this
    // changed list it reaches the newcomer too.
    changed.members.emplace_back(member, memberLevel, online, GuildRank::成员, Today(_world));
    BroadcastChanges(changed);
    _world.log().Info("{} added {} to guild: {}", requester, member, guildName);
    return true;
}

void GuildSystem::LeaveGuild(const std::string& guildName, const std::string& member) {
    RemoveMember(guildName, member, member);
}

void GuildSystem::KickFromGuild(const std::string& guildName, const std::string& requester, const std::string& member) {
    const Guild* guild = Find(guildName);
    if (!guild || !guild->CanKick(requester, member)) return;
    // RemoveMember takes the member before the requester, the reverse of this method. It also asks
    // CanLeave of the member, so a kick needs both answers to be yes.
    if (RemoveMember(guildName, member, requester)) {
        _world.log().Info("{} kicked {} from guild: {}", requester, member, guildName);
    }
}

bool GuildSystem::RemoveMember(const std::string& guildName, const std::string& member, const std::string& requester) {
    const Guild* guild = Find(guildName);
    if (!guild || !guild->CanLeave(member)) return false;

    Guild changed = *guild;
    std::erase_if(changed.members, [&](const GuildMember& m) { return m.name == member; });
    // At once, not at the next save of some member: whoever leaves while the others are away would otherwise come
    // back a member in the store, though no longer in the guild. Not stored, the member stays.
    if (!Stored(guildName, requester, [&](Database& store) { store.RemoveGuildMember(guildName, member); })) {
        return false;
    }
    // After the store: the guild's name may be the leaver's own copy of it, which this empties.
    BroadcastTo(member, Guild::Empty());
    BroadcastChanges(changed);
    return true;
}

void GuildSystem::PromoteMember(const std::string& guildName, const std::string& requester, const std::string& member) {
    const Guild* guild = Find(guildName);
    if (!guild || !guild->CanPromote(requester, member)) return;

    Guild changed = *guild;
    // GetMemberIndex gives -1 for an absent name and the result is used as it comes, so this
    // relies on CanPromote refusing such names. The rank then moves one step up the enum: 精英 (1)
    // becomes 副会长 (2).
    GuildMember& raised = changed.members[changed.GetMemberIndex(member)];
    raised.rank = static_cast<GuildRank>(static_cast<int>(raised.rank) + 1);
    BroadcastChanges(changed);
    _world.log().Info("{} promoted {} in guild: {}", requester, member, guildName);
}

void GuildSystem::DemoteMember(const std::string& guildName, const std::string& requester, const std::string& member) {
    const Guild* guild = Find(guildName);
    if (!guild || !guild->CanDemote(requester, member)) return;

    Guild changed = *guild;
    GuildMember& lowered = changed.members[changed.GetMemberIndex(member)];
    // One step down: 副会长 (2) becomes 精英 (1). CanDemote has to keep a 成员 (0) from getting here,
    // since 0 - 1 would turn into 255 in the uint8_t enum.
    lowered.rank = static_cast<GuildRank>(static_cast<int>(lowered.rank) - 1);
    BroadcastChanges(changed);
    _world.log().Info("{} demoted {} in guild: {}", requester, member, guildName);
}

bool GuildSystem::SetGuildNotice(const std::string& guildName, const std::string& requester,
                                 const std::string& notice) {
    const Guild* guild = Find(guildName);
    // A notice of exactly 30 UTF-16 units still passes. A character outside the basic plane counts
    // as two.
    if (!guild || !guild->CanNotify(requester) || Utf16Length(notice) > Guild::NoticeMaxLength) return false;

    Guild changed = *guild;
    changed.notice = notice;
    BroadcastChanges(changed);
    _world.log().Info("{} changed guild notice to: {}", requester, notice);
    return true;
}

void GuildSystem::SetGuildOnline(const std::string& guildName, const std::string& member, bool online,
                                 const Player& player) {
    const Guild* guild = Find(guildName);
    if (!guild) return;
    const int index = guild->GetMemberIndex(member);
    if (index < 0) return;

    Guild changed = *guild;
    GuildMember& seen = changed.members[index];
    seen.online = online;
    seen.level = player.level ? static_cast<int32_t>(player.level->current) : seen.level;
    // Stamped on going offline as well as on arriving, so the date is the last day the member was
    // seen.
    seen.lastLogin = Today(_world);
    BroadcastChanges(changed);
}

void GuildSystem::TerminateGuild(const std::string& guildName, const std::string& requester) {
    const Guild* guild = Find(guildName);
    if (!guild || !guild->CanTerminate(requester)) return;

    if (!Stored(guildName, requester, [&](Database& store) { store.RemoveGuild(guildName); })) return;
    // Before the broadcast: the name may be the master's own copy of it, which the broadcast empties.
    guilds.erase(guildName);
    // The erase has destroyed the value that guild pointed to, so nothing from here on may use it.
    BroadcastTo(requester, Guild::Empty());
}

void GuildSystem::BroadcastTo(const std::string& member, const Guild& guild) {
    const auto& online = Player::onlinePlayers(_world);
    const auto found = online.find(member);
    if (found == online.end() || !found->second || !found->second->guild) return;
    found->second->guild->guild = guild;
}

// No right is asked and the store is left alone. The changed values are collected first, so that
// the registry is not rewritten while it is being walked.
void GuildSystem::Forget(std::string_view member) {
    std::vector<Guild> changed;
    for (const auto& [name, guild] : guilds) {
        if (guild.GetMemberIndex(member) == -1) continue;
        Guild without = guild;
        std::erase_if(without.members, [&](const GuildMember& m) { return m.name == member; });
        changed.push_back(std::move(without));
    }
    for (const Guild& guild : changed) BroadcastChanges(guild);
}

void GuildSystem::BroadcastChanges(const Guild& guild) {
    // Copied first: the value may be the registry's own entry, which the last step replaces.
    const Guild value = guild;
    for (const GuildMember& member : value.members) BroadcastTo(member.name, value);
    // Adds a new guild or overwrites an existing one in place, so a pointer from Find then shows
    // the new value.
    guilds.insert_or_assign(value.name, value);
}

}  // namespace qinglan
