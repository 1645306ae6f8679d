/*
 * Lists the other members of the local player's party, fading each one's icon and bars by
 * distance. The window decides through showsItself whether it has anything to show, and Refresh
 * hides it once the party is gone. Refresh first collects the names without the player's own, then
 * fills a slot per name from the players this client sees. A click on a seen member's slot makes
 * that member the target.
 */
#include "ui/party/UIPartyHUD.h"

#include <limits>

#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "social/party/PlayerParty.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

// An icon never filled stays clear: without a picture its colour would draw a dark box.
void SetOpacity(const Ref<Image>& image, float alpha) {
    // Only the alpha changes; the colour itself stays.
    if (image && image->sprite) image->color.a = alpha;
}

// The bar's back and fill alike.
void SetOpacity(const Ref<Slider>& bar, float alpha) {
    if (!bar) return;
    for (Image* image : bar->object().GetAllInChildren<Image>()) image->color.a = alpha;
}

}  // namespace

void UIPartyHUDMemberSlot::Describe(Fields& f) {
    f.value("backgroundButton", backgroundButton);
    f.value("icon", icon);
    f.value("nameText", nameText);
    f.value("masterIndicatorText", masterIndicatorText);
    f.value("healthSlider", healthSlider);
    f.value("manaSlider", manaSlider);
}

void UIPartyHUD::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotPrefab", slotPrefab);
    f.value("memberContent", memberContent);
    f.value("alphaCurve", alphaCurve);
}

bool UIPartyHUD::showsItself() const {
    // Asked without a player at hand, so the local one is looked up; none means nothing to show.
    const Ref<Player> player = Player::localPlayer(world());
    return player && player->party && player->party->InParty();
}

void UIPartyHUD::Refresh(Player& player) {
    if (!player.party || !player.party->InParty()) return Hide();
    if (!memberContent) return;
    const Party& party = player.party->party.value();
    // Leaving out the player shifts the positions, so the master is found by name below and not by
    // index 0.
    std::vector<std::string> others;
    for (const std::string& member : party.members) {
        if (member != player.name()) others.push_back(member);
    }
    UIUtils::BalanceSlots(slotPrefab, static_cast<int>(others.size()), *memberContent);

    const auto& seen = Player::onlinePlayers(world());
    const float range = player.VisRange();
    for (size_t i = 0; i < others.size(); ++i) {
        auto* slot = memberContent->children()[i]->Get<UIPartyHUDMemberSlot>();
        if (!slot) continue;
        SetText(slot->nameText, others[i]);
        ShowObject(slot->masterIndicatorText, others[i] == party.master());

        // Stays infinite for a member this client does not see, which puts him past any visible
        // range.
        float distance = std::numeric_limits<float>::infinity();
        const auto found = seen.find(others[i]);
        if (found != seen.end() && found->second) {
            const Ref<Player> member = found->second;
            SetIcon(slot->icon, member->classIcon ? &member->classIcon : nullptr);
            if (slot->healthSlider && member->health)
                slot->healthSlider->SetValueWithoutNotify(member->health->Percent());
            if (slot->manaSlider && member->mana) slot->manaSlider->SetValueWithoutNotify(member->mana->Percent());
            if (slot->backgroundButton) {
                // The listener holds references to both players and tests them at the click, as
                // either may have left by then.
                const Ref<Player> local{&player};
                slot->backgroundButton->onClick.SetListener([local, member] {
                    if (local && member) local->CmdSetTarget(Ref<Object>{&member->object()});
                });
            }
            distance = Distance(player.position(), member->position());
        }

        // The curve takes the distance as a share of the visible range: 10 of 40 is read at 0.25,
        // the edge at 1. A range of zero is read at 1 too, which avoids a division by zero.
        const float alpha = alphaCurve.Evaluate(range > 0 ? distance / range : 1);
        // Comes after SetIcon, because the opacity is applied only to an image that already has
        // its picture.
        SetOpacity(slot->icon, alpha);
        SetOpacity(slot->healthSlider, alpha);
        SetOpacity(slot->manaSlider, alpha);
    }
}

}  // namespace qinglan
