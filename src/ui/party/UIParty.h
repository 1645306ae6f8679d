// The party window (P): the members with their class, level, guild and vitals, the one button each line offers the
// local player (dismiss on the master's own line, leave on one's own, kick on the others' for the master), and the
// master's two sharing switches. Refreshing the switches from the party sends nothing; only a click does.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class Slider;
class Text;
class Toggle;

class UIPartyMemberSlot : public Component {
public:
    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<Object> masterIndicatorText;
    Ref<Text> levelText;
    Ref<Text> guildText;
    Ref<Button> actionButton;
    Ref<Text> actionButtonText;
    Ref<Slider> healthSlider;
    Ref<Slider> manaSlider;

    void Describe(Fields& f) override;
};

class UIParty : public UIPanel {
public:
    Ref<Text> currentCapacityText;
    Ref<Text> maximumCapacityText;
    Prefab<UIPartyMemberSlot> slotTemplate;
    Ref<Object> memberContent;
    Ref<Toggle> experienceShareToggle;
    Ref<Toggle> goldShareToggle;

    UIParty() { hotKey = Key::P; }

    void Describe(Fields& f) override;

protected:
    void Refresh(Player& player) override;
};

// Pops up while an invitation to a party waits for the local player's answer.
class UIPartyInvite : public Component {
public:
    Ref<Object> panel;
    Ref<Text> nameText;
    Ref<Button> acceptButton;
    Ref<Button> declineButton;

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace qinglan
