// The advert provider the game ships: a card of the game's own that stands for a few seconds, counting down, and
// then reports a full watch. Closing it early reports nothing.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/AdvertProvider.h"

namespace qinglan {

class Button;
class Text;

class UIAdvertCard : public Component, public AdvertProvider {
public:
    Ref<Object> panel;
    Ref<Text> countdownText;
    Ref<Button> closeButton;
    double seconds = 5;
    std::string countdownFormat = "{0} 秒后可领取奖励";

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

    bool IsShowing() const override { return panel && panel->activeSelf(); }
    void ShowAdvert() override;

private:
    void Close();

    double _endTime = 0;
};

}  // namespace qinglan
