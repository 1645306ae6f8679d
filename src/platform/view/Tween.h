// Turns an object to an angle over a time, slow at both ends, as a wheel that is spun and comes to rest. It sets the
// object's own rotation each frame and tells its listener, and tells another when it arrives. The turn is taken as
// given, whole turns included, and never shortened to the nearer way round.
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace qinglan {

// From 0 to 1 as t goes from 0 to 1: the fourth power of the time on the way up, mirrored on the way down.
float EaseInOutQuart(float t);

class Tween : public Component {
public:
    void Update() override;

    // Starts from the object's rotation now, replacing any turn under way without telling its listeners.
    void RotateTo(float degrees, float seconds, std::function<void(float)> onUpdate, std::function<void()> onComplete);
    bool IsRunning() const { return _running; }

private:
    bool _running = false;
    float _from = 0;
    float _to = 0;
    float _seconds = 0;
    float _elapsed = 0;
    std::function<void(float)> _onUpdate;
    std::function<void()> _onComplete;
};

}  // namespace qinglan
