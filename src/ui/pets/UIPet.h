// The pet window: the pet's level and growth, its training, summoning and recalling it, and its two behaviours; and
// the pet's frame on the heads-up display while it is out, with its picture, health and experience.
#pragma once

#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class Slider;
class Text;
class Toggle;

class UIPet : public UIPanel {
public:
    Ref<Button> summonButton;
    Ref<Text> summonButtonText;
    Ref<Button> TrainingButton;
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> experienceText;
    Ref<Text> growthText;
    Ref<Text> healthText;
    Ref<Text> damageText;
    Ref<Text> defenceText;
    Ref<Toggle> autoAttackToggle;
    Ref<Toggle> defendOwnerToggle;
    double canSummonTime = 0;  // before it, neither summoning nor training

    static constexpr double summonWait = 3;
    static constexpr double trainingWait = 0.5;

    void Describe(Fields& f) override;
    void Start() override;

protected:
    void Refresh(Player& player) override;

private:
    double now() const;
};

class UIPetStatus : public UIPanel {
public:
    Ref<Button> backgroundButton;
    Ref<Image> image;
    Ref<Slider> healthSlider;
    Ref<Slider> experienceSlider;
    Ref<Text> healthText;
    Ref<Text> experienceText;

    void Describe(Fields& f) override;

protected:
    bool showsItself() const override;
    void Refresh(Player& player) override;
};

// "9.00(3.000)": a growth, and what it comes to for each level.
std::string GrowthText(float growth, int level);

}  // namespace qinglan
