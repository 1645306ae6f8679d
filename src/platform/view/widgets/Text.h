// Text in a box. Markup is on by default; whatever a player typed is shown with `richText` and `singleLine` set, so
// that a name or a chat line can neither forge a coloured system line nor start a line of its own.
#pragma once

#include <array>
#include <string>

#include "platform/base/Names.h"
#include "platform/view/widgets/Graphic.h"
#include "platform/view/widgets/TextLayout.h"

namespace qinglan {

constexpr auto NamesOf(TextAnchor) {
    using enum TextAnchor;
    return std::array{
        Named{UpperLeft, "UpperLeft"},   Named{UpperCenter, "UpperCenter"},   Named{UpperRight, "UpperRight"},
        Named{MiddleLeft, "MiddleLeft"}, Named{MiddleCenter, "MiddleCenter"}, Named{MiddleRight, "MiddleRight"},
        Named{LowerLeft, "LowerLeft"},   Named{LowerCenter, "LowerCenter"},   Named{LowerRight, "LowerRight"}};
}

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 20;  // canvas units
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    bool richText = true;
    bool wrap = true;
    bool singleLine = false;
    float lineSpacing = 1.2f;
    float hangingIndent = 0;  // canvas units; where the rows of a wrapped line start
    Color outline{0, 0, 0, 0};

    void Describe(Fields& f) override;
    void Paint(DrawList& list, const Bounds& box, float scale, Color tint) const override;
    Vec2 PreferredSize(float width) const override;

    TextSettings settings(float scale) const;
    // Laid out in its box, in screen pixels.
    LaidOutText LaidOut() const;

private:
    mutable KeptLayout _painted;
    mutable KeptLayout _measured;
};

}  // namespace qinglan
