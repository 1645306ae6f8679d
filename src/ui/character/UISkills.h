// The skills window (hot key R): every skill the class knows, learned or not, with what it does, how long until it
// is ready, and the button that learns or upgrades it with skill experience. A click casts a learned active skill.
// From level 30 a button opens the potence window, where skill experience also buys potence tokens.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIPanel.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {

class UISkillSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<UIDragAndDropable> dragAndDropable;  // drops on the hotbar
    Ref<Image> image;
    Ref<Button> button;  // casts
    Ref<Object> cooldownOverlay;
    Ref<Text> cooldownText;
    Ref<Image> cooldownCircle;
    Ref<Text> descriptionText;
    Ref<Button> upgradeButton;
    Ref<Text> upgradeText;  // the label of the upgrade button

    void Describe(Fields& f) override;
};

class UISkills : public UIPanel {
public:
    static constexpr const char* learnLabel = "学习";
    static constexpr const char* upgradeLabel = "升级";

    Prefab<UISkillSlot> slotPrefab;
    Ref<Object> content;
    Ref<Text> skillExperienceText;
    Ref<Button> potenceButton;
    Ref<Object> potencePanel;  // the potence window, which this button opens from potenceLevel on

    static constexpr int32_t potenceLevel = 30;

    UISkills() { hotKey = Key::R; }
    void Describe(Fields& f) override;

protected:
    void Refresh(Player& player) override;

private:
    void RefreshPotenceButton(const Player& player);
};

}  // namespace qinglan
