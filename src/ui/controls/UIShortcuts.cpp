/*
 * Connects the main window buttons once in Start and keeps the parts that depend on the player
 * current in Refresh. Each Shortcut pairs a button with the window it toggles, and shortcuts()
 * gathers the pairs so that one loop can bind them all. The quit button is handled apart, because
 * its caption and its lock follow the logout time still remaining.
 */
#include "ui/controls/UIShortcuts.h"

#include <cmath>

#include "core/entity/Player.h"
#include "core/vitals/PlayerAttribute.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {

// Each pair is described as two flat names, so inventoryButton and inventoryPanel fill the two
// halves of the inventory member.
void UIShortcuts::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("inventoryButton", inventory.button);
    f.value("inventoryPanel", inventory.window);
    f.value("equipmentButton", equipment.button);
    f.value("equipmentPanel", equipment.window);
    f.value("skillsButton", skills.button);
    f.value("skillsPanel", skills.window);
    f.value("characterInfoButton", characterInfo.button);
    f.value("characterInfoPanel", characterInfo.window);
    f.value("AbilityPointReminder", AbilityPointReminder);
    f.value("questsButton", quests.button);
    f.value("questsPanel", quests.window);
    f.value("craftingButton", crafting.button);
    f.value("craftingPanel", crafting.window);
    f.value("guildButton", guild.button);
    f.value("guildPanel", guild.window);
    f.value("partyButton", party.button);
    f.value("partyPanel", party.window);
    f.value("itemMallButton", itemMall.button);
    f.value("itemMallPanel", itemMall.window);
    f.value("livingSkillButton", livingSkill.button);
    f.value("livingSkillPanel", livingSkill.window);
    f.value("petButton", pet.button);
    f.value("petPanel", pet.window);
    f.value("settingButton", setting.button);
    f.value("settingPanel", setting.window);
    f.value("quitButton", quitButton);
    f.value("quitRestartPanel", quitRestartPanel);
}

// The pointers lead into this object's own members. A new Shortcut must be added here to be bound,
// and the array size must match the list: a place left over would be null, and Start dereferences
// every entry.
std::array<UIShortcuts::Shortcut*, 12> UIShortcuts::shortcuts() {
    return {&inventory, &equipment, &skills,   &characterInfo, &quests, &crafting,
            &party,     &guild,     &itemMall, &livingSkill,   &pet,    &setting};
}

void UIShortcuts::Start() {
    for (Shortcut* shortcut : shortcuts()) {
        if (!shortcut->button) continue;
        const Ref<Object> window = shortcut->window;
        shortcut->button->onClick.SetListener([window] {
            // A button may be wired without a window; its click then does nothing.
            if (!window) return;
            window->SetActive(!window->activeSelf());
            if (const Object* parent = window->parent()) {
                // Moves the window to the last place among its siblings, where the interface draws
                // it above the others: with five children that is index 4.
                window->SetSiblingIndex(static_cast<int>(parent->children().size()) - 1);
            }
        });
    }
}

std::string UIShortcuts::QuitCaption(double remainingLogoutTime) {
    if (remainingLogoutTime <= 0) return "退出";
    // Rounding up keeps the countdown from showing 0 while time is left: 4.2 shows as 5 and 0.2 as
    // 1.
    return "(" + std::to_string(static_cast<int64_t>(std::ceil(remainingLogoutTime))) + ") 退出";
}

void UIShortcuts::Refresh(Player& player) {
    if (AbilityPointReminder) {
        const bool pointsLeft = player.attribute && player.attribute->PointsSpendable() > 0;
        // The absolute sine runs between 0 and 1 and peaks about every 3.14 units of elapsed time.
        // It serves as the alpha, so the reminder fades in and out and is fully transparent when
        // no points are left.
        const float pulse = static_cast<float>(std::abs(std::sin(world().time().elapsed)));
        AbilityPointReminder->color = pointsLeft ? Color{1, 1, 1, pulse} : Color{1, 1, 1, 0};
    }

    if (!quitButton) return;
    const double remaining = player.remainingLogoutTime();
    if (auto* tooltip = quitButton->object().Get<UIShowToolTip>()) tooltip->text = QuitCaption(remaining);
    // Any time left keeps the button locked, even the fraction that the caption rounds up to 1.
    quitButton->interactable = remaining == 0;
    const Ref<Object> ask = quitRestartPanel;
    quitButton->onClick.SetListener([this, ask] {
        // Whether to ask or to quit at once is decided when the button is pressed.
        if (ask) {
            ask->SetActive(true);
        } else {
            world().Quit();
        }
    });
}

}  // namespace qinglan
