/*
 * Redraws the enhancement bench each frame while its panel is open, from the bag indices and state
 * held by the player's PlayerUpgrade. Entries are resolved to bag slots anew on every pass, so a
 * moved or used-up item simply shows as unset. Clicks send commands to clear an entry or start a
 * try, and the outcome is read from the bench's state on later frames. Leaving the smith runs the
 * same clearing as closing the window.
 */
#include "ui/upgrade/UIUpgrade.h"

#include <string>

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

// The bag slot an entry shows: an entry outside the bag or on an empty slot counts as unset.
const ItemSlot* Shown(const PlayerUpgrade& bench, const Player& player, int entry) {
    // The result points into the bag itself, so it holds only until the slots change. Callers use
    // it within one refresh and never capture it in a click handler.
    if (!player.inventory || !bench.upgradeIndices.Has(entry)) return nullptr;
    const int32_t index = bench.upgradeIndices[entry];
    if (!player.inventory->slots.Has(index)) return nullptr;
    const ItemSlot& slot = player.inventory->slots[index];
    return slot.isEmpty() ? nullptr : &slot;
}

// An optional stone that the server would not use keeps the button off, so that nobody pays for a try they did
// not mean.
bool IsUnusableStone(const ItemSlot* stone, const char* category, const ItemSlot& equipment) {
    // A missing stone passes, since luck and protection are optional. A stone of the right
    // category but stage 1 is refused for stage 2 equipment.
    return stone && (stone->item.category() != category || stone->item.data().stage != equipment.item.data().stage);
}

}  // namespace

void UIUpgradeSlot::Describe(Fields& f) {
    f.value("tooltip", tooltip);
    f.value("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
    f.value("button", button);
}

void UIUpgrade::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("ingredientContent", ingredientContent);
    f.value("upgradeButton", upgradeButton);
    f.value("progressBar", progressBar);
    f.value("progressSlider", progressSlider);
    f.value("resultText", resultText);
    f.value("successColor", successColor);
    f.value("failedColor", failedColor);
    f.value("goldText", goldText);
    f.value("panelInventory", panelInventory);
    // Registered by name so that the window's close event can reach it from the object's data.
    f.listener("OnWindowClose", &UIUpgrade::OnWindowClose);
}

void UIUpgrade::Awake() {
    ClaimSingleton(*this);
}

void UIUpgrade::OnDestroy() {
    ReleaseSingleton(*this);
}

UIUpgrade* UIUpgrade::singleton(World& world) {
    return world.Singleton<UIUpgrade>().get();
}

void UIUpgrade::Show() {
    ShowObject(panel, true);
    ShowObject(panelInventory, true);
}

void UIUpgrade::OnWindowClose() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player || !player->upgrade) return;
    // The command clears the entries, while the state is reset here directly, so the old outcome
    // is not shown when the window opens again.
    player->upgrade->CmdClearUpgradeIndices();
    player->upgrade->state = UpgradeState::None;
}

void UIUpgrade::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player || !player->upgrade) return ShowObject(panel, false);
    // A closed window costs no redraw and also skips the distance check, so the clearing below
    // runs once per walk away.
    if (!panel || !panel->activeSelf()) return;
    const Ref<Npc> npc = player->target.As<Npc>();
    // Standing exactly at the interaction range still counts as near. A target that is no Npc, or
    // none at all, closes the bench just like distance does.
    if (!npc || Utils::ClosestDistance(*player, *npc) > player->interactionRange) {
        OnWindowClose();
        return ShowObject(panel, false);
    }
    PlayerUpgrade& bench = *player->upgrade;
    RefreshSlots(*player, bench);

    ShowObject(progressBar, player->state() == EntityState::crafting);
    if (player->crafting) {
        // The start is the end time less the duration, so the fill is the seconds elapsed. With
        // the one-second wait ending at 12.0, the bar at 11.25 stands at 0.25.
        SetFill(progressSlider, static_cast<float>(now() - (player->crafting->endTime - PlayerUpgrade::duration)));
    }

    switch (bench.state) {
        case UpgradeState::Success: SetText(resultText, "成功!"); break;
        case UpgradeState::Failed: SetText(resultText, "失败:("); break;
        case UpgradeState::LevelDrop: SetText(resultText, "失败:(等级-1)"); break;
        case UpgradeState::EquipmentDestroyed: SetText(resultText, "失败:(装备损坏)"); break;
        // None and InProgress both leave the text blank, so an earlier outcome vanishes as soon as
        // a new try starts.
        default: SetText(resultText, ""); break;
    }
    if (resultText && !resultText->text.empty()) {
        resultText->color = bench.state == UpgradeState::Success ? successColor : failedColor;
    }
    RefreshButton(*player, bench);
}

void UIUpgrade::RefreshSlots(const Player& player, PlayerUpgrade& bench) {
    if (!ingredientContent) return;
    int entry = 0;
    for (Object* child : ingredientContent->children()) {
        auto* shown = child->Get<UIUpgradeSlot>();
        if (!shown || entry >= PlayerUpgrade::entries) break;
        const ItemSlot* slot = Shown(bench, player, entry);
        UIItemSlotLook::Draw({.tooltip = shown->tooltip.get(),
                              .dragAndDropable = shown->dragAndDropable.get(),
                              .image = shown->image.get(),
                              .amountOverlay = shown->amountOverlay.get(),
                              .amountText = shown->amountText.get(),
                              .rarityImage = shown->rarityImage.get()},
                             slot ? *slot : ItemSlot{}, player);
        if (UIDragAndDropable* drag = shown->dragAndDropable.get()) {
            drag->object().name = std::to_string(entry);
            // Items leave the bench by a click, not by dragging.
            drag->dragable = false;
        }
        // The equipment's counter tells its level rather than its amount of one.
        if (slot && entry == PlayerUpgrade::equipmentEntry) {
            const int32_t level = slot->item.itemLevel;
            ShowObject(shown->amountOverlay, level > 0);
            SetText(shown->amountText, "+" + std::to_string(level));
        }
        if (Button* button = shown->button.get()) {
            if (slot) {
                const Ref<PlayerUpgrade> sender{&bench};
                // The entry is captured by value, so each button clears its own slot after the
                // loop has moved on.
                button->onClick.SetListener([sender, entry] {
                    if (sender) sender->CmdClearUpgradeIndex(entry);
                });
            } else {
                // Without this a slot that has been emptied would keep the handler from when it
                // was filled.
                button->onClick.RemoveListeners();
            }
        }
        ++entry;
    }
}

void UIUpgrade::RefreshButton(const Player& player, PlayerUpgrade& bench) {
    if (!upgradeButton) return;
    const ItemSlot* equipment = Shown(bench, player, PlayerUpgrade::equipmentEntry);
    const ItemSlot* stones = Shown(bench, player, PlayerUpgrade::stoneEntry);
    Text* label = upgradeButton->object().GetInChildren<Text>();
    // Equipment and enhancement stones are both required; without them there is no price or chance
    // to show, so caption and gold text fall back to their bare forms.
    if (!equipment || !stones) {
        if (label && label->text != "强化") label->text = "强化";
        upgradeButton->interactable = false;
        upgradeButton->onClick.RemoveListeners();
        SetText(goldText, "金币:");
        return;
    }
    const ItemSlot* luck = Shown(bench, player, PlayerUpgrade::luckEntry);
    const ItemSlot* ward = Shown(bench, player, PlayerUpgrade::protectionEntry);
    // Level 3 equipment with a luck stone gives 90 + 5 - 30 = 65, shown as "强化(65%)". This number
    // only feeds the caption; the bench's own code is called for the try.
    const int32_t chance = 90 + (luck ? 5 : 0) - 10 * equipment->item.itemLevel;
    SetText(goldText, "金币:" + std::to_string(bench.Cost()));
    const std::string caption = "强化(" + std::to_string(chance) + "%)";
    if (label && label->text != caption) label->text = caption;

    // The inventory needs no null check: Shown returned equipment, which it does only when there
    // is one. Any stone the bench cannot use keeps the button off.
    upgradeButton->interactable = player.inventory->InventoryOperationsAllowed() &&
                                  bench.state != UpgradeState::InProgress && bench.CanUpgrade() &&
                                  !IsUnusableStone(luck, "幸运石", *equipment) &&
                                  !IsUnusableStone(ward, "保护石", *equipment);
    const Ref<PlayerUpgrade> sender{&bench};
    upgradeButton->onClick.SetListener([sender] {
        if (!sender) return;
        // Set locally before the command goes out, so the next refresh disables the button without
        // waiting for an answer and a second click is not sent.
        sender->state = UpgradeState::InProgress;
        sender->CmdUpgrade();
    });
}

}  // namespace qinglan
