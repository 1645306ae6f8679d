// A widget that draws itself into its box. Graphics are drawn parents first, siblings in order, so the last child is
// in front. One that is not a `raycastTarget` lets the pointer through, as a drag image or a tooltip must.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"

namespace qinglan {

class DrawList;
class RectTransform;
struct Bounds;

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    void Describe(Fields& f) override;

    RectTransform* rectTransform() const;

    // `box` is in screen pixels; `tint` is the colour of a selectable that owns it, else white.
    virtual void Paint(DrawList& list, const Bounds& box, float scale, Color tint) const = 0;

    // The size its content asks for, in canvas units, for layout groups that fit their children. None is {0, 0}.
    virtual Vec2 PreferredSize(float /*width*/) const { return {}; }
};

Color operator*(Color a, Color b);

}  // namespace qinglan
