#include "platform/view/widgets/RectTransform.h"

#include <array>
#include <string_view>

#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/CanvasScaler.h"

namespace qinglan {
namespace {

struct NamedAnchor {
    std::string_view name;
    Vec2 min;
    Vec2 max;
    Vec2 pivot;
};

// A point anchor pivots on that point; a stretch pivots on the middle of the edge it hugs.
constexpr std::array namedAnchors{
    NamedAnchor{"TopLeft", {0, 0}, {0, 0}, {0, 0}},
    NamedAnchor{"Top", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    NamedAnchor{"TopRight", {1, 0}, {1, 0}, {1, 0}},
    NamedAnchor{"Left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    NamedAnchor{"Center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    NamedAnchor{"Right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    NamedAnchor{"BottomLeft", {0, 1}, {0, 1}, {0, 1}},
    NamedAnchor{"Bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    NamedAnchor{"BottomRight", {1, 1}, {1, 1}, {1, 1}},
    NamedAnchor{"Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    NamedAnchor{"TopStretch", {0, 0}, {1, 0}, {0.5f, 0}},
    NamedAnchor{"BottomStretch", {0, 1}, {1, 1}, {0.5f, 1}},
    NamedAnchor{"LeftStretch", {0, 0}, {0, 1}, {0, 0.5f}},
    NamedAnchor{"RightStretch", {1, 0}, {1, 1}, {1, 0.5f}},
};

// Whether a key was written in the template that laid its map last: on the map's line, or on one of the few below it.
bool WrittenWith(const ContentNode& map, const ContentNode& key) {
    constexpr int keysAtMost = 4;
    const bool sameFile = map.file && key.file && *map.file == *key.file;
    return sameFile && key.line >= map.line && key.line <= map.line + keysAtMost;
}

}  // namespace

void ReadValue(ContentReader& reader, const ContentNode& node, RectAnchor& anchor) {
    for (const NamedAnchor& named : namedAnchors) {
        if (node.kind == ContentNode::Kind::Text && node.text == named.name) {
            anchor = {named.min, named.max, named.pivot};
            return;
        }
    }
    if (node.kind == ContentNode::Kind::List && node.children.size() == 4) {
        std::array<float, 4> parts{};
        for (size_t i = 0; i < parts.size(); ++i) ReadValue(reader, node.children[i], parts[i]);
        anchor.min = {parts[0], parts[1]};
        anchor.max = {parts[2], parts[3]};
        anchor.pivot = (anchor.min + anchor.max) * 0.5f;
        return;
    }
    std::string names;
    for (const NamedAnchor& named : namedAnchors) names.append(names.empty() ? "" : ", ").append(named.name);
    reader.Expected(node, "one of " + names + ", or [minX, minY, maxX, maxY] as fractions");
}

void RectTransform::Describe(Fields& f) {
    f.value("anchor", _anchor);
    f.value("pivot", _pivot);
    f.value("offset", anchoredPosition);
    f.value("size", _size);
    f.derived(anchorMin);
    f.derived(anchorMax);
    f.derived(pivot);
    f.derived(sizeDelta);
}

void RectTransform::OnValidate(Validation& check) {
    anchorMin = _anchor.min;
    anchorMax = _anchor.max;
    pivot = _pivot.value_or(_anchor.pivot);
    // A stretched side takes its parent's span unless content adds to it; a point has a size of its own.
    const bool stretchedX = anchorMin.x != anchorMax.x;
    const bool stretchedY = anchorMin.y != anchorMax.y;
    const Vec2 pointSize{100, 100};
    sizeDelta = _size.value_or(Vec2{stretchedX ? 0 : pointSize.x, stretchedY ? 0 : pointSize.y});

    const ContentNode& map = check.node();
    const ContentNode* anchor = map.Find("anchor");
    const ContentNode* size = map.Find("size");
    if (anchor && size && WrittenWith(map, *anchor) && !WrittenWith(map, *size)) {
        if (stretchedX) sizeDelta.x = 0;
        if (stretchedY) sizeDelta.y = 0;
    }
}

Bounds RectTransform::RectWithin(const Bounds& parent) const {
    const Vec2 span = parent.size();
    const Vec2 low = parent.min + anchorMin * span;
    const Vec2 high = parent.min + anchorMax * span;
    const Vec2 size = high - low + sizeDelta;
    const Vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
    const Vec2 min = pivotPoint - size * pivot;
    return {min, min + size};
}

// The outermost: a canvas inside another is laid out as a part of it.
void RectTransform::SetCanvas(CanvasScaler& canvas) {
    // Laid out anew each frame, a box mostly finds the canvas it had: a new link would share the canvas's handle again.
    if (_canvas.get() != &canvas) _canvas = &canvas;
    _canvasFoundUnder = object().parent();
}

CanvasScaler* RectTransform::canvas() const {
    if (CanvasScaler* known = _canvas.get(); known && _canvasFoundUnder == object().parent()) return known;
    CanvasScaler* root = nullptr;
    for (const Object* at = &object(); at; at = at->parent()) {
        if (auto* found = at->Get<CanvasScaler>()) root = found;
    }
    return root;
}

float RectTransform::scale() const {
    const CanvasScaler* root = canvas();
    return root ? root->scaleFactor() : 1.0f;
}

Bounds RectTransform::screenRect() const {
    const CanvasScaler* root = canvas();
    if (!root) return _rect;
    const float factor = root->scaleFactor();
    return {root->screenOrigin() + _rect.min * factor, root->screenOrigin() + _rect.max * factor};
}

Vec2 RectTransform::ScreenToCanvas(Vec2 point) const {
    const CanvasScaler* root = canvas();
    if (!root) return point;
    return (point - root->screenOrigin()) / root->scaleFactor();
}

void RectTransform::MoveOnScreen(Vec2 screenDelta) {
    const Vec2 delta = screenDelta / scale();
    anchoredPosition += delta;
    _rect = {_rect.min + delta, _rect.max + delta};
}

}  // namespace qinglan
