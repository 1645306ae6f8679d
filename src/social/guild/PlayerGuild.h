// A player's guild: its synchronised copy of the guild value, a pending invitation, and the commands that turn into
// the registry's operations. It marks the player online in its guild while it is in the world, and draws the guild's
// name above the player's head.
#pragma once

#include <string>

#include "core/entity/NpcOffer.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"
#include "social/guild/Guild.h"

namespace qinglan {

class Player;
class PlayerChat;
class TextLabel;

class PlayerGuild : public Replicated {
public:
    Ref<Player> player;
    Ref<PlayerChat> chat;
    Ref<TextLabel> overlay;
    std::string overlayPrefix = "[";
    std::string overlaySuffix = "]";
    Synced<std::string> inviteFrom{this};
    Synced<Guild> guild{this};
    float inviteWaitSeconds = 3;

    Command<> CmdInviteTarget{this, "CmdInviteTarget", &PlayerGuild::InviteTarget};
    Command<> CmdInviteAccept{this, "CmdInviteAccept", &PlayerGuild::InviteAccept};
    Command<> CmdInviteDecline{this, "CmdInviteDecline", &PlayerGuild::InviteDecline};
    Command<std::string> CmdKick{this, "CmdKick", &PlayerGuild::Kick};
    Command<std::string> CmdPromote{this, "CmdPromote", &PlayerGuild::Promote};
    Command<std::string> CmdDemote{this, "CmdDemote", &PlayerGuild::Demote};
    Command<std::string> CmdSetNotice{this, "CmdSetNotice", &PlayerGuild::SetNotice};
    Command<> CmdTerminate{this, "CmdTerminate", &PlayerGuild::Terminate};
    Command<std::string> CmdCreate{this, "CmdCreate", &PlayerGuild::Create};
    Command<> CmdLeave{this, "CmdLeave", &PlayerGuild::Leave};

    void Describe(Fields& f) override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    bool InGuild() const;
    // Server: the arrival line to everybody when coming online, then the member's state in its guild.
    void SetOnline(bool online);
    // The player targets a guild manager within reach.
    bool IsGuildManagerNear() const;

private:
    const std::string& ownName() const;

    void InviteTarget();
    void InviteAccept();
    void InviteDecline();
    void Kick(const std::string& memberName);
    void Promote(const std::string& memberName);
    void Demote(const std::string& memberName);
    void SetNotice(const std::string& notice);
    void Terminate();
    void Create(const std::string& guildName);
    void Leave();
};

// The character where guilds are founded and dissolved.
class NpcGuildManagement : public NpcOffer {
public:
    Event<> onOpenGuildManagement;  // on the choosing client: opens the guild-management window

    void Describe(Fields& f) override;
    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return "公会"; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
