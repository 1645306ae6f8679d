// The awakening bench's window, opened from a bench keeper's dialogue with the bag beside it: the one bench slot,
// the gold and the ingredients of the next step, and the button. A bag slot is dragged onto the bench slot; a click
// on it takes the item off. Walking away, targeting anyone else or closing it empties the bench.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class Button;
class Player;
class PlayerRarityUpgrade;
class Text;
class UIUpgradeSlot;

class UIRarityUpgrade : public Component {
public:
    Ref<Object> panel;
    Ref<UIUpgradeSlot> slot;
    Ref<Button> upgradeButton;
    Ref<Text> goldText;
    Ref<Text> TextIngredient;
    Ref<Object> panelInventory;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UIRarityUpgrade* singleton(World& world);

    void Show();
    // Empties the bench on the server.
    void OnWindowClose();

private:
    void RefreshButton(PlayerRarityUpgrade& bench);
};

}  // namespace qinglan
