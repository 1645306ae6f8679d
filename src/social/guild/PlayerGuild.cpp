/*
 * Turns a player's guild commands into calls on GuildSystem and shows the outcome from a
 * synchronised copy of the guild. The checks made here mostly concern the player, such as
 * distance, gold, health and the pause between tries; the registry decides on rights within the
 * guild and writes the changed value back into the copy. An invitation is only a name held in
 * inviteFrom until the invited player accepts or declines.
 */
#include "social/guild/PlayerGuild.h"

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Text.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/view/TextLabel.h"
#include "social/chat/PlayerChat.h"
#include "social/guild/GuildSystem.h"

namespace qinglan {

void PlayerGuild::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.optionalLink("chat", chat);
    f.value("overlay", overlay);
    f.value("overlayPrefix", overlayPrefix);
    f.value("overlaySuffix", overlaySuffix);
    f.value("inviteWaitSeconds", inviteWaitSeconds);
}

void PlayerGuild::Start() {
    // Its update only writes the guild's name above the head, which a server without a screen never shows.
    if (!overlay || Network::Of(world()).isDedicatedServer()) SetUpdating(Phase::Update, false);
    if (isServer()) SetOnline(true);
}

void PlayerGuild::OnDestroy() {
    if (isServer()) SetOnline(false);
}

void PlayerGuild::Update() {
    if (!overlay) return;
    const bool shown = player && player->guildNameOverlay && InGuild();
    // With the default prefix and suffix a guild named 青岚 shows as [青岚]. The label is written only
    // when the text differs, and losing the guild clears it.
    const std::string text = shown ? overlayPrefix + guild->name + overlaySuffix : "";
    if (overlay->text != text) overlay->text = text;
}

bool PlayerGuild::InGuild() const {
    return !IsBlank(guild->name);
}

const std::string& PlayerGuild::ownName() const {
    return object().name;
}

void PlayerGuild::SetOnline(bool online) {
    if (!ServerOnly()) return;
    // The arrival line goes out for players without a guild too; going offline sends none.
    if (online && chat) chat->SendGlobalMessage(ownName() + "加入了游戏");
    if (InGuild() && player) GuildSystem::Of(world()).SetGuildOnline(guild->name, ownName(), online, *player);
}

bool PlayerGuild::IsGuildManagerNear() const {
    if (!player) return false;
    const Ref<Npc> npc = player->target.As<Npc>();
    return npc && npc->guildManagement && Utils::ClosestDistance(*player, *npc) <= player->interactionRange;
}

void PlayerGuild::InviteTarget() {
    if (!player) return;
    // The pause starts whether or not the invitation goes out, so that nobody can probe for one quickly.
    const double pause = now() + inviteWaitSeconds;
    const Ref<Player> other = player->target.As<Player>();
    if (other && other->guild && InGuild() && !other->guild->InGuild() && guild->CanInvite(ownName(), other->name()) &&
        now() >= player->nextRiskyActionTime && Utils::ClosestDistance(*player, *other) <= player->interactionRange) {
        other->guild->inviteFrom = ownName();
        log().Info("{} invited {} to guild", ownName(), other->name());
    }
    // Written last because the check above reads the old value. With a wait of 3 seconds, a try at
    // 100 opens the next at 103; one at 102 is refused and moves it to 105.
    player->nextRiskyActionTime = pause;
}

void PlayerGuild::InviteAccept() {
    // Taken and cleared before any check, so one answer uses the invitation up even when joining
    // fails.
    const std::string inviter = inviteFrom;
    inviteFrom = "";
    if (InGuild() || inviter.empty() || !player) return;
    const auto& online = Player::onlinePlayers(world());
    const auto found = online.find(inviter);
    if (found == online.end() || !found->second || !found->second->guild || !found->second->guild->InGuild()) return;
    // The guild is the one the inviter is in now, not at the time of inviting, and AddToGuild asks
    // the inviter's right again.
    GuildSystem::Of(world()).AddToGuild(found->second->guild->guild->name, inviter, ownName(),
                                        player->level ? static_cast<int32_t>(player->level->current) : 1);
}

void PlayerGuild::InviteDecline() {
    inviteFrom = "";
}

// The requester is this object's own name and only the target comes with the command; the same
// holds for Promote and Demote.
void PlayerGuild::Kick(const std::string& memberName) {
    if (InGuild()) GuildSystem::Of(world()).KickFromGuild(guild->name, ownName(), memberName);
}

void PlayerGuild::Promote(const std::string& memberName) {
    if (InGuild()) GuildSystem::Of(world()).PromoteMember(guild->name, ownName(), memberName);
}

void PlayerGuild::Demote(const std::string& memberName) {
    if (InGuild()) GuildSystem::Of(world()).DemoteMember(guild->name, ownName(), memberName);
}

void PlayerGuild::SetNotice(const std::string& notice) {
    if (!player) return;
    if (InGuild() && now() >= player->nextRiskyActionTime) {
        GuildSystem::Of(world()).SetGuildNotice(guild->name, ownName(), notice);
    }
    // Set for refused tries too, and shared with InviteTarget, so a notice try also holds back the
    // next invitation.
    player->nextRiskyActionTime = now() + GuildSystem::NoticeWaitSeconds;
}

void PlayerGuild::Terminate() {
    if (InGuild() && IsGuildManagerNear()) GuildSystem::Of(world()).TerminateGuild(guild->name, ownName());
}

void PlayerGuild::Create(const std::string& guildName) {
    if (!player || !player->health || player->health->current() <= 0) return;
    if (player->gold() < GuildSystem::CreationPrice || InGuild() || !IsGuildManagerNear()) return;

    const int32_t level = player->level ? static_cast<int32_t>(player->level->current) : 1;
    // An ill-formed name and a taken one give the same answer. The price comes off only after
    // success, so a refusal costs nothing.
    if (!GuildSystem::Of(world()).CreateGuild(ownName(), level, guildName)) {
        if (chat) chat->TargetMsgInfo("公会名称不符合规则!");
        return;
    }
    player->SetGold(player->gold() - GuildSystem::CreationPrice);
}

void PlayerGuild::Leave() {
    if (InGuild()) GuildSystem::Of(world()).LeaveGuild(guild->name, ownName());
}

void NpcGuildManagement::Describe(Fields& f) {
    f.value("onOpenGuildManagement", onOpenGuildManagement);
}

// Only raises the event on the client; founding and dissolving come through CmdCreate and
// CmdTerminate, which check the distance to the manager themselves.
void NpcGuildManagement::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenGuildManagement.Invoke();
}

}  // namespace qinglan
