// The heads-up display's picture of the local player itself: health and mana, experience, the portrait with its
// level, and the bar of the skill being cast. Each shows itself whenever there is a local player (the cast bar only
// while a cast that wants one runs) and has no hot key or close button.
#pragma once

#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIPanel.h"

namespace qinglan {

class UIHealthMana : public UIPanel {
public:
    Ref<Image> healthSlider;
    Ref<Text> healthStatus;
    Ref<Image> manaSlider;
    Ref<Text> manaStatus;

    void Describe(Fields& f) override;

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;
};

class UIExperienceBar : public UIPanel {
public:
    Ref<Image> slider;
    Ref<Text> statusText;

    void Describe(Fields& f) override;

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;
};

class UIPortrait : public UIPanel {
public:
    Ref<Image> image;
    Ref<Text> levelText;

    void Describe(Fields& f) override;

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;
};

// Not a panel of the common pattern: it shows itself only while its condition holds.
class UICastBar : public Component {
public:
    Ref<Object> panel;
    Ref<Image> slider;
    Ref<Text> skillNameText;
    Ref<Text> progressText;

    void Describe(Fields& f) override;
    void Update() override;
};

// "1500/3000(50.00%)": what the experience bar says.
std::string ExperienceStatus(int64_t current, int64_t needed, float fraction);

}  // namespace qinglan
