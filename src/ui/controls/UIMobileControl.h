// The touch controls of a phone: an attack button, buttons for hotbar entries 1 to 9, and an interact button. The
// attack button also loots the corpse in reach and finds a monster to fight; the item buttons drink a potion by
// themselves once its pool falls to half. Every few thousand attack presses the presence check comes up. Walking is
// the joystick's, read by the player's movement.
#pragma once

#include <vector>

#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class UISkillbarSlot;

class UIMobileControl : public UIPanel {
public:
    std::vector<Ref<UISkillbarSlot>> slots;  // 0 attacks; i shows hotbar entry i
    Ref<Button> InteractiveButton;
    bool isMobile = false;
    bool alreadySet = false;
    int attackButtonCount = 0;

    // A player who is 30 levels above a corpse's monster does not loot it with the attack button.
    static constexpr int attackLootLevelMargin = 30;
    static constexpr int presenceCheckPresses = 3000;

    void Describe(Fields& f) override;
    void Start() override;

    void Attack();
    void Interact();

protected:
    bool showsItself() const override { return isMobile; }
    void Refresh(Player& player) override;

private:
    void ShowEntry(Player& player, int index);
};

}  // namespace qinglan
