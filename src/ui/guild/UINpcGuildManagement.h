// The guild manager's window: a guild is founded here for its price under a name that the rule allows, and dissolved
// here by its master once nobody else is left in it. The server checks again; a refused name comes back as a line in
// the chat.
#pragma once

#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class InputField;
class Text;

class UINpcGuildManagement : public UIPanel {
public:
    Ref<Text> createPriceText;
    Ref<InputField> createNameInput;
    Ref<Button> createButton;
    Ref<Button> terminateButton;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UINpcGuildManagement* singleton(World& world);

    // Opens it while the local player stands by the character it targets.
    void Show();

protected:
    bool servesNpc() const override { return true; }
    void Refresh(Player& player) override;
};

}  // namespace qinglan
