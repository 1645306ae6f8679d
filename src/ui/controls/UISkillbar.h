// The keyboard hotbar: the ten entries with their keys, used by key or by click, and automatic attack on a monster
// target. It switches its own object off when it starts, so a phone build reads no skill keys; a scene that wants
// them switches it on again.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class UISkillbarSlot;

class UISkillbar : public UIPanel {
public:
    Prefab<UISkillbarSlot> slot;
    Ref<Object> content;

    void Describe(Fields& f) override;
    void Start() override;

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;
};

// The attack that the hotbar and the touch controls make by themselves, while the setting is on: the first skill,
// at a monster target, while the player stands idle.
void AutoAttack(Player& player);

}  // namespace qinglan
