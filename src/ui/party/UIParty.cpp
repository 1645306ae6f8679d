/*
 * Draws the party from the local player's PlayerParty and sends the player's choices back through
 * that component. Refresh writes one line per member in party order, taking class, level, guild
 * and vitals from the players this client sees, and then sets the two sharing switches.
 * UIPartyInvite works apart from the window: its Update watches inviteFrom and binds the two
 * answers. Listeners hold their own reference to the component and test it at the click.
 */
#include "ui/party/UIParty.h"

#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/PlayerParty.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

void SetBar(const Ref<Slider>& bar, float fraction) {
    // Set without notifying, so that a refresh does not pass for a drag of the slider.
    if (bar) bar->SetValueWithoutNotify(fraction);
}

// The switch shows the party's setting, and only a click of the player's own reaches the server.
template <class Send>
void RefreshSwitch(const Ref<Toggle>& toggle, bool value, bool usable, Send send) {
    if (!toggle) return;
    // The listener of the previous refresh would send a command if SetIsOn reported a change. An
    // empty one stands in while the value is set, and the real one follows last.
    toggle->onValueChanged.SetListener([](bool) {});
    toggle->SetIsOn(value);
    toggle->interactable = usable;
    toggle->onValueChanged.SetListener(std::move(send));
}

}  // namespace

void UIPartyMemberSlot::Describe(Fields& f) {
    f.value("icon", icon);
    f.value("nameText", nameText);
    f.value("masterIndicatorText", masterIndicatorText);
    f.value("levelText", levelText);
    f.value("guildText", guildText);
    f.value("actionButton", actionButton);
    f.value("actionButtonText", actionButtonText);
    f.value("healthSlider", healthSlider);
    f.value("manaSlider", manaSlider);
}

void UIParty::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("currentCapacityText", currentCapacityText);
    f.value("maximumCapacityText", maximumCapacityText);
    f.value("slotTemplate", slotTemplate);
    f.value("memberContent", memberContent);
    f.value("experienceShareToggle", experienceShareToggle);
    f.value("goldShareToggle", goldShareToggle);
}

void UIParty::Refresh(Player& player) {
    if (!player.party) return;
    // A copy of the reference, so that the listeners below can keep it after this call returns.
    const Ref<PlayerParty> own = player.party;
    const Party& party = own->party.value();
    const std::string& me = player.name();
    const int count = static_cast<int>(party.members.size());

    SetText(currentCapacityText, std::to_string(count));
    SetText(maximumCapacityText, std::to_string(Party::Capacity));

    if (memberContent) {
        UIUtils::BalanceSlots(slotTemplate, count, *memberContent);
        const auto& seen = Player::onlinePlayers(world());
        for (int i = 0; i < count; ++i) {
            auto* slot = memberContent->children()[i]->Get<UIPartyMemberSlot>();
            if (!slot) continue;
            const std::string& name = party.members[i];
            SetText(slot->nameText, name);
            // The first member is taken as the master.
            ShowObject(slot->masterIndicatorText, i == 0);

            // A member this client does not see keeps what its line showed last.
            const auto found = seen.find(name);
            if (found != seen.end() && found->second) {
                const Player& member = *found->second;
                // A member without a class icon passes null, and one without a guild gets an empty
                // guild text below, so neither shows another's data.
                SetIcon(slot->icon, member.classIcon ? &member.classIcon : nullptr);
                if (member.level) SetText(slot->levelText, std::to_string(member.level->current.value()));
                SetText(slot->guildText, member.guild ? member.guild->guild.value().name : std::string{});
                if (member.health) SetBar(slot->healthSlider, member.health->Percent());
                if (member.mana) SetBar(slot->manaSlider, member.mana->Percent());
            }

            std::string action;
            std::function<void()> send;
            // With three members and the first as master, the master sees dismiss, kick, kick on
            // the lines; the second member sees nothing, leave, nothing. The own line is tested
            // before the kick, so the master is never offered a kick of himself.
            if (name == me && i == 0) {
                action = "解散";
                send = [own] {
                    if (own) own->CmdDismiss();
                };
            } else if (name == me) {
                action = "离开";
                send = [own] {
                    if (own) own->CmdLeave();
                };
            } else if (party.master() == me) {
                action = "踢出";
                // The name is copied because the click comes after this call; the member is kicked
                // by name, not by line, so a changed order does not hit someone else.
                send = [own, name] {
                    if (own) own->CmdKick(name);
                };
            }
            if (slot->actionButton) {
                // The visibility must be set before the next line, which moves send away and
                // leaves it unfit for the test.
                ShowObject(Ref<Object>{&slot->actionButton->object()}, send != nullptr);
                if (send) slot->actionButton->onClick.SetListener(std::move(send));
            }
            if (!action.empty()) SetText(slot->actionButtonText, action);
        }
    }

    // Both tests are needed for the switches to be usable; other members see the settings but
    // cannot click them.
    const bool master = own->InParty() && party.master() == me;
    RefreshSwitch(experienceShareToggle, party.shareExperience, master, [own](bool value) {
        if (own) own->CmdSetExperienceShare(value);
    });
    RefreshSwitch(goldShareToggle, party.shareGold, master, [own](bool value) {
        if (own) own->CmdSetGoldShare(value);
    });
}

void UIPartyInvite::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("nameText", nameText);
    f.value("acceptButton", acceptButton);
    f.value("declineButton", declineButton);
}

void UIPartyInvite::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    // No player or no party component gives an empty reference, which counts as not invited and
    // hides the panel.
    const Ref<PlayerParty> own = player ? player->party : Ref<PlayerParty>{};
    // An empty inviteFrom means that no invitation waits.
    const bool invited = own && !own->inviteFrom.value().empty();
    ShowObject(panel, invited);
    if (!invited) return;

    SetText(nameText, own->inviteFrom.value());
    if (acceptButton) {
        acceptButton->onClick.SetListener([own] {
            if (own) own->CmdAcceptInvite();
        });
    }
    if (declineButton) {
        declineButton->onClick.SetListener([own] {
            if (own) own->CmdDeclineInvite();
        });
    }
}

}  // namespace qinglan
