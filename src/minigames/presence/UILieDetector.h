// The presence check: a small window, shown at a random place near its home, that asks the player to press the right
// one of two buttons within a minute. The wrong button, or no answer in time, counts a failed check for the character
// on the server and closes the game; a character that fails too many loses its account. Shown when another player
// rings a presence bell at someone who is casting, and now and then by the touch attack button.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace qinglan {

class Button;

class UILieDetector : public Component {
public:
    static constexpr double timeLimit = 60;
    static constexpr float drift = 500;  // canvas units from home, at most
    // How long a failure waits for its count to reach the server before the game closes anyway.
    static constexpr double deliveryPatience = 3;

    Ref<Button> kickButton;  // fails the check
    Ref<Button> verifyButton;  // passes it; content binds it to Verify

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static UILieDetector* singleton(World& world);

    void Show();
    void Verify();  // the check is passed: the window goes, and nothing is sent
    void Fail();

private:
    void PlaceNearHome();
    void MaybeSwapButtons();
    bool Delivered() const;
    Routine QuitOnceDelivered();

    Vec2 _home{};
    bool _failing = false;
};

// The player's side of the check: the server's call to show the window arrives here, bound in content.
class PlayerLieDetector : public Component {
public:
    void Describe(Fields& f) override;

    void Open();
};

}  // namespace qinglan
