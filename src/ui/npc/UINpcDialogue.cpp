/*
 * Shows the targeted character's name, welcome and offers in a single window per world, claimed in
 * Awake and released in OnDestroy. Show opens it only if NpcInReach accepts the target; Refresh
 * then rebuilds the offer buttons, and a click hands the player to the offer's OnSelect.
 */
#include "ui/npc/UINpcDialogue.h"

#include "core/entity/Npc.h"
#include "core/entity/NpcOffer.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIUtils.h"

namespace qinglan {

void UINpcDialogue::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("title", title);
    f.value("welcomeText", welcomeText);
    f.value("offerPanel", offerPanel);
    f.value("offerButton", offerButton);
    f.listener("Show", &UINpcDialogue::Show);
}

void UINpcDialogue::Awake() {
    ClaimSingleton(*this);
}

void UINpcDialogue::OnDestroy() {
    ReleaseSingleton(*this);
}

UINpcDialogue* UINpcDialogue::singleton(World& world) {
    return world.Singleton<UINpcDialogue>().get();
}

// A character without a health component counts as living. The range is inclusive: with an
// interactionRange of 4, a distance of 4.0 is accepted and 4.1 gives null.
Npc* NpcInReach(Player& player) {
    Npc* npc = player.target.As<Npc>().get();
    if (!npc || (npc->health && npc->health->current() <= 0)) return nullptr;
    return Utils::ClosestDistance(player, *npc) <= player.interactionRange ? npc : nullptr;
}

void UINpcDialogue::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    if (player && NpcInReach(*player)) UIPanel::Show();
}

void UINpcDialogue::Refresh(Player& player) {
    // The target must be an Npc whenever this runs, as it is dereferenced at once.
    Npc& npc = *player.target.As<Npc>();
    if (title) title->text = npc.entitieName;
    if (welcomeText) welcomeText->text = npc.welcome;
    if (!offerPanel) return;

    const std::vector<Ref<NpcOffer>> offers = npc.OffersFor(player);
    UIUtils::BalanceSlots(offerButton, static_cast<int>(offers.size()), *offerPanel);
    const Ref<Player> chooser{&player};
    for (size_t i = 0; i < offers.size(); ++i) {
        Object& shown = *offerPanel->children()[i];
        if (auto* caption = shown.GetInChildren<Text>()) caption->text = offers[i]->GetOfferName();
        if (auto* button = shown.Get<Button>()) {
            // The offer is copied into the listener, since the offers list ends with this call.
            button->onClick.SetListener([offer = offers[i], chooser] {
                if (offer && chooser) offer->OnSelect(*chooser);
            });
        }
    }
}

}  // namespace qinglan
