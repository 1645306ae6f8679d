// Where a widget sits: a box anchored to its parent's box, measured in the reference pixels of its canvas, Y downward.
// Content gives `anchor` (a name such as TopLeft or Stretch, or [minX, minY, maxX, maxY] as fractions of the parent),
// `pivot`, `offset` (of the pivot from the anchors) and `size` (added to the anchors' span), so that
// `{anchor: Stretch, size: [-20, -20]}` leaves a margin of 10 on every side. A template that gives new anchors without
// a size does not take its base's size on the axes it stretches: that size was meant for the base's anchors.
#pragma once

#include <optional>

#include "platform/base/Geometry.h"
#include "platform/scene/Component.h"

namespace qinglan {

class CanvasScaler;
class ContentReader;
struct ContentNode;

// How content names the anchors: a name or four fractions, with the pivot that suits them.
struct RectAnchor {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};

void ReadValue(ContentReader& reader, const ContentNode& node, RectAnchor& anchor);

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    // As laid out for this frame; a layout group of the parent may have placed it.
    const Bounds& rect() const { return _rect; }  // in canvas units, from the canvas's top left
    Bounds screenRect() const;
    Vec2 size() const { return _rect.size(); }
    CanvasScaler* canvas() const;  // none outside a canvas
    float scale() const;  // screen pixels per canvas unit

    bool ContainsScreenPoint(Vec2 point) const { return screenRect().Contains(point); }
    Vec2 ScreenToCanvas(Vec2 point) const;

    // Moves the box by a distance on the screen, as a dragged window does.
    void MoveOnScreen(Vec2 screenDelta);

    // Laying out.
    void SetRect(const Bounds& rect) { _rect = rect; }
    // The canvas that lays it out, known until it is laid out again: widgets ask for it many times a frame, and
    // the walk up to it looks into every component on the way.
    void SetCanvas(CanvasScaler& canvas);
    Bounds RectWithin(const Bounds& parent) const;  // where the anchors alone put it

private:
    RectAnchor _anchor;
    std::optional<Vec2> _pivot;
    std::optional<Vec2> _size;
    Bounds _rect{{0, 0}, {100, 100}};
    Ref<CanvasScaler> _canvas;
    const Object* _canvasFoundUnder = nullptr;  // the parent then: moved elsewhere, it walks up again
};

}  // namespace qinglan
