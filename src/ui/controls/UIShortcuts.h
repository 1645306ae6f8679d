// The bar of buttons that open and close the main windows, a reminder that pulses while attribute points wait to be
// spent, and the quit button, locked while the character is still in combat.
#pragma once

#include <array>

#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;

class UIShortcuts : public UIPanel {
public:
    struct Shortcut {
        Ref<Button> button;
        Ref<Object> window;
    };

    // In the order their buttons are bound: bag, equipment, skills, character, quests, crafting, party, guild, item
    // mall, living skills, pet, settings.
    Shortcut inventory, equipment, skills, characterInfo, quests, crafting, party, guild, itemMall, livingSkill, pet,
        setting;
    Ref<Image> AbilityPointReminder;
    Ref<Button> quitButton;
    // The login screen's window that asks whether to quit or to restart; without one, quitting quits at once.
    Ref<Object> quitRestartPanel;

    void Describe(Fields& f) override;
    void Start() override;

    static std::string QuitCaption(double remainingLogoutTime);

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;

private:
    std::array<Shortcut*, 12> shortcuts();
};

}  // namespace qinglan
