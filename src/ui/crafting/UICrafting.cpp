/*
 * Redraws the crafting window from the player's crafting component and bag on every Refresh. One
 * pass over the ingredient slots clears stale indices and collects the items given, and those
 * items decide the recipe. The recipe then drives the result icon, the progress bar and whether
 * the buttons may be used. A click and automatic mode share one closure, which marks the craft as
 * in progress before it sends the request, so the next Refresh sees the craft as pending.
 */
#include "ui/crafting/UICrafting.h"

#include <vector>

#include "core/entity/Player.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/crafting/ScriptableRecipe.h"
#include "items/PlayerInventory.h"
#include "items/UIItemRarity.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

const Color successColor{0, 1, 0, 1};
const Color failedColor{1, 0, 0, 1};

// The bag slot an ingredient slot points at, when it still holds something.
bool IsValid(const PlayerInventory& bag, int32_t index) {
    // The range check has to come first, because an unused ingredient slot holds -1. A bag slot
    // that was emptied after it was dragged here counts as invalid too.
    return bag.slots.Has(index) && bag.slots[index].amount > 0;
}

}  // namespace

void UICraftingIngredientSlot::Describe(Fields& f) {
    f.value("tooltip", tooltip);
    f.value("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("button", button);
}

void UICrafting::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("ingredientSlot", ingredientSlot);
    f.value("ingredientContent", ingredientContent);
    f.value("resultSlotImage", resultSlotImage);
    f.value("resultSlotToolTip", resultSlotToolTip);
    f.value("craftButton", craftButton);
    f.value("autoButton", autoButton);
    f.value("progressSlider", progressSlider);
    f.value("resultText", resultText);
    f.value("boolAuto", boolAuto);
}

// A chance of 1 or more gives the bare caption; 0.25 becomes 25.00 and shows as "制作(25.00%)".
std::string UICrafting::CraftCaption(float probability) {
    if (probability >= 1) return "制作";
    return "制作(" + FixedText(probability * 100, 2) + "%)";
}

void UICrafting::Refresh(Player& player) {
    // A window that was hidden since the last frame stops crafting by itself.
    const uint64_t frame = world().time().frame;
    // Refreshes at frames 10 and 11 keep automatic mode on; one at 10 followed by one at 12 means
    // a frame was skipped and turns it off.
    if (frame > _lastRefreshFrame + 1) boolAuto = false;
    // Stored before the early return below, so that a missing component is not mistaken for a
    // hidden window.
    _lastRefreshFrame = frame;
    if (!player.crafting || !player.inventory) return;
    PlayerCrafting& crafting = *player.crafting;
    const PlayerInventory& bag = *player.inventory;

    if (ingredientContent)
        UIUtils::BalanceSlots(ingredientSlot, static_cast<int>(crafting.indices.size()), *ingredientContent);
    std::vector<ItemSlot> given;
    int i = 0;
    // Without a content object the loop runs over an empty list, and nothing counts as given.
    for (Object* child : ingredientContent ? ingredientContent->children() : std::vector<Object*>{}) {
        auto* shown = child->Get<UICraftingIngredientSlot>();
        if (!shown || i >= static_cast<int>(crafting.indices.size())) break;
        // A reference, so the -1 written below lands in the crafting component itself and the
        // craft request carries the cleared index as well.
        int32_t& index = crafting.indices[static_cast<size_t>(i)];
        if (!IsValid(bag, index)) index = -1;
        const ItemSlot slot = index == -1 ? ItemSlot{} : bag.slots[index];
        if (index != -1) given.push_back(slot);
        UIItemSlotLook::Draw({.tooltip = shown->tooltip.get(),
                              .dragAndDropable = shown->dragAndDropable.get(),
                              .image = shown->image.get(),
                              .amountOverlay = shown->amountOverlay.get(),
                              .amountText = shown->amountText.get()},
                             slot, player);
        // The name is the position among the ingredient slots, from 0, and not the index of the
        // bag slot shown there.
        if (UIDragAndDropable* drag = shown->dragAndDropable.get()) drag->object().name = std::to_string(i);
        if (Button* button = shown->button.get()) {
            // Dropped on every refresh, so an empty slot, or a bag that allows no operations just
            // now, leaves a button without any action.
            button->onClick.RemoveListeners();
            if (index != -1 && bag.InventoryOperationsAllowed()) {
                // The click comes later than this call, when the component may be gone; hence the
                // Ref and the check inside the listener.
                const Ref<PlayerCrafting> owner{&crafting};
                button->onClick.SetListener([owner, i] {
                    if (owner) owner->CmdClearIndex(i);
                });
            }
        }
        ++i;
    }

    const ScriptableRecipe* recipe = ScriptableRecipe::Find(world().content(), given);
    const bool inCraft = player.state() == EntityState::crafting;
    if (recipe) {
        const ItemSlot made{Item{*recipe->result}, 1};
        SetIcon(resultSlotImage, &recipe->result->image);
        if (UIShowToolTip* tip = resultSlotToolTip.get()) {
            if (!tip->enabled()) tip->SetEnabled(true);
            // The text is built only while the tooltip is on screen, which spares the work on all
            // other frames.
            if (tip->IsVisible()) tip->text = made.ToolTip(UIItemRarity::singleton(world()));
        }
        ShowObject(progressSlider ? Ref<Object>{&progressSlider->object()} : Ref<Object>{}, inCraft);
        if (progressSlider && inCraft) {
            const float time = recipe->craftingTime;
            // The component keeps only the end, so the start is worked back from it: an end at 100
            // with a time of 4 gives 96, and at 97 the bar stands at 0.25. A time of zero shows a
            // full bar instead of dividing by it.
            const double started = crafting.endTime.value() - time;
            progressSlider->SetValueWithoutNotify(time <= 0 ? 1 : static_cast<float>((now() - started) / time));
        }
    } else {
        SetIcon(resultSlotImage, nullptr);
        if (UIShowToolTip* tip = resultSlotToolTip.get(); tip && tip->enabled()) tip->SetEnabled(false);
        ShowObject(progressSlider ? Ref<Object>{&progressSlider->object()} : Ref<Object>{}, false);
    }

    if (Text* outcome = resultText.get()) {
        // Every state other than these two blanks the text, so an old outcome disappears as soon
        // as the next craft is marked as in progress.
        if (crafting.state == CraftingState::Success) {
            SetText(resultText, "成功!");
            outcome->color = successColor;
        } else if (crafting.state == CraftingState::Failed) {
            SetText(resultText, "失败:(");
            outcome->color = failedColor;
        } else {
            SetText(resultText, "");
        }
    }

    // The recipe is tested first because the last term reads its result. The InProgress test
    // covers the time between sending a request and the player entering the crafting state, and
    // the bag must have room for one result.
    const bool canCraft =
        recipe && !inCraft && crafting.state != CraftingState::InProgress && bag.CanAdd(Item{*recipe->result}, 1);
    const Ref<PlayerCrafting> sender{&crafting};
    // Copied by value, so the click handler needs no pointer to the recipe. It is empty when no
    // recipe matches, but then canCraft is false.
    const std::string recipeName = recipe ? recipe->name() : std::string{};
    const auto craft = [sender, recipeName] {
        if (!sender) return;
        // Set locally without waiting for the answer; otherwise automatic mode would send another
        // request on the next frame.
        sender->state = CraftingState::InProgress;
        sender->CmdCraft(recipeName, sender->indices);
    };
    if (craftButton) {
        craftButton->interactable = canCraft;
        if (Text* caption = craftButton->object().GetInChildren<Text>()) {
            // With no recipe the chance counts as 1, which gives the caption without a percentage.
            caption->text = CraftCaption(recipe ? recipe->probability : 1);
        }
        craftButton->onClick.SetListener(craft);
    }
    if (autoButton) {
        // Stays usable while automatic mode is on, even though canCraft is false during a craft;
        // the player could not stop it otherwise.
        autoButton->interactable = boolAuto || canCraft;
        if (Text* caption = autoButton->object().GetInChildren<Text>()) caption->text = boolAuto ? "停止" : "自动";
        autoButton->onClick.SetListener([this] { boolAuto = !boolAuto; });
    }
    // When canCraft is false, for example with a full bag, nothing is sent but the mode stays on,
    // and crafting resumes once the condition holds again.
    if (boolAuto && canCraft) craft();
}

}  // namespace qinglan
