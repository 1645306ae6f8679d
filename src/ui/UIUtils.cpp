/*
 * Shared helpers for the panels' lists, keyboard focus, canvases and screen positions. They keep
 * no state: each works on the world or the objects passed in, so panels can call them every frame.
 * Code that floats an element can take its parent from TopCanvas, then use LetPointerThrough and
 * PlaceAtScreenPoint on it.
 */
#include "ui/UIUtils.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/Graphic.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/RectTransform.h"

namespace qinglan::UIUtils {

void BalanceSlots(const Prefab<>& slot, int amount, Object& parent) {
    // Destroyed children stay in the tree until the frame ends; count only those that remain.
    const auto remaining =
        std::ranges::count_if(parent.children(), [](const Object* child) { return !child->isDoomed(); });
    // With 5 live children and an amount of 3 nothing is added here, and the loop below keeps the
    // first three and destroys the other two.
    for (auto count = remaining; count < amount; ++count) parent.world().Instantiate(slot, &parent);
    int kept = 0;
    for (Object* child : parent.children()) {
        if (child->isDoomed()) continue;
        if (kept < amount) {
            ++kept;
        } else {
            // The child is only marked here and stays in the list, so the loop may go on over it.
            child->Destroy();
        }
    }
}

bool AnyInputActive(World& world) {
    const Object* selected = EventSystem::Of(world).selected();
    const InputField* field = selected ? selected->Get<InputField>() : nullptr;
    // Being selected is not enough: the field must also have the focus.
    return field && field->isFocused();
}

void DeselectCarefully(World& world) {
    const Input& input = Input::Of(world);
    if (input.MouseHeld(MouseButton::Left) || input.MouseHeld(MouseButton::Right) ||
        input.MouseHeld(MouseButton::Middle)) {
        return;
    }
    EventSystem::Of(world).SetSelected(nullptr);
}

Object* TopCanvas(World& world) {
    const std::vector<CanvasScaler*> canvases = CanvasScaler::All(world);
    // Walked from the back, so the last canvas that is not in world space wins.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->worldSpace) return &(*canvas)->object();
    }
    return nullptr;
}

void LetPointerThrough(Object& object) {
    for (Graphic* graphic : object.GetAllInChildren<Graphic>()) graphic->raycastTarget = false;
}

void PlaceAtScreenPoint(RectTransform& box, Vec2 screenPoint) {
    const Object* parent = box.object().parent();
    const RectTransform* parentBox = parent ? parent->Get<RectTransform>() : nullptr;
    if (!parentBox || !box.canvas()) return;
    const Bounds placed = box.RectWithin(parentBox->rect());
    // If the box spans 100 to 140 on an axis and its pivot is 0.5, the pivot stands at 120; a
    // target of 150 then shifts anchoredPosition by 30. Adding the difference leaves the anchors
    // as they are.
    const Vec2 pivotAt = placed.min + placed.size() * box.pivot;
    box.anchoredPosition = box.anchoredPosition + (box.ScreenToCanvas(screenPoint) - pivotAt);
}

}  // namespace qinglan::UIUtils
