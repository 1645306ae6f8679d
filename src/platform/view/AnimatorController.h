// The animations of one look, and the parameters that choose among them. Frames are named cells of `sheet`, so a
// controller with a `base` and another sheet is the same figure in another skin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/scene/Asset.h"

namespace qinglan {

class SpriteSheet;

struct AnimationState {
    using Frames = std::vector<std::string>;

    struct Facing {
        const Frames& frames;
        bool mirrored = false;
    };

    std::string name;
    std::string when;  // a bool parameter; without one, only the last state is ever chosen, and others must be played
    Frames frames;  // for every direction that has none of its own
    Frames up;
    Frames down;
    Frames left;  // `right` mirrored when left out
    Frames right;
    float framesPerSecond = 8;
    bool loop = true;

    void Describe(Fields& f);

    // Down when `look` is zero.
    Facing Toward(Vec2 look) const;
};

class AnimatorController : public Asset {
public:
    const SpriteSheet* sheet = nullptr;
    std::vector<AnimationState> states;  // the first whose condition holds is shown, else the last

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    const AnimationState* Find(std::string_view stateName) const;

private:
    void Validate(const AnimationState& state, Validation& check) const;
};

}  // namespace qinglan
