// The pattern every in-game window follows each frame, so that a panel is only what it shows: without a local player
// it hides; its hot key shows and hides it, unless the player is typing; while hidden nothing is refreshed, so a
// window opened again first shows the state of the frame it opens in; and one that serves a non-player character
// closes as soon as the player walks out of reach or targets someone else.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/Key.h"

namespace qinglan {

class Player;

class UIPanel : public Component {
public:
    Key hotKey = Key::None;
    Ref<Object> panel;  // the window: shown while it is active

    void Describe(Fields& f) override;
    void Update() final;

    bool IsShown() const { return panel && panel->activeSelf(); }
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void SetShown(bool shown);

protected:
    // A panel that serves a non-player character needs the local player's target to be one, within reach.
    virtual bool servesNpc() const { return false; }
    // Panels of the heads-up display show themselves whenever there is a local player.
    virtual bool showsItself() const { return false; }

    // Draws the window from the player's synchronised state. Called only while it is shown.
    virtual void Refresh(Player& player) = 0;
};

}  // namespace qinglan
