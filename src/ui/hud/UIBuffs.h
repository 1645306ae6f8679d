// The row of buffs on a creature, one slot per buff in the order of its synchronised list, each with its icon and a
// bar that empties as the buff runs out. The player's own row is always shown; the target frame fills another.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Image.h"
#include "ui/UIPanel.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {

class Skills;

class UIBuffSlot : public Component {
public:
    Ref<Image> image;
    Ref<UIShowToolTip> tooltip;
    Ref<Image> slider;  // the remaining time: full when given, empty when it runs out

    void Describe(Fields& f) override;
};

// Makes `parent` hold one slot for each buff of `skills` and draws them at network time `now`.
void ShowBuffs(const Skills& skills, const Prefab<UIBuffSlot>& slot, Object& parent, double now);

class UIBuffs : public UIPanel {
public:
    Prefab<UIBuffSlot> slotPrefab;

    void Describe(Fields& f) override;

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;
};

}  // namespace qinglan
