/*
 * Shows what lies on a dead monster and sends the player's requests to take it. LootInReach
 * decides both whether the window may open and, on each refresh, whether it stays open. Refresh
 * then redraws gold and stacks from the monster's current state and gives each button a listener
 * carrying its slot index and the ownership found at that moment. LateUpdate publishes whether the
 * window is shown in LootPanelState, which OnDestroy resets.
 */
#include "ui/storage/UILoot.h"

#include <fmt/format.h>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/vitals/Energy.h"
#include "items/MonsterInventory.h"
#include "items/PlayerInventory.h"
#include "items/PlayerLooting.h"
#include "items/UIItemRarity.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIShowToolTip.h"
#include "ui/UIUtils.h"

namespace qinglan {

namespace {

constexpr Color white{1, 1, 1, 1};
constexpr Color clear{0, 0, 0, 0};

// Touches the object only when its state differs, as this runs for the same rows on every refresh.
void SetActive(const Ref<Object>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// Resets a row whose stack is empty. Rows are reused, so whatever Refresh sets for a filled stack
// has to be undone here, or the item that was there before would still show through. The listener
// goes too, since it would ask for a slot that now holds nothing.
void ShowEmpty(UILootSlot& shown) {
    if (shown.button) {
        shown.button->interactable = false;
        shown.button->onClick.RemoveListeners();
    }
    if (shown.tooltip) {
        if (shown.tooltip->enabled()) shown.tooltip->SetEnabled(false);
        shown.tooltip->text.clear();
    }
    if (shown.image) {
        shown.image->color = clear;
        shown.image->sprite = Sprite{};
    }
    if (shown.nameText) shown.nameText->text.clear();
    SetActive(shown.amountOverlay, false);
    if (shown.background) shown.background->color = clear;
    if (shown.rarityImage) shown.rarityImage->color = clear;
}

}  // namespace

void UILootSlot::Describe(Fields& f) {
    f.value("button", button);
    f.value("tooltip", tooltip);
    f.value("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("nameText", nameText);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
    f.value("background", background);
}

void UILoot::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("goldButton", goldButton);
    f.value("goldText", goldText);
    f.value("hasGoldColor", hasGoldColor);
    f.value("emptyGoldColor", emptyGoldColor);
    f.value("slot", slot);
    f.value("content", content);
    f.value("buttonLootAll", buttonLootAll);
}

void UILoot::Awake() {
    ClaimSingleton(*this);
}

// The chest of the looked-into corpse opens while this window is: the monster reads the flag on its own update.
void UILoot::LateUpdate() {
    // Only the window registered as the singleton writes the flag, so another instance cannot
    // overwrite it with its own state.
    if (world().Singleton<UILoot>() == this) world().Service<LootPanelState>().open = IsShown();
}

void UILoot::OnDestroy() {
    if (ReleaseSingleton(*this)) world().Service<LootPanelState>().open = false;
}

UILoot* UILoot::singleton(World& world) {
    return world.Singleton<UILoot>().get();
}

void UILoot::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    if (player && LootInReach(*player)) UIPanel::Show();
}

// The tests run in order: a living or missing target ends the search before distance is measured,
// and the inventory is looked up last. A corpse exactly at interactionRange still counts as in
// reach.
Monster* LootInReach(Player& player) {
    Monster* monster = player.target.As<Monster>().get();
    if (!monster || monster->health->current() > 0) return nullptr;
    if (Utils::ClosestDistance(player, *monster) > player.interactionRange) return nullptr;
    const auto* loot = monster->object().Get<MonsterInventory>();
    return loot && loot->HasLoot() ? monster : nullptr;
}

bool OwnsLoot(const Player& player, const Monster& monster) {
    const Ref<Player> owner = monster.attackedBy();
    // Owners are matched by name and not by object, so the claim holds for whichever Player object
    // bears that name.
    return !owner || owner->name() == player.name();
}

void UILoot::Refresh(Player& player) {
    Monster* monster = LootInReach(player);
    if (!monster) return Hide();
    // LootInReach returns a monster only after finding this component on it, so the pointer needs
    // no test here. Loosening that function would break this line.
    const auto& loot = *monster->object().Get<MonsterInventory>();
    const Ref<PlayerLooting> looting{player.object().Get<PlayerLooting>()};
    const bool owner = OwnsLoot(player, *monster);

    // Gold, with what the player's bonus adds.
    const int64_t gold = monster->gold();
    // The bonus is kept in hundredths until it is shown: 250 gold with a goldBonus of 20 gives
    // 5000, and dividing by 100 below shows "250+50".
    const int64_t bonus = looting ? gold * looting->goldBonus() : 0;
    if (goldButton) {
        goldButton->interactable = gold > 0;
        // The button's look depends on the gold alone; a click by someone who does not own the
        // loot sends nothing.
        goldButton->onClick.SetListener([looting, owner] {
            if (owner && looting) looting->CmdTakeGold();
        });
    }
    if (goldText) {
        std::string text = std::to_string(gold);
        if (bonus > 0) text += "+" + std::to_string(bonus / 100);
        goldText->text = std::move(text);
        goldText->color = gold > 0 ? hasGoldColor : emptyGoldColor;
    }

    // The stacks.
    if (content) {
        UIUtils::BalanceSlots(slot, loot.slots.size(), *content);
        const UIItemRarity* rarities = UIItemRarity::singleton(world());
        // Empty stacks keep their row, so a row's position is always the slot index that
        // CmdTakeItem receives. Skipping them would shift the later rows onto wrong slots.
        for (int i = 0; i < loot.slots.size(); ++i) {
            auto* shown = content->children()[i]->Get<UILootSlot>();
            if (!shown) continue;
            if (shown->dragAndDropable) shown->dragAndDropable->object().name = std::to_string(i);
            const ItemSlot& stack = loot.slots[i];
            if (stack.isEmpty()) {
                ShowEmpty(*shown);
                continue;
            }
            if (shown->button) {
                shown->button->interactable = player.inventory && player.inventory->CanAdd(stack.item, stack.amount);
                shown->button->onClick.SetListener([looting, owner, i] {
                    if (owner && looting) looting->CmdTakeItem(i);
                });
            }
            if (shown->tooltip) {
                if (!shown->tooltip->enabled()) shown->tooltip->SetEnabled(true);
                // The tooltip text is built only while it is visible, which spares the work for
                // the other rows.
                if (shown->tooltip->IsVisible()) shown->tooltip->text = stack.ToolTip(rarities);
            }
            if (shown->image) {
                shown->image->color = white;
                shown->image->sprite = stack.item.image();
            }
            if (shown->nameText) shown->nameText->text = stack.item.itemName();
            SetActive(shown->amountOverlay, stack.amount > 1);
            if (shown->amountText) shown->amountText->text = std::to_string(stack.amount);
            if (shown->background) shown->background->color = white;
            if (shown->rarityImage) shown->rarityImage->color = rarities ? rarities->GetColor(stack.item) : white;
        }
    }

    if (buttonLootAll) {
        const Ref<Player> looter{&player};
        buttonLootAll->onClick.SetListener([looter] {
            if (looter) looter->LootAll();
        });
    }
}

}  // namespace qinglan
