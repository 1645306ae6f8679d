#include "platform/view/widgets/EventSystem.h"

#include <algorithm>
#include <type_traits>

#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Graphic.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan {
namespace {

// Whether the component hears the pointer now: running, and pressable when it is a widget that can be pressed.
bool Hears(const Component& component) {
    if (!component.isRunning()) return false;
    const auto* selectable = dynamic_cast<const Selectable*>(&component);
    return !selectable || selectable->IsInteractable();
}

template <class Handler>
Object* NearestHearing(Object* from) {
    for (Object* at = from; at; at = at->parent()) {
        for (Component* component : at->components()) {
            if (dynamic_cast<Handler*>(component) && Hears(*component)) return at;
        }
    }
    return nullptr;
}

// A release or a leave ends what a press or an entry began, so it reaches a widget that was switched off meanwhile
// (a slot's button during its drag), which would otherwise stay pressed.
template <class Handler>
constexpr bool endsAState = std::is_same_v<Handler, PointerUpHandler> || std::is_same_v<Handler, PointerExitHandler>;

template <class Handler, class Call>
void Tell(Object* object, Call&& call) {
    if (!object) return;
    const Ref<Object> alive{object};
    for (Component* component : std::vector<Component*>(object->components())) {
        if (!alive) return;
        auto* handler = dynamic_cast<Handler*>(component);
        const bool hears = endsAState<Handler> ? component->isRunning() : Hears(*component);
        if (handler && hears) object->world().Guarded(*component, [&] { call(*handler); });
    }
}

bool Within(const Object& object, Vec2 point) {
    for (const Object* at = &object; at; at = at->parent()) {
        const RectMask* mask = at->Get<RectMask>();
        const RectTransform* box = at->Get<RectTransform>();
        if (at != &object && mask && mask->enabled() && box && !box->ContainsScreenPoint(point)) return false;
    }
    return true;
}

// The topmost target under the point: the last drawn, children in front of their parent.
Object* TopmostIn(Object& object, Vec2 point) {
    if (!object.isActive()) return nullptr;
    // Nothing within a mask is hit outside it, so what a mask leaves out (most of a long chat or list) is not visited.
    const RectMask* mask = object.Get<RectMask>();
    const RectTransform* box = object.Get<RectTransform>();
    if (mask && mask->enabled() && box && !box->ContainsScreenPoint(point)) return nullptr;
    const std::vector<Object*>& children = object.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Object* found = TopmostIn(**child, point)) return found;
    }
    // The box first: most widgets are not under the point, and it is the quicker to ask.
    if (!box || !box->ContainsScreenPoint(point)) return nullptr;
    const Graphic* graphic = object.Get<Graphic>();
    if (graphic && graphic->isRunning() && graphic->raycastTarget && Within(object, point)) return &object;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : _world(world) {
    // Input takes its frame first, so that the widgets read this frame's pointers.
    Input& input = Input::Of(world);
    input.isInterfaceAt = [this](Vec2 point) { return IsOverInterface(point); };
}

Object* EventSystem::WidgetAt(Vec2 screenPoint) const {
    std::vector<CanvasScaler*> canvases = CanvasScaler::All(_world);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Object* found = TopmostIn((*canvas)->object(), screenPoint)) return found;
    }
    return nullptr;
}

void EventSystem::SetSelected(Object* object) {
    if (_selected.get() == object) return;
    Object* old = _selected.get();
    _selected = object;
    Tell<SelectHandler>(old, [](SelectHandler& handler) { handler.OnDeselect(); });
    if (_selected.get() == object) Tell<SelectHandler>(object, [](SelectHandler& handler) { handler.OnSelect(); });
}

const PointerData* EventSystem::pointer(int pointerId) const {
    const auto found = _pointers.find(pointerId);
    return found == _pointers.end() ? nullptr : &found->second.data;
}

void EventSystem::BeginFrame() {
    const Input& input = Input::Of(_world);
    for (const PointerEvent& event : input.pointerEvents()) {
        Pointer& pointer = _pointers[event.pointer];
        pointer.data.pointerId = event.pointer;
        switch (event.kind) {
            case PointerEvent::Kind::Move: Move(pointer, event.position); break;
            case PointerEvent::Kind::Press: Press(pointer, event.button, event.position); break;
            case PointerEvent::Kind::Release: Release(pointer, event.position); break;
            case PointerEvent::Kind::Lift:
                Release(pointer, event.position);
                Hover(pointer, nullptr);
                _pointers.erase(event.pointer);
                break;
        }
    }
    // What lies under a pointer that stands still changes too, as windows open and close under it.
    for (auto& [id, pointer] : _pointers) Hover(pointer, WidgetAt(pointer.data.position));
    if (const float turn = input.AxisRaw("Mouse ScrollWheel"); turn != 0) {
        Pointer& mouse = _pointers[Input::mouse];
        mouse.data.pointerId = Input::mouse;
        mouse.data.position = input.mousePosition();
        mouse.data.scroll = turn;
        Tell<ScrollHandler>(NearestHearing<ScrollHandler>(WidgetAt(mouse.data.position)),
                            [&](ScrollHandler& handler) { handler.OnScroll(mouse.data); });
        mouse.data.scroll = 0;
    }
}

void EventSystem::Hover(Pointer& pointer, Object* now) {
    Object* before = pointer.hovered.get();
    if (before == now) return;
    // Those that the pointer leaves hear it first, from the innermost; those it comes into hear it after.
    std::vector<Object*> left;
    for (Object* at = before; at; at = at->parent()) {
        if (!now || !now->IsWithin(*at)) left.push_back(at);
    }
    std::vector<Object*> entered;
    for (Object* at = now; at; at = at->parent()) {
        if (!before || !before->IsWithin(*at)) entered.push_back(at);
    }
    pointer.hovered = now;
    for (Object* at : left) {
        Tell<PointerExitHandler>(at, [&](PointerExitHandler& handler) { handler.OnPointerExit(pointer.data); });
    }
    for (auto at = entered.rbegin(); at != entered.rend(); ++at) {
        Tell<PointerEnterHandler>(*at, [&](PointerEnterHandler& handler) { handler.OnPointerEnter(pointer.data); });
    }
}

void EventSystem::Move(Pointer& pointer, Vec2 position) {
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    Hover(pointer, WidgetAt(position));
    if (!pointer.down) return;
    if (!pointer.dragging && Distance(position, pointer.data.pressPosition) >= dragThreshold) {
        pointer.dragging = true;
        pointer.data.dragged = NearestHearing<DragHandler>(pointer.hit.get());
        Tell<DragHandler>(pointer.data.dragged.get(), [&](DragHandler& handler) { handler.OnBeginDrag(pointer.data); });
    }
    if (pointer.dragging) {
        Tell<DragHandler>(pointer.data.dragged.get(), [&](DragHandler& handler) { handler.OnDrag(pointer.data); });
    }
}

void EventSystem::Press(Pointer& pointer, MouseButton button, Vec2 position) {
    // A finger that lands without moving there first still comes in over what it touches.
    pointer.data.delta = {};
    pointer.data.position = position;
    Hover(pointer, WidgetAt(position));
    pointer.down = true;
    pointer.dragging = false;
    pointer.data.button = button;
    pointer.data.pressPosition = position;
    pointer.data.dragged = nullptr;
    pointer.hit = pointer.hovered;
    Object* hit = pointer.hit.get();
    Object* down = NearestHearing<PointerDownHandler>(hit);
    pointer.data.pressed = down ? down : NearestHearing<PointerClickHandler>(hit);
    if (button == MouseButton::Left) SetSelected(NearestHearing<SelectHandler>(hit));
    Tell<PointerDownHandler>(down, [&](PointerDownHandler& handler) { handler.OnPointerDown(pointer.data); });
}

void EventSystem::Release(Pointer& pointer, Vec2 position) {
    if (!pointer.down) return;
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    pointer.down = false;
    Object* under = WidgetAt(position);
    Tell<PointerUpHandler>(pointer.data.pressed.get(),
                           [&](PointerUpHandler& handler) { handler.OnPointerUp(pointer.data); });
    if (pointer.dragging) {
        // What it is dropped on hears it before the dragged one hears its end, which may hide the drag image.
        Tell<DropHandler>(NearestHearing<DropHandler>(under),
                          [&](DropHandler& handler) { handler.OnDrop(pointer.data); });
        Tell<DragHandler>(pointer.data.dragged.get(), [&](DragHandler& handler) { handler.OnEndDrag(pointer.data); });
    } else {
        Object* clicked = NearestHearing<PointerClickHandler>(pointer.hit.get());
        if (clicked && clicked == NearestHearing<PointerClickHandler>(under)) {
            Tell<PointerClickHandler>(clicked,
                                      [&](PointerClickHandler& handler) { handler.OnPointerClick(pointer.data); });
        }
    }
    pointer.dragging = false;
    pointer.data.pressed = nullptr;
    pointer.data.dragged = nullptr;
    pointer.hit = nullptr;
}

}  // namespace qinglan
