/*
 * Draws one hotbar button in one of four forms: a skill, an item, the attack button or nothing.
 * The widgets are reused as entries change, so each Show method sets the click, tooltip, dragging,
 * picture, cooldown and amount; leaving one out would let the previous entry's value show through.
 * The small setters below them tolerate widgets that a scene has not wired. FindSkillbarTarget is
 * the lookup both bars use to turn a stored name into something to show.
 */
#include "ui/controls/UISkillbarSlot.h"

#include "core/entity/Player.h"
#include "core/skills/Skill.h"
#include "core/skills/Skills.h"
#include "items/Equipment.h"
#include "items/ItemSlot.h"
#include "items/PlayerInventory.h"
#include "items/UIItemRarity.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {

namespace {

constexpr Color opaque{1, 1, 1, 1};
constexpr Color invisible{0, 0, 0, 0};

// Acts only on a real change, since the bars call this on every refresh.
void SetActive(const Ref<Object>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

void UISkillbarSlot::Describe(Fields& f) {
    f.value("tooltip", tooltip);
    f.value("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("button", button);
    f.value("cooldownOverlay", cooldownOverlay);
    f.value("cooldownText", cooldownText);
    f.value("cooldownCircle", cooldownCircle);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("hotkeyText", hotkeyText);
}

void UISkillbarSlot::SetIndex(int index) {
    // The number goes on the draggable object when there is one, otherwise on the slot's own
    // object.
    Object& named = dragAndDropable ? dragAndDropable->object() : object();
    std::string name = std::to_string(index);
    if (named.name != name) named.name = std::move(name);
}

void UISkillbarSlot::ShowSkill(const Skill& skill, bool ready, bool draggable, std::function<void()> onClick) {
    // A skill that is not ready loses its click action as well as its interactable state.
    SetClick(ready ? std::move(onClick) : nullptr, ready);
    // The lambda captures by reference, which works only because SetTooltip calls it before
    // returning and does not store it.
    SetTooltip(true, [&] { return skill.ToolTip(); });
    SetDraggable(draggable);
    ShowPicture(skill.image() ? *skill.image() : Sprite{});
    const float remaining = skill.CooldownRemaining(world().now());
    const float cooldown = skill.cooldown();
    // The circle shows the share still to wait: 3 left of 12 fills 0.25. A skill without a
    // cooldown would divide by zero, hence the test.
    SetCooldown(remaining, cooldown > 0 ? remaining / cooldown : 0);
    SetAmount(0);
}

void UISkillbarSlot::ShowItem(const Player& player, const ItemSlot& slot, bool draggable,
                              std::function<void()> onClick) {
    // Read before the move below, after which onClick can no longer tell whether an action was
    // given.
    const bool clickable = static_cast<bool>(onClick);
    SetClick(std::move(onClick), clickable);
    SetTooltip(true, [&] { return slot.ToolTip(UIItemRarity::singleton(world())); });
    SetDraggable(draggable);
    ShowPicture(slot.item.image());
    // Items pass no remaining time, so they show the filling circle but no number.
    SetCooldown(0, UIItemSlotLook::CooldownFill(slot, player));
    SetAmount(slot.amount);
}

void UISkillbarSlot::ShowNothing() {
    SetClick(nullptr, false);
    SetTooltip(false, {});
    SetDraggable(false);
    if (image) {
        image->color = invisible;
        image->sprite = Sprite{};
    }
    SetCooldown(0, 0);
    SetAmount(0);
}

void UISkillbarSlot::ShowAttack(const Skill* skill, std::function<void()> onClick) {
    // Stays clickable even without a skill to picture, because the attack button also loots and
    // seeks a target.
    SetClick(std::move(onClick), true);
    SetTooltip(false, {});
    SetDraggable(false);
    ShowPicture(skill && skill->image() ? *skill->image() : Sprite{});
    SetCooldown(0, 0);
    SetAmount(0);
}

void UISkillbarSlot::ShowPicture(const Sprite& picture) {
    if (!image) return;
    // Without a picture the slot stays a bare frame rather than a white square.
    image->color = picture ? opaque : invisible;
    image->sprite = picture;
}

void UISkillbarSlot::SetClick(std::function<void()> onClick, bool interactable) {
    if (!button) return;
    button->interactable = interactable;
    if (onClick) {
        button->onClick.SetListener(std::move(onClick));
    } else {
        // Without this the reused button would keep the action of the entry it showed before.
        button->onClick.RemoveListeners();
    }
}

// The text function may be empty when the tooltip is off, as in ShowNothing and ShowAttack, so it
// must be called only under the test for on; calling an empty std::function throws.
void UISkillbarSlot::SetTooltip(bool on, const std::function<std::string()>& text) {
    if (!tooltip) return;
    if (tooltip->enabled() != on) tooltip->SetEnabled(on);
    // Tooltip texts are built only while one is shown.
    if (on && tooltip->IsVisible()) tooltip->text = text();
}

void UISkillbarSlot::SetDraggable(bool draggable) {
    if (dragAndDropable) dragAndDropable->dragable = draggable;
}

void UISkillbarSlot::SetCooldown(float remaining, float fill) {
    SetActive(cooldownOverlay, remaining > 0);
    // The label is left alone at zero, since its overlay has just been hidden.
    if (remaining > 0) SetText(cooldownText, FixedText(remaining, 0));
    if (cooldownCircle) cooldownCircle->fillAmount = fill;
}

void UISkillbarSlot::SetAmount(int amount) {
    // A single item shows no number; a stack of 5 shows 5. Skills pass 0 to hide the overlay.
    SetActive(amountOverlay, amount > 1);
    if (amount > 1) SetText(amountText, std::to_string(amount));
}

// Searches the skills, then the bag, then the equipment, and the first match wins: an item both
// carried and worn resolves to the one in the bag, which can be used. A found kind also tells the
// caller that the component behind it exists. The index is a position at this moment, so the bars
// look it up anew on each refresh instead of keeping it.
SkillbarTarget FindSkillbarTarget(const Player& player, const std::string& reference) {
    using Kind = SkillbarTarget::Kind;
    if (reference.empty()) return {};
    if (player.skills) {
        if (const int index = player.skills->GetSkillIndexByName(reference); index >= 0) return {Kind::Skill, index};
    }
    if (player.inventory) {
        if (const int index = player.inventory->GetItemIndexByName(reference); index >= 0) {
            return {Kind::BagItem, index};
        }
    }
    if (player.equipment) {
        if (const int index = player.equipment->GetItemIndexByName(reference); index >= 0) {
            return {Kind::EquippedItem, index};
        }
    }
    return {};
}

}  // namespace qinglan
