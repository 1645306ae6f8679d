// Plays a controller's states on a SpriteRenderer. It advances with the updates, so that layers which copy its frame
// in a late update are in step with it; a parameter set in a late update shows in the next frame.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/view/AnimatorController.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class SpriteRenderer;

class Animator : public Component {
public:
    const AnimatorController* controller = nullptr;
    Ref<SpriteRenderer> renderer;

    void Describe(Fields& f) override;
    void Update() override;

    // Any name will do, and the values outlast a change of controller. "LookX" and "LookY" choose the direction.
    void SetBool(std::string_view parameter, bool value) { SetFloat(parameter, value ? 1 : 0); }
    void SetFloat(std::string_view parameter, float value);
    bool GetBool(std::string_view parameter) const { return GetFloat(parameter) != 0; }
    float GetFloat(std::string_view parameter) const;

    // Shows a state from its start, until the parameters choose another than they do now. Unknown names are ignored.
    void Play(std::string_view stateName);

    // The seconds that one pass takes in the present direction; 0 for an unknown name.
    float ClipLength(std::string_view stateName) const;

    // Empty while nothing is shown.
    std::string_view currentState() const { return _state ? std::string_view{_state->name} : std::string_view{}; }

private:
    const AnimationState& Choose() const;
    Vec2 look() const { return {GetFloat("LookX"), GetFloat("LookY")}; }
    void Enter(const AnimationState& state);
    void Show();

    std::map<std::string, float, std::less<>> _parameters;
    const AnimationState* _chosen = nullptr;
    const AnimationState* _state = nullptr;
    double _seconds = 0;
    bool _mirrored = false;
    // The frame shown last, of the controller's frames, and its cell.
    const std::string* _frame = nullptr;
    const SpriteSheet* _frameSheet = nullptr;
    Sprite _frameSprite;
};

}  // namespace qinglan
