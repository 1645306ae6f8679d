// One button of the hotbar or of the touch controls, and how it shows what its entry names: a skill with its
// cooldown, an item with its amount and its category's cooldown, or nothing at all.
#pragma once

#include <functional>
#include <string>

#include "platform/view/Sprite.h"

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace qinglan {

class Button;
class Image;
class Player;
class Text;
class UIDragAndDropable;
class UIShowToolTip;
struct ItemSlot;
struct Skill;

class UISkillbarSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Button> button;
    Ref<Object> cooldownOverlay;
    Ref<Text> cooldownText;
    Ref<Image> cooldownCircle;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Text> hotkeyText;

    void Describe(Fields& f) override;

    // What the slot's drag element is called: its entry's index.
    void SetIndex(int index);

    // `onClick` none: the button does nothing.
    void ShowSkill(const Skill& skill, bool ready, bool draggable, std::function<void()> onClick);
    void ShowItem(const Player& player, const ItemSlot& slot, bool draggable, std::function<void()> onClick);
    void ShowNothing();
    // The attack button: the first skill's picture and nothing else.
    void ShowAttack(const Skill* skill, std::function<void()> onClick);

private:
    void ShowPicture(const Sprite& picture);
    void SetClick(std::function<void()> onClick, bool interactable);
    void SetTooltip(bool on, const std::function<std::string()>& text);
    void SetDraggable(bool draggable);
    void SetCooldown(float remaining, float fill);
    void SetAmount(int amount);
};

// Where a hotbar entry's name leads, looked for in this order: the player's skills, the bag, the equipment.
struct SkillbarTarget {
    enum class Kind { Nothing, Skill, BagItem, EquippedItem };
    Kind kind = Kind::Nothing;
    int index = -1;
};
SkillbarTarget FindSkillbarTarget(const Player& player, const std::string& reference);

}  // namespace qinglan
