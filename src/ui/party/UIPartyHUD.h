// The other members of the local player's party beside its own vitals: each one's class, name, health and mana, a
// mark on the master, and a press that targets the member. Members far away or out of sight fade as the scene's
// curve says; one out of sight keeps the bars it last showed.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "platform/view/Curve.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class Slider;
class Text;

class UIPartyHUDMemberSlot : public Component {
public:
    Ref<Button> backgroundButton;
    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<Object> masterIndicatorText;
    Ref<Slider> healthSlider;
    Ref<Slider> manaSlider;

    void Describe(Fields& f) override;
};

class UIPartyHUD : public UIPanel {
public:
    Prefab<UIPartyHUDMemberSlot> slotPrefab;
    Ref<Object> memberContent;
    Curve alphaCurve;  // from distance over the range of sight to opacity

    void Describe(Fields& f) override;

protected:
    bool showsItself() const override;
    void Refresh(Player& player) override;
};

}  // namespace qinglan
