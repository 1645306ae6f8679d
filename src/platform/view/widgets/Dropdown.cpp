/*
 * Holds a list of option texts and one chosen index, and builds a row for each option while the
 * list is open. Show creates the rows under the topmost screen canvas, outside this object;
 * choosing a row goes through SetValue and then Hide. A click on the box opens or closes the list,
 * and LateUpdate closes it on a press elsewhere. `_list` is both the handle to the open rows and
 * the flag that they are open.
 */
#include "platform/view/widgets/Dropdown.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"

namespace qinglan {
namespace {

// The screen canvas drawn last, so that an open list lies over every panel.
CanvasScaler* TopCanvas(World& world) {
    CanvasScaler* top = nullptr;
    // The canvases come lowest first, so the last match is the topmost; null if there is none.
    for (CanvasScaler* canvas : CanvasScaler::All(world)) {
        if (!canvas->worldSpace) top = canvas;
    }
    return top;
}

}  // namespace

void Dropdown::Describe(Fields& f) {
    Selectable::Describe(f);
    f.value("captionText", captionText);
    f.value("itemTemplate", itemTemplate);
    f.value("itemHeight", itemHeight);
    f.value("options", _options);
    f.value("value", _value);
    f.value("onValueChanged", onValueChanged);
}

void Dropdown::LateUpdate() {
    // Compared each frame, so a value set without notifying reaches the caption too.
    if (captionText && captionText->text != captionValue()) captionText->text = captionValue();
    if (!_list) return;
    // A press anywhere but on the list or on the box closes it.
    EventSystem& events = EventSystem::Of(world());
    for (const PointerEvent& event : Input::Of(world()).pointerEvents()) {
        if (event.kind != PointerEvent::Kind::Press) continue;
        const Object* under = events.WidgetAt(event.position);
        // A press on the box is left to OnPointerClick: closing here as well would let the click
        // that follows open the list again.
        if (!under || !(under->IsWithin(*_list) || under->IsWithin(object()))) {
            Hide();
            return;
        }
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The rows hang under the canvas, not under this object, so they must be closed by hand.
    Hide();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    if (options == _options) return;
    _options = std::move(options);
    // The index is kept and clamped anew: with 4 chosen and three options left it becomes 2, and
    // the listeners hear it.
    SetValue(_value);
    if (isExpanded()) {
        Hide();
        Show();
    }
}

void Dropdown::SetValue(int value) {
    const int before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // Empty options need their own case, since std::clamp must not get an upper bound below the
    // lower.
    _value = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

std::string Dropdown::captionValue() const {
    return _value >= 0 && _value < static_cast<int>(_options.size()) ? _options[static_cast<size_t>(_value)] : "";
}

void Dropdown::Show() {
    if (_list || !itemTemplate || _options.empty() || !isRunning()) return;
    CanvasScaler* canvas = TopCanvas(world());
    const RectTransform* own = object().Get<RectTransform>();
    if (!canvas || !own) return;

    const Bounds screen = own->screenRect();
    const float factor = canvas->scaleFactor();
    // From screen pixels to canvas units: at origin 0 and factor 1.5, pixel 300 is unit 200.
    const Vec2 min = (screen.min - canvas->screenOrigin()) / factor;
    const Vec2 max = (screen.max - canvas->screenOrigin()) / factor;
    const float height = itemHeight * static_cast<float>(_options.size());
    // Below the box, unless it would run off the bottom of the screen.
    const float top = max.y + height > canvas->canvasSize().y ? std::max(min.y - height, 0.0f) : max.y;

    Object& list = world().CreateObject("Dropdown List", &canvas->object());
    auto& box = list.Add<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = {0, 0};
    box.anchoredPosition = {min.x, top};
    box.sizeDelta = {max.x - min.x, height};
    // Set at once, because the rows below are placed within this rectangle before the next layout.
    box.SetRect({{min.x, top}, {max.x, top + height}});
    _list = &list;

    for (size_t i = 0; i < _options.size(); ++i) {
        Object& row = world().Instantiate(itemTemplate, &list);
        if (auto* rowBox = row.Get<RectTransform>()) {
            rowBox->anchorMin = {0, 0};
            rowBox->anchorMax = {1, 0};
            rowBox->pivot = {0.5f, 0};
            rowBox->anchoredPosition = {0, itemHeight * static_cast<float>(i)};
            rowBox->sizeDelta = {0, itemHeight};
            rowBox->SetRect(rowBox->RectWithin(box.rect()));
        }
        if (Text* label = row.GetInChildren<Text>()) label->text = _options[i];
        if (auto* toggle = row.Get<Toggle>()) {
            // Marked silently and before the listener is added, so this does not count as a
            // choice.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
            // The new state is ignored: pressing the row already chosen also closes the list.
            toggle->onValueChanged.AddListener(*this, [this, i](bool) {
                SetValue(static_cast<int>(i));
                Hide();
            });
        }
    }
}

void Dropdown::Hide() {
    if (Object* list = _list.get()) list->Destroy();
    _list = nullptr;
}

void Dropdown::OnPointerClick(const PointerData& data) {
    if (data.button != MouseButton::Left || !IsInteractable()) return;
    if (isExpanded()) {
        Hide();
    } else {
        Show();
    }
}

}  // namespace qinglan
