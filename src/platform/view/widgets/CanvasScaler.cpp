#include "platform/view/widgets/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/Layouts.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Text.h"

namespace qinglan {
namespace {

struct RunningCanvases {
    std::vector<Ref<CanvasScaler>> all;
};

bool TakesPart(const Object& child) {
    if (!child.activeSelf()) return false;
    const LayoutElement* element = child.Get<LayoutElement>();
    return child.Get<RectTransform>() && !(element && element->enabled() && element->ignoreLayout);
}

// `box` is the object's own, found by the caller as it looked for it anyway.
void LayOutObject(Object& object, RectTransform* box, const Bounds& rect, CanvasScaler& canvas) {
    if (box) {
        box->SetRect(rect);
        box->SetCanvas(canvas);
    }
    LayoutGroup* group = object.Get<LayoutGroup>();
    const bool arranges = box && group && group->enabled();
    Bounds inner = rect;
    if (arranges) {
        inner = group->Arrange(*box, rect);
        box->SetRect(inner);
    }
    for (Object* child : object.children()) {
        RectTransform* childBox = child->Get<RectTransform>();
        if (!childBox || !child->activeSelf()) continue;
        const bool placed = arranges && TakesPart(*child);
        LayOutObject(*child, childBox, placed ? childBox->rect() : childBox->RectWithin(inner), canvas);
    }
    if (ScrollRect* scroll = object.Get<ScrollRect>()) scroll->AfterLayOut();
}

}  // namespace

void CanvasScaler::Describe(Fields& f) {
    f.value("referenceResolution", referenceResolution);
    f.value("matchWidthOrHeight", matchWidthOrHeight);
    f.value("expand", expand);
    f.value("sortingOrder", sortingOrder);
    f.value("worldSpace", worldSpace);
    f.value("worldSize", worldSize);
}

void CanvasScaler::OnEnable() {
    EventSystem::Of(world());
    auto& all = world().Service<RunningCanvases>().all;
    all.emplace_back(this);
    LayOut();
}

void CanvasScaler::OnDisable() {
    std::erase(world().Service<RunningCanvases>().all, Ref<CanvasScaler>{this});
}

std::vector<CanvasScaler*> CanvasScaler::All(World& world) {
    std::vector<CanvasScaler*> all;
    for (const Ref<CanvasScaler>& canvas : world.Service<RunningCanvases>().all) {
        // A canvas inside another canvas is only a part of it.
        if (canvas && canvas->isRunning() &&
            !(canvas->object().parent() && canvas->object().parent()->GetInParents<CanvasScaler>())) {
            all.push_back(canvas.get());
        }
    }
    // World canvases are drawn behind the screen's; stable, so that equal orders keep the order they came in.
    std::ranges::stable_sort(all, [](const CanvasScaler* a, const CanvasScaler* b) {
        if (a->worldSpace != b->worldSpace) return a->worldSpace;
        return a->sortingOrder < b->sortingOrder;
    });
    return all;
}

// The outermost canvas on `at` and the objects above it, or `inner` if there is none.
CanvasScaler* CanvasScaler::OutermostFrom(const Object* at, CanvasScaler* inner) {
    for (; at; at = at->parent()) {
        if (auto* canvas = at->Get<CanvasScaler>()) inner = canvas;
    }
    return inner;
}

void CanvasScaler::LayOutAll(World& world) {
    for (CanvasScaler* canvas : All(world)) canvas->LayOut();
}

void CanvasScaler::LayOutCanvasOf(const Object& widget) {
    CanvasScaler* outermost = OutermostFrom(&widget, nullptr);
    if (outermost && outermost->isRunning()) outermost->LayOut();
}

void CanvasScaler::LayOut() {
    if (worldSpace) {
        const Ref<Camera> camera = Camera::main(world());
        _canvasSize = referenceResolution;
        if (camera) {
            const Vec2 corner = camera->WorldToScreen(position() + Vec2{-worldSize.x, worldSize.y} * 0.5f);
            const Vec2 far = camera->WorldToScreen(position() + Vec2{worldSize.x, -worldSize.y} * 0.5f);
            _scaleFactor = std::max((far.x - corner.x) / std::max(referenceResolution.x, 1.0f), 1e-4f);
            _canvasSize = {referenceResolution.x, (far.y - corner.y) / _scaleFactor};
            _screenOrigin = corner;
        }
    } else {
        const Vec2 screen = Screen::Of(world()).size;
        // Blended in log space, so that twice as wide and half as high comes out even.
        const float byWidth = std::log2(std::max(screen.x, 1.0f) / referenceResolution.x);
        const float byHeight = std::log2(std::max(screen.y, 1.0f) / referenceResolution.y);
        _scaleFactor = expand ? std::exp2(std::min(byWidth, byHeight))
                              : std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
        _canvasSize = screen / _scaleFactor;
        _screenOrigin = {};
    }
    const Bounds whole{{0, 0}, _canvasSize};
    // A canvas within another lays out a part of it, whose boxes are still measured in the outer one.
    LayOutObject(object(), object().Get<RectTransform>(), whole, *OutermostFrom(object().parent(), this));
}

}  // namespace qinglan
