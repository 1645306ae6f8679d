// The keys that the game can be steered with, and their names in content.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/Names.h"

namespace qinglan {

// clang-format off
enum class Key {
    // Values count up from 0 without gaps (A is 1, Z is 26, Digit0 is 27), because Input uses them
    // as indices into bitsets of `keyCount` bits. None comes first, so a value-initialised Key is
    // None.
    None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0, Digit1, Digit2, Digit3,
    Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, UpArrow,
    DownArrow, LeftArrow, RightArrow, Escape, Return, KeypadEnter, Tab, Space, Backspace, Delete, Insert, Home, End,
    PageUp, PageDown, Minus, Equals, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt
};

// The parameter only selects the overload by its type; its value is not read.
constexpr auto NamesOf(Key) {
    using enum Key;
    // A new key needs an entry here as well, since `keyCount` is the length of this list. With a
    // key appended to the enum alone, the last value would equal `keyCount` and lie one past the
    // end of those bitsets. The array's length is deduced, so there is no number to update.
    return std::to_array<Named<Key>>({
        {None, "None"}, {A, "A"}, {B, "B"}, {C, "C"}, {D, "D"}, {E, "E"}, {F, "F"}, {G, "G"}, {H, "H"}, {I, "I"},
        {J, "J"}, {K, "K"}, {L, "L"}, {M, "M"}, {N, "N"}, {O, "O"}, {P, "P"}, {Q, "Q"}, {R, "R"}, {S, "S"}, {T, "T"},
        {U, "U"}, {V, "V"}, {W, "W"}, {X, "X"}, {Y, "Y"}, {Z, "Z"}, {Digit0, "Digit0"}, {Digit1, "Digit1"},
        {Digit2, "Digit2"}, {Digit3, "Digit3"}, {Digit4, "Digit4"}, {Digit5, "Digit5"}, {Digit6, "Digit6"},
        {Digit7, "Digit7"}, {Digit8, "Digit8"}, {Digit9, "Digit9"}, {F1, "F1"}, {F2, "F2"}, {F3, "F3"}, {F4, "F4"},
        {F5, "F5"}, {F6, "F6"}, {F7, "F7"}, {F8, "F8"}, {F9, "F9"}, {F10, "F10"}, {F11, "F11"}, {F12, "F12"},
        {UpArrow, "UpArrow"}, {DownArrow, "DownArrow"}, {LeftArrow, "LeftArrow"}, {RightArrow, "RightArrow"},
        {Escape, "Escape"}, {Return, "Return"}, {KeypadEnter, "KeypadEnter"}, {Tab, "Tab"}, {Space, "Space"},
        {Backspace, "Backspace"}, {Delete, "Delete"}, {Insert, "Insert"}, {Home, "Home"}, {End, "End"},
        {PageUp, "PageUp"}, {PageDown, "PageDown"}, {Minus, "Minus"}, {Equals, "Equals"}, {LeftShift, "LeftShift"},
        {RightShift, "RightShift"}, {LeftControl, "LeftControl"}, {RightControl, "RightControl"}, {LeftAlt, "LeftAlt"},
        {RightAlt, "RightAlt"}
    });
}
// clang-format on

constexpr size_t keyCount = NamesOf(Key{}).size();

}  // namespace qinglan
