// The enhancement bench's window, opened from the smith's dialogue with the bag beside it: the four bench slots
// (equipment, enhancement stones, luck and protection stone), the gold the try costs, the chance on its button, the
// bar of the one-second wait and the last outcome. Bag slots are dragged onto its slots; a click on a filled slot
// takes the item off. Walking away, targeting anyone else or closing it empties the bench.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"

namespace qinglan {

class Button;
class Image;
class Player;
class PlayerUpgrade;
class Text;
class UIDragAndDropable;
class UIShowToolTip;

// One bench slot; its drag-and-drop object's name carries its entry.
class UIUpgradeSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;
    Ref<Button> button;

    void Describe(Fields& f) override;
};

class UIUpgrade : public Component {
public:
    Ref<Object> panel;
    Ref<Object> ingredientContent;  // child i shows entry i
    Ref<Button> upgradeButton;
    Ref<Object> progressBar;  // shown during the one-second wait
    Ref<Image> progressSlider;  // its fill
    Ref<Text> resultText;
    Color successColor{0, 1, 0, 1};
    Color failedColor{1, 0, 0, 1};
    Ref<Text> goldText;
    Ref<Object> panelInventory;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UIUpgrade* singleton(World& world);

    void Show();
    // Empties the bench on the server and forgets the last outcome.
    void OnWindowClose();

private:
    void RefreshSlots(const Player& player, PlayerUpgrade& bench);
    void RefreshButton(const Player& player, PlayerUpgrade& bench);
};

}  // namespace qinglan
