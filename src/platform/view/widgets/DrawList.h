// What one frame shows, in the order it is drawn, in screen pixels (Y downward). The view fills it; the device draws
// it. Nothing here knows how pictures or glyphs become pixels, so a test can read what a panel shows without a screen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class ContentReader;
struct ContentNode;

// The inner edges of a nine-slice picture, in screen pixels from each side of the box.
struct Borders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    bool operator==(const Borders&) const = default;
};

// Content spells them [left, top, right, bottom].
void ReadValue(ContentReader& reader, const ContentNode& node, Borders& borders);

enum class FillMethod { Horizontal, Vertical, Radial360 };

struct DrawPicture {
    Sprite sprite;
    Bounds box;
    std::optional<Bounds> area;  // the part of the image, in fractions from its top left; none: the sprite's own
    Color color;
    Borders slice;  // none: the picture is stretched over the box
    float sliceScale = 1;  // screen pixels per unit of the picture's own size, at which a sliced one's edges are drawn
    float fill = 1;  // the part shown, from 0 to 1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool flipX = false;
    bool flipY = false;
    float rotation = 0;  // degrees, counterclockwise on the screen, about the box's centre

    bool operator==(const DrawPicture&) const = default;
};

struct DrawRect {
    Bounds box;
    Color color;

    bool operator==(const DrawRect&) const = default;
};

struct TextStyle {
    float size = 20;  // the height of a line, in screen pixels
    bool bold = false;
    bool italic = false;

    bool operator==(const TextStyle&) const = default;
};

// One run of glyphs in one style, on one line. `origin` is the top left of its line box.
struct DrawGlyphs {
    std::string text;
    Vec2 origin{};
    TextStyle style;
    Color color;
    Color outline{0, 0, 0, 0};  // transparent for none

    bool operator==(const DrawGlyphs&) const = default;
};

struct DrawLine {
    Vec2 from{};
    Vec2 to{};
    Color color;
    float width = 1;

    bool operator==(const DrawLine&) const = default;
};

// Everything drawn between a PushClip and its PopClip is cut to the box (and to the boxes of outer clips).
struct PushClip {
    Bounds box;

    bool operator==(const PushClip&) const = default;
};
struct PopClip {
    bool operator==(const PopClip&) const = default;
};

using DrawCommand = std::variant<DrawPicture, DrawRect, DrawGlyphs, DrawLine, PushClip, PopClip>;

class DrawList {
public:
    Color background{0, 0, 0, 1};

    template <class Command>
    void Add(Command&& command) {
        _commands.emplace_back(std::in_place_type<std::remove_cvref_t<Command>>, std::forward<Command>(command));
    }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    void Clear() {
        _commands.clear();
        _groundEnd = 0;
    }

    // What was added so far is the ground: drawn first over the background, unclipped, under all the rest. It
    // changes far more seldom than what stands on it, so a display may keep it drawn while its commands stay the same.
    void EndGround() { _groundEnd = _commands.size(); }
    std::span<const DrawCommand> ground() const { return {_commands.data(), _groundEnd}; }

    // Every text drawn, joined line by line: what a test reads to know what the screen says.
    std::string AllText() const;

private:
    std::vector<DrawCommand> _commands;
    size_t _groundEnd = 0;
};

}  // namespace qinglan
