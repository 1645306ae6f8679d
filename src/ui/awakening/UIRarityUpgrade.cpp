/*
 * Runs the window where one piece of equipment is awakened to a higher rarity. Update works every
 * frame from the player's PlayerRarityUpgrade component: it closes the window when the player has
 * no NPC in reach, draws the piece on the bench, and lets RefreshButton show the cost. The window
 * changes no items itself; its clicks send commands through that component.
 */
#include "ui/awakening/UIRarityUpgrade.h"

#include <string>

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "economy/awakening/PlayerRarityUpgrade.h"
#include "items/EquipmentItem.h"
#include "items/PlayerInventory.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/awakening/BenchSlot.h"
#include "ui/hud/WidgetSetters.h"
#include "ui/upgrade/UIUpgrade.h"

namespace qinglan {

void UIRarityUpgrade::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("slot", slot);
    f.value("upgradeButton", upgradeButton);
    f.value("goldText", goldText);
    f.value("TextIngredient", TextIngredient);
    f.value("panelInventory", panelInventory);
    f.listener("OnWindowClose", &UIRarityUpgrade::OnWindowClose);
}

void UIRarityUpgrade::Awake() {
    ClaimSingleton(*this);
}

void UIRarityUpgrade::OnDestroy() {
    ReleaseSingleton(*this);
}

UIRarityUpgrade* UIRarityUpgrade::singleton(World& world) {
    return world.Singleton<UIRarityUpgrade>().get();
}

void UIRarityUpgrade::Show() {
    ShowObject(panel, true);
    // The bag opens along with the bench, as the piece to awaken comes from a bag slot.
    ShowObject(panelInventory, true);
}

// Reached in two ways: as the listener for the window's closing message, and directly from Update
// when the player loses the NPC. Both take the piece off the bench.
void UIRarityUpgrade::OnWindowClose() {
    const Ref<Player> player = Player::localPlayer(world());
    auto* bench = player ? player->object().Get<PlayerRarityUpgrade>() : nullptr;
    if (bench) bench->CmdClearUpgradeIndex();
}

void UIRarityUpgrade::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    auto* bench = player ? player->object().Get<PlayerRarityUpgrade>() : nullptr;
    if (!bench) return ShowObject(panel, false);
    // A closed window does no further work, so the reach test cannot send the clear command again
    // on later frames.
    if (!panel || !panel->activeSelf()) return;
    const Ref<Npc> npc = player->target.As<Npc>();
    if (!npc || Utils::ClosestDistance(*player, *npc) > player->interactionRange) {
        // Hiding the panel directly does not go through UIWindow's close, which sends the message,
        // so the bench has to be cleared by hand here.
        OnWindowClose();
        return ShowObject(panel, false);
    }
    const ItemSlot* held = bench->OnBench();
    if (slot) {
        // The click may come after the component is gone, so the handler holds a Ref and tests it.
        const Ref<PlayerRarityUpgrade> sender{bench};
        DrawBenchSlot(*slot, held, *player, [sender] {
            if (sender) sender->CmdClearUpgradeIndex();
        });
    }
    // What the server no longer names is forgotten here too, until the server says otherwise.
    if (!held && bench->equipmentIndices != -1) bench->equipmentIndices = -1;
    RefreshButton(*bench);
}

void UIRarityUpgrade::RefreshButton(PlayerRarityUpgrade& bench) {
    if (!upgradeButton) return;
    // Looked up again, because Update may just have reset the bench index.
    const ItemSlot* held = bench.OnBench();
    const RarityEquipmentItem* equipment = held ? PlayerRarityUpgrade::Awakenable(*held) : nullptr;
    const int32_t rarity = held ? held->item.itemRarity : 0;
    SetText(upgradeButton->object().GetInChildren<Text>(), "觉醒");
    // The current rarity is the index into both cost tables, and each must have a row for it. With
    // three gold entries and two ingredient entries, rarity 1 can be awakened but rarity 2 cannot,
    // and neither can a piece at rarity 3.
    if (!equipment || rarity < 0 || rarity >= static_cast<int32_t>(equipment->upgradeGold.size()) ||
        rarity >= static_cast<int32_t>(equipment->upgradeItem.size())) {
        upgradeButton->interactable = false;
        upgradeButton->onClick.RemoveListeners();
        SetText(goldText, "金币:");
        return;
    }
    SetText(goldText, "金币:" + std::to_string(equipment->upgradeGold[rarity]));
    std::string ingredients;
    for (const ScriptableItemAndAmount& row : equipment->upgradeItem[rarity].ItemAndAmountArray) {
        // An ingredient row without an item adds no line to the text; the others give one line
        // each, the name followed by "×3" for an amount of 3.
        if (!row.item) continue;
        ingredients += row.item->itemName + "×" + std::to_string(row.amount) + "\n";
    }
    SetText(TextIngredient, ingredients);
    // Offered whatever the purse holds: the server refuses what cannot be paid.
    upgradeButton->interactable = true;
    const Ref<PlayerRarityUpgrade> sender{&bench};
    upgradeButton->onClick.SetListener([sender] {
        if (sender) sender->CmdUpgrade();
    });
}

}  // namespace qinglan
