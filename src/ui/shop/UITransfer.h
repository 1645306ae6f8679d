// The list of travel destinations: a button for each named place of the paid warp, which takes the player there for
// one mall coin. The minimap's button shows and hides it; without a local player it stays hidden.
#pragma once

#include <vector>

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Text;

class UITransfer : public UIPanel {
public:
    Prefab<Button> buttonTemplate;  // a button with a Text among its children
    Ref<Object> content;
    Ref<Text> coinsText;
    std::vector<Ref<Button>> allButton;
    std::vector<Ref<Text>> allText;

    void Describe(Fields& f) override;

protected:
    void Refresh(Player& player) override;
};

}  // namespace qinglan
