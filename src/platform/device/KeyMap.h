// Which of the game's keys and buttons an SDL key or mouse button is. Keys are read by their place on the keyboard, so
// movement sits under the left hand whatever the layout.
#pragma once

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_scancode.h>

#include <optional>

#include "platform/view/Key.h"
#include "platform/view/PointerRouter.h"

namespace qinglan {

Key KeyOf(SDL_Scancode code);  // None for one the game does not use

inline std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace qinglan
