// A square with a guild manager for the guild rules, where players walk in without a login, and a hall with a
// login, a lobby and a store for what must outlive a restart. Both hold the same player: a name, a level, chat and
// a guild.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/EconomyTypes.h"
#include "items/ItemTypes.h"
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
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"
#include "support/Stage.h"

namespace qinglan::guildtest {

inline std::shared_ptr<const Content> GuildContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NetworkStartPosition, CircleCollider, TextLabel>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddNetTypes(types);
    static const std::shared_ptr<const Content> content = ContentOf(types, R"(
name: Square
NetworkManager: { visRange: 30 }
---
name: Hall
NetworkManagerMMO: { playerClasses: [Member], characterLimit: 1, saveInterval: 60 }
NetworkAuthenticatorMMO:
LoginExtended:
Database:
children:
  Gate: { position: [0, 0], NetworkStartPosition: }
---
name: Member
NetworkIdentity:
NetworkName:
Level: { max: 60 }
Health: { baseHealth: 100 }
Mana:
CircleCollider: { radius: 0.5 }
PlayerChat:
Player: { nameOverlay: Name, interactionRange: 1.5, guildNameOverlay: true }
PlayerGuild: { overlay: Guild }
children:
  Name: { position: [0, 1.3], TextLabel: }
  Guild: { position: [0, 1.6], TextLabel: }
---
name: Manager
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
NpcGuildManagement:
Npc: { entitieName: 公会管理员, guildManagement: ".:NpcGuildManagement" }
---
name: Clerk
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
Npc: { entitieName: 村民 }
)");
    return content;
}

// What a test holds of one player: the server's object and the client that plays it.
struct Joined {
    Player& player;
    Peer& client;

    PlayerGuild& guild() const { return *player.guild; }
    PlayerGuild& own() const { return *client.See(*player.guild); }  // the client's copy, which sends the commands
    const Guild& seen() const { return own().guild; }
    PlayerChat& chat() const { return *client.See(*player.chat); }
    std::vector<std::string> Said(ChatChannel channel) const { return ChatLog::Of(client).Messages(channel); }
    const std::string& name() const { return player.object().name; }
};

// The names of a guild value's members with their titles, in list order.
inline std::vector<std::string> Roster(const Guild& guild) {
    std::vector<std::string> roster;
    for (const GuildMember& member : guild.members) {
        roster.push_back(member.name + ":" + std::string{RankTitle(member.rank)});
    }
    return roster;
}

inline Guild GuildOf(std::string name, std::initializer_list<std::pair<std::string, GuildRank>> members) {
    Guild guild;
    guild.name = std::move(name);
    for (const auto& [member, rank] : members) guild.members.emplace_back(member, 1, false, rank, "");
    return guild;
}

}  // namespace qinglan::guildtest
