/*
 * Fills a list of paid travel destinations with one button per entry of the player's
 * transferDestinations, rebuilt from the current data on each refresh. A button's position is the
 * index passed to Player::transfer, so children, buttons and texts must stay in the order of the
 * destinations.
 */
#include "ui/shop/UITransfer.h"

#include <string>

#include "core/entity/Player.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIUtils.h"

namespace qinglan {

void UITransfer::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("buttonTemplate", buttonTemplate);
    f.value("content", content);
    f.value("coinsText", coinsText);
}

void UITransfer::Refresh(Player& player) {
    if (!content) return;
    const std::vector<TravelPoint>& destinations = player.transferDestinations;
    const int count = static_cast<int>(destinations.size());
    UIUtils::BalanceSlots(buttonTemplate, count, *content);
    allButton.resize(destinations.size());
    allText.resize(destinations.size());
    // The listeners outlive this call, so they hold a Ref and test it again when clicked.
    const Ref<Player> traveller{&player};
    for (int i = 0; i < count; ++i) {
        Object& shown = *content->children()[i];
        allButton[i] = shown.Get<Button>();
        allText[i] = shown.GetInChildren<Text>();
        if (allText[i]) allText[i]->text = destinations[i].name;
        if (allButton[i]) {
            // A player without an item mall, or with 0 coins, sees the destinations but cannot
            // click them.
            allButton[i]->interactable = player.itemMall && player.itemMall->coins > 0;
            allButton[i]->onClick.SetListener([traveller, i] {
                if (traveller) traveller->transfer(i);
            });
        }
    }
    if (coinsText && player.itemMall) coinsText->text = "商城币：" + std::to_string(player.itemMall->coins.value());
}

}  // namespace qinglan
