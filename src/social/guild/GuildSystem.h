// The server's registry of the guilds it has loaded, and the rules of changing one. Each operation checks the
// requester's rights on the registry's own value, builds the changed value and broadcasts it: every online member's
// synchronised copy takes it, then the registry. Offline members see the current value when they next load.
// The store keeps each guild as its online members last saved it, except that whoever leaves or is kicked, and a
// guild that ends, leave it at once: nobody logs in again to a guild they are no longer in. When the store cannot take
// such a change, the guild stays as it was and whoever asked is told.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "social/guild/Guild.h"

namespace qinglan {

class Database;
class Player;
class World;

class GuildSystem {
public:
    static constexpr double NoticeWaitSeconds = 10;
    static constexpr int64_t CreationPrice = 1'000'000;
    static constexpr int NameMaxLength = 12;

    static GuildSystem& Of(World& world);

    explicit GuildSystem(World& world) : _world(world) {}

    std::map<std::string, Guild, std::less<>> guilds;

    // 1 to 12 ASCII letters, digits or "_", or 1 to 6 of those and CJK ideographs.
    static bool IsValidGuildName(std::string_view name);

    // The registry's value of the guild; none when it is not loaded.
    const Guild* Find(std::string_view guildName) const;

    bool CreateGuild(const std::string& creator, int32_t creatorLevel, const std::string& guildName);
    bool AddToGuild(const std::string& guildName, const std::string& requester, const std::string& member,
                    int32_t memberLevel);
    void LeaveGuild(const std::string& guildName, const std::string& member);
    void KickFromGuild(const std::string& guildName, const std::string& requester, const std::string& member);
    void PromoteMember(const std::string& guildName, const std::string& requester, const std::string& member);
    void DemoteMember(const std::string& guildName, const std::string& requester, const std::string& member);
    bool SetGuildNotice(const std::string& guildName, const std::string& requester, const std::string& notice);
    void SetGuildOnline(const std::string& guildName, const std::string& member, bool online, const Player& player);
    void TerminateGuild(const std::string& guildName, const std::string& requester);
    // A character purged from the store is no longer a member of any guild in memory.
    void Forget(std::string_view member);

    void BroadcastTo(const std::string& member, const Guild& guild);
    void BroadcastChanges(const Guild& guild);

private:
    // Takes the member out, from the store first. False when the member stays, the store having failed.
    bool RemoveMember(const std::string& guildName, const std::string& member, const std::string& requester);
    // Runs the write when this world keeps a store. A store that fails is logged and the requester told; false then,
    // and the guild is to stay as it was.
    bool Stored(const std::string& guildName, const std::string& requester,
                const std::function<void(Database&)>& write);

    World& _world;
};

}  // namespace qinglan
