// The gem bench's window, opened from the jeweller's dialogue with the bag beside it: the gem's slot and the
// pearl's, the gold and the chance of the next try, and the button. Bag slots are dragged onto either bench slot and
// go where their kind belongs; a click on a filled slot takes it off. Walking away, targeting anyone else or closing
// it empties the bench.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class Button;
class Player;
class PlayerGem;
class Text;
class UIUpgradeSlot;

class UIGemUpgrade : public Component {
public:
    Ref<Object> panel;
    Ref<UIUpgradeSlot> slot;  // the gem
    Ref<UIUpgradeSlot> slot1;  // the pearl
    Ref<Button> upgradeButton;
    Ref<Text> goldText;
    Ref<Text> TextIngredient;  // the chance of a try
    Ref<Object> panelInventory;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UIGemUpgrade* singleton(World& world);

    void Show();
    // Empties both entries of the bench on the server.
    void OnWindowClose();

private:
    void RefreshButton(const Player& player, PlayerGem& bench);
};

}  // namespace qinglan
