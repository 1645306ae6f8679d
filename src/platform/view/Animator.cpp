/*
 * Picks a state from the parameters, counts the seconds spent in it and writes the matching frame
 * to the renderer. `_chosen` is what the parameters last asked for and `_state` is what is shown;
 * they part only through Play. Update runs Choose, Enter and Show in that order, so a new state
 * appears from its first frame in the same update.
 */
#include "platform/view/Animator.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/SpriteSheet.h"

namespace qinglan {

void Animator::Describe(Fields& f) {
    f.value("controller", controller);
    f.optionalLink("renderer", renderer);
}

void Animator::Update() {
    if (!controller) {
        _chosen = _state = nullptr;
        return;
    }

    _seconds += deltaTime();
    // Compared with the last choice, not with the shown state: after Play("Attack") over a chosen
    // "Idle", Attack goes on for as long as the choice stays "Idle".
    if (const AnimationState& chosen = Choose(); &chosen != _chosen) {
        _chosen = &chosen;
        Enter(chosen);
    }
    Show();
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (const auto found = _parameters.find(parameter); found != _parameters.end()) {
        found->second = value;
    } else if (value != 0) {
        // A zero needs no entry, since GetFloat reads a missing parameter as 0.
        _parameters.emplace(parameter, value);
    }
}

float Animator::GetFloat(std::string_view parameter) const {
    const auto found = _parameters.find(parameter);
    return found == _parameters.end() ? 0 : found->second;
}

void Animator::Play(std::string_view stateName) {
    const AnimationState* state = controller ? controller->Find(stateName) : nullptr;
    if (!state || !enabled()) return;

    // Takes in parameters set just before, which the next Update would otherwise see as a new
    // choice and let replace the played state.
    _chosen = &Choose();
    Enter(*state);
    Show();
}

float Animator::ClipLength(std::string_view stateName) const {
    const AnimationState* state = controller ? controller->Find(stateName) : nullptr;
    return state ? static_cast<float>(state->Toward(look()).frames.size()) / state->framesPerSecond : 0;
}

const AnimationState& Animator::Choose() const {
    for (const AnimationState& state : controller->states) {
        if (!state.when.empty() && GetBool(state.when)) return state;
    }
    return controller->states.back();
}

void Animator::Enter(const AnimationState& state) {
    _state = &state;
    _seconds = 0;
}

void Animator::Show() {
    if (!renderer) return;

    const auto [frames, mirrored] = _state->Toward(look());
    const int64_t count = std::ssize(frames);
    const int64_t passed = TruncateToLong(_seconds * _state->framesPerSecond);
    // After 1.25 seconds at 8 frames a second, `passed` is 10: of 4 frames, a loop shows index 2
    // and a single run stays on index 3.
    const std::string& frame = frames[_state->loop ? passed % count : std::min(passed, count - 1)];
    // A frame shows for several updates: its cell is sought in the sheet by name only when the next one comes.
    if (&frame != _frame || controller->sheet != _frameSheet) {
        _frame = &frame;
        _frameSheet = controller->sheet;
        _frameSprite = controller->sheet->Find(frame);
    }
    renderer->sprite = _frameSprite;

    // A figure that is never mirrored keeps the flip that it was given.
    if (mirrored != _mirrored) renderer->flipX = _mirrored = mirrored;
}

}  // namespace qinglan
