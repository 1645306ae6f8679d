/*
 * Holds the states that an Animator picks from, resolves a look direction to a list of frames, and
 * checks the rules that playing relies on. Validation covers a last state to fall back on, a rate
 * above 0 and frames for every direction.
 */
#include "platform/view/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/view/SpriteSheet.h"

namespace qinglan {

void AnimationState::Describe(Fields& f) {
    f.required("name", name);
    f.value("when", when);
    f.value("frames", frames);
    f.value("up", up);
    f.value("down", down);
    f.value("left", left);
    f.value("right", right);
    f.value("framesPerSecond", framesPerSecond);
    f.value("loop", loop);
}

AnimationState::Facing AnimationState::Toward(Vec2 look) const {
    // A tie counts as vertical: (1, 1) shows `up`, while (-2, 1) shows `left`.
    const bool sideways = std::abs(look.x) > std::abs(look.y);
    if (sideways && look.x < 0 && left.empty() && !right.empty()) return {right, true};

    const Frames& own = sideways ? (look.x < 0 ? left : right) : (look.y > 0 ? up : down);
    // Both choices are members, so the reference in Facing outlives this call, and Animator can
    // tell frames apart by address.
    return {own.empty() ? frames : own};
}

void AnimatorController::Describe(Fields& f) {
    f.required("sheet", sheet);
    f.required("states", states);
}

void AnimatorController::OnValidate(Validation& check) {
    // Ends here, because the check of each state looks its cells up in `sheet`.
    if (!sheet) return check.Fail("'sheet' is empty, expected the name of a SpriteSheet");
    if (states.empty() || !states.back().when.empty())
        check.Fail("no default state, expected a last one without 'when'");
    for (const AnimationState& state : states) Validate(state, check);
}

void AnimatorController::Validate(const AnimationState& state, Validation& check) const {
    const auto fail = [&](std::string_view problem) { check.Fail(fmt::format("state '{}' {}", state.name, problem)); };

    // Find returns the first state of a name, so of two namesakes the later one is reported.
    if (Find(state.name) != &state) fail("is there twice, expected a name of its own");
    if (state.framesPerSecond <= 0) fail("never advances, expected 'framesPerSecond' above 0");
    // `left` may be missing, since Toward then mirrors `right`.
    if (state.frames.empty() && (state.up.empty() || state.down.empty() || state.right.empty())) {
        fail("lacks frames, expected 'frames' or all of 'up', 'down' and 'right'");
    }
    for (const auto* frames : {&state.frames, &state.up, &state.down, &state.left, &state.right}) {
        for (const std::string& cell : *frames) {
            if (!sheet->Find(cell)) fail(fmt::format("shows '{}', expected a cell of {}", cell, sheet->name()));
        }
    }
}

const AnimationState* AnimatorController::Find(std::string_view stateName) const {
    const auto found = std::ranges::find(states, stateName, &AnimationState::name);
    return found == states.end() ? nullptr : &*found;
}

}  // namespace qinglan
