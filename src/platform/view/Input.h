// Keyboard, mouse and fingers. The device layer, or a test, feeds it between frames; the next frame reads what was fed,
// and sees the same from its beginning to its end. Positions are screen points (see Screen).
#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/World.h"
#include "platform/view/Key.h"
#include "platform/view/PointerRouter.h"

namespace qinglan {

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 delta{};  // since the last frame
    bool began = false;
    bool ended = false;  // a lifted finger is listed for one more frame
};

class Input : public System {
public:
    static constexpr int mouse = -1;  // in place of a finger id

    explicit Input(World& world) : _world(world), _router(world) {}
    static Input& Of(World& world) { return world.Service<Input>(); }

    // Set by the widgets.
    std::function<bool(Vec2 point)> isInterfaceAt;
    bool textInputFocused = false;

    // Set by the device: the system clipboard, for a text field's copy, cut and paste.
    std::function<std::string()> readClipboard;
    std::function<void(const std::string&)> writeClipboard;

    bool KeyDown(Key key) const { return _frame.keys.down[static_cast<size_t>(key)]; }
    bool KeyUp(Key key) const { return _frame.keys.up[static_cast<size_t>(key)]; }
    bool KeyHeld(Key key) const { return _frame.keys.held[static_cast<size_t>(key)]; }
    // Pressed this frame, or held so long that it repeats: for moving a caret or deleting.
    bool KeyRepeated(Key key) const { return KeyDown(key) || _frame.repeated[static_cast<size_t>(key)]; }

    // Typing, for the focused text field: what was typed this frame, and the input method's composition, not yet
    // typed, as it stands.
    const std::string& typedText() const { return _frame.typed; }
    const std::string& composition() const { return _frame.composition; }

    // Presses, moves and releases of the mouse's buttons and the fingers, in the order they came.
    const std::vector<PointerEvent>& pointerEvents() const { return _frame.events; }

    // "Horizontal" and "Vertical" are -1, 0 or 1; "Mouse ScrollWheel" is this frame's turn. Any other name throws.
    float AxisRaw(std::string_view axis) const;

    bool MouseHeld(MouseButton button = MouseButton::Left) const {
        return _frame.buttons.held[static_cast<size_t>(button)];
    }
    Vec2 mousePosition() const { return _frame.mousePosition; }
    const std::vector<Touch>& touches() const { return _frame.touches; }

    // A mouse that a finger has taken over from is nowhere, until it is used again.
    bool IsPointerOverInterface(int fingerId = mouse) const;

    // Under the mouse or the finger that was used last; none without a main camera.
    std::optional<Vec2> pointerWorldPosition() const;

    // Feeding.
    void PressKey(Key key);
    void ReleaseKey(Key key) { _fed.keys.Release(static_cast<size_t>(key)); }
    void RepeatKey(Key key) { _fed.repeated.set(static_cast<size_t>(key)); }
    void TypeText(std::string_view text) { _fed.typed += text; }
    void Compose(std::string text) { _fed.composition = std::move(text); }
    void MoveMouse(Vec2 position);
    void PressMouse(MouseButton button = MouseButton::Left);
    void ReleaseMouse(MouseButton button = MouseButton::Left);
    void Scroll(float amount) { _fed.scroll += amount; }  // positive away from the user
    void BeginTouch(int fingerId, Vec2 position);
    void MoveTouch(int fingerId, Vec2 position);
    void EndTouch(int fingerId);

    void BeginFrame() override;

private:
    struct Switches {
        std::bitset<keyCount> down;
        std::bitset<keyCount> up;
        std::bitset<keyCount> held;

        // Whether it changed: a key that repeats is pressed only once.
        bool Press(size_t index);
        bool Release(size_t index);
    };

    struct State {
        Switches keys;
        Switches buttons;
        Vec2 mousePosition{};
        bool fingerUsedLast = false;
        Vec2 pointerPosition{};
        float scroll = 0;
        std::bitset<keyCount> repeated;
        std::string typed;
        std::string composition;  // stays until the input method changes it
        std::vector<Touch> touches;
        std::vector<PointerEvent> events;

        void ForgetChanges();
    };

    bool IsOverInterface(Vec2 point) const { return isInterfaceAt && isInterfaceAt(point); }
    std::optional<Vec2> ToWorld(Vec2 point) const;
    Touch* FindFedTouch(int fingerId);
    void Feed(PointerEvent::Kind kind, int pointer, Vec2 position, MouseButton button = MouseButton::Left);

    World& _world;
    PointerRouter _router;
    State _fed;
    State _frame;
};

}  // namespace qinglan
