// The living-skills window: the local player's fishing, planting, mining and crafting, each with its level, its
// experience bar and the share of the next level already earned. It only shows; it sends nothing.
#pragma once

#include <string>
#include <vector>

#include "ui/UIPanel.h"

namespace qinglan {

class Slider;
class Text;

// One skill's line; the window's lines are read by position: fishing, planting, mining, crafting.
class listLivingSkills : public Component {
public:
    std::string CraftingSkillName;
    Ref<Text> textName;
    Ref<Slider> sliderExp;
    Ref<Text> textPercent;
    Ref<Text> textLevel;

    void Describe(Fields& f) override;
};

class UILivingSkillsInfo : public UIPanel {
public:
    static constexpr size_t rows = 4;

    std::vector<Ref<listLivingSkills>> ListLivingSkills;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

protected:
    void Refresh(Player& player) override;
};

}  // namespace qinglan
