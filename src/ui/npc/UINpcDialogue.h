// Talking to a non-player character: its name, its welcome, and a button for each service it offers this player.
// A service's button opens that service's own window, which closes the dialogue. Walking out of reach or targeting
// someone else closes it.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Npc;
class Text;

class UINpcDialogue : public UIPanel {
public:
    Ref<Text> title;
    Ref<Text> welcomeText;
    Ref<Object> offerPanel;
    Prefab<Button> offerButton;  // a button with a Text among its children

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    static UINpcDialogue* singleton(World& world);

    // Opens the dialogue of the living character that the local player targets within reach; else nothing.
    void Show();

protected:
    bool servesNpc() const override { return true; }
    void Refresh(Player& player) override;
};

// The character in reach that the player may talk to: the target, a living Npc within the interaction range.
Npc* NpcInReach(Player& player);

}  // namespace qinglan
