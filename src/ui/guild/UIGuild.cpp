/*
 * Redraws the guild window from the local player's copy of the guild and turns button presses into
 * commands on PlayerGuild. Refresh fills the header, then calls RefreshNotice and RefreshMembers,
 * which both dereference player.guild and rely on the check made at its start. Between refreshes
 * UIGuild remembers _editingNotice, which decides whether the notice field shows the guild's text
 * or belongs to the player typing in it. UIGuildInvite stands apart: its own Update polls for a
 * waiting invitation.
 */
#include "ui/guild/UIGuild.h"

#include "core/entity/Player.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UIGuildMemberSlot::Describe(Fields& f) {
    f.value("onlineStatusImage", onlineStatusImage);
    f.value("nameText", nameText);
    f.value("levelText", levelText);
    f.value("rankText", rankText);
    f.value("lastLoginText", lastLoginText);
    f.value("promoteButton", promoteButton);
    f.value("demoteButton", demoteButton);
    f.value("kickButton", kickButton);
}

void UIGuild::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("nameText", nameText);
    f.value("masterText", masterText);
    f.value("currentCapacityText", currentCapacityText);
    f.value("maximumCapacityText", maximumCapacityText);
    f.value("noticeInput", noticeInput);
    f.value("noticeEditButton", noticeEditButton);
    f.value("noticeSetButton", noticeSetButton);
    f.value("slotTemplate", slotTemplate);
    f.value("memberContent", memberContent);
    f.value("onlineColor", onlineColor);
    f.value("offlineColor", offlineColor);
    f.value("leaveButton", leaveButton);
}

void UIGuild::Refresh(Player& player) {
    if (!player.guild) return;
    const Guild& guild = player.guild->guild;
    SetText(nameText, guild.name);
    SetText(masterText, guild.master());
    SetText(currentCapacityText, std::to_string(guild.members.size()));
    SetText(maximumCapacityText, std::to_string(Guild::Capacity));

    RefreshNotice(player);
    RefreshMembers(player);

    if (leaveButton) {
        leaveButton->interactable = guild.CanLeave(player.name());
        const Ref<PlayerGuild> sender = player.guild;
        leaveButton->onClick.SetListener([sender] {
            if (sender) sender->CmdLeave();
        });
    }
}

// Switches the notice between showing and editing. The edit button sets _editingNotice, the set
// button clears it, and losing the right to set notices clears it on the next refresh. Needs
// player.guild to be set.
void UIGuild::RefreshNotice(Player& player) {
    const Guild& guild = player.guild->guild;
    const bool mayNotify = guild.CanNotify(player.name());
    // Nobody stays in the middle of writing a notice they may no longer set.
    if (!mayNotify) _editingNotice = false;

    if (noticeInput) {
        noticeInput->characterLimit = Guild::NoticeMaxLength;
        noticeInput->interactable = _editingNotice;
        // Written only outside editing, since otherwise each refresh would replace what the player
        // is typing. The variant without notification keeps this from passing for the player's own
        // input.
        if (!_editingNotice) noticeInput->SetTextWithoutNotify(guild.notice);
    }
    if (noticeEditButton) {
        noticeEditButton->interactable = mayNotify && !_editingNotice;
        noticeEditButton->onClick.SetListener([this] {
            _editingNotice = true;
            if (noticeInput) {
                // The field is enabled here and not left to the next refresh, so that it already
                // accepts input when it is activated on the following line.
                noticeInput->interactable = true;
                noticeInput->ActivateInputField();
            }
        });
    }
    if (noticeSetButton) {
        // Even while editing, the button stays disabled until the player's nextRiskyActionTime has
        // been reached.
        noticeSetButton->interactable = mayNotify && _editingNotice && now() >= player.nextRiskyActionTime;
        const Ref<PlayerGuild> sender = player.guild;
        noticeSetButton->onClick.SetListener([this, sender] {
            // Editing ends whether or not anything is sent. Blank or unchanged text is dropped,
            // and the next refresh puts the guild's current notice back into the field.
            _editingNotice = false;
            if (!sender || !noticeInput) return;
            // The text is taken before the field is deactivated, so what is sent does not depend
            // on what deactivation does to it.
            const std::string typed = noticeInput->text();
            noticeInput->DeactivateInputField();
            if (!IsBlank(typed) && typed != sender->guild->notice) sender->CmdSetNotice(typed);
        });
    }
}

// Line i shows member i of guild.members. BalanceSlots has to run before the loop, because the
// loop indexes the children by member position and needs one for each. A child without a
// UIGuildMemberSlot is skipped, and its member is not drawn.
void UIGuild::RefreshMembers(Player& player) {
    if (!memberContent) return;
    const Guild& guild = player.guild->guild;
    UIUtils::BalanceSlots(slotTemplate, static_cast<int>(guild.members.size()), *memberContent);
    const std::string& me = player.name();
    const Ref<PlayerGuild> sender = player.guild;
    for (size_t i = 0; i < guild.members.size(); ++i) {
        auto* slot = memberContent->children()[i]->Get<UIGuildMemberSlot>();
        if (!slot) continue;
        const GuildMember& member = guild.members[i];
        if (slot->onlineStatusImage) slot->onlineStatusImage->color = member.online ? onlineColor : offlineColor;
        SetText(slot->nameText, member.name);
        SetText(slot->levelText, std::to_string(member.level));
        SetText(slot->rankText, std::string{RankTitle(member.rank)});
        SetText(slot->lastLoginText, member.lastLogin);

        // Copied, because the listeners outlive this pass and the member list may have changed by
        // the time of a click. The click then acts on the name the line was drawn with, not on
        // whoever has moved to that position.
        const std::string name = member.name;
        // The outer lambda may capture by reference since it is used only within this pass; the
        // listener inside it captures by value because it stays behind on the button. The senders
        // capture nothing, which lets them convert to the plain function pointer.
        const auto bind = [&](const Ref<Button>& button, bool allowed, void (*send)(PlayerGuild&, const std::string&)) {
            if (!button) return;
            button->interactable = allowed;
            button->onClick.SetListener([sender, name, send] {
                if (sender) send(*sender, name);
            });
        };
        // Each right is asked for the pair of the local player and this member, so the same button
        // can be enabled on one line and disabled on the next.
        bind(slot->promoteButton, guild.CanPromote(me, name),
             [](PlayerGuild& own, const std::string& target) { own.CmdPromote(target); });
        bind(slot->demoteButton, guild.CanDemote(me, name),
             [](PlayerGuild& own, const std::string& target) { own.CmdDemote(target); });
        bind(slot->kickButton, guild.CanKick(me, name),
             [](PlayerGuild& own, const std::string& target) { own.CmdKick(target); });
    }
}

void UIGuildInvite::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("nameText", nameText);
    f.value("acceptButton", acceptButton);
    f.value("declineButton", declineButton);
}

void UIGuildInvite::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    PlayerGuild* guild = player ? player->guild.get() : nullptr;
    // An empty inviteFrom means that no invitation waits. The panel also hides without a local
    // player or a guild component, and past the check below `guild` is known to be set.
    const bool pending = guild && !guild->inviteFrom.value().empty();
    ShowObject(panel, pending);
    if (!pending) return;

    SetText(nameText, guild->inviteFrom);
    const Ref<PlayerGuild> sender{guild};
    if (acceptButton) {
        acceptButton->onClick.SetListener([sender] {
            if (sender) sender->CmdInviteAccept();
        });
    }
    if (declineButton) {
        declineButton->onClick.SetListener([sender] {
            if (sender) sender->CmdInviteDecline();
        });
    }
}

}  // namespace qinglan
