// The loot window of a dead monster that the player targets: its gold with the player's bonus, and its stacks. Only
// the loot's owner, the first player to hit the monster, can take anything; a stack the bag cannot hold whole cannot
// be clicked. The monster's interaction opens it; it closes once the corpse is out of reach or empty.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class Monster;
class Text;
class UIDragAndDropable;
class UIShowToolTip;

class UILootSlot : public Component {
public:
    Ref<Button> button;
    Ref<UIShowToolTip> tooltip;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Text> nameText;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;
    Ref<Image> background;

    void Describe(Fields& f) override;
};

class UILoot : public UIPanel {
public:
    Ref<Button> goldButton;
    Ref<Text> goldText;
    Color hasGoldColor{1, 235.0f / 255, 4.0f / 255, 1};
    Color emptyGoldColor{0.5f, 0.5f, 0.5f, 1};
    Prefab<UILootSlot> slot;
    Ref<Object> content;
    Ref<Button> buttonLootAll;

    void Describe(Fields& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static UILoot* singleton(World& world);

    // Opens the window on the corpse in reach, if it has loot; else nothing.
    void Show();

protected:
    void Refresh(Player& player) override;
};

// The corpse whose loot the player could take now: the target, a dead monster within reach that still has some.
Monster* LootInReach(Player& player);

// Whether the player owns the monster's loot: nobody owns it yet, or this player hit first.
bool OwnsLoot(const Player& player, const Monster& monster);

}  // namespace qinglan
