// A slot that can be dragged and dropped on. Its object's tag is its kind of slot (InventorySlot, EquipmentSlot...)
// and its name its index in the list it shows. Dropping one slot on another tells the local player
// "OnDragAndDrop_<source kind>_<target kind>" with the two indices; letting one go over bare screen tells it
// "OnDragAndClear_<source kind>" with the source index. The player components that own each kind of slot answer
// those names and decide everything; a pair that nobody answers does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/PointerHandlers.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan {

class Player;

constexpr auto NamesOf(MouseButton) {
    return std::array{Named{MouseButton::Left, "Left"}, Named{MouseButton::Right, "Right"},
                      Named{MouseButton::Middle, "Middle"}};
}

using SlotPair = std::array<int32_t, 2>;  // source index, target index

// A receiver that needs more than the two indices (the bag's split mode) is reached through a route that its panel
// registers under the same name; every other name goes straight to the player's components.
class DragAndDropRoutes {
public:
    using Route = std::function<void(Player& player, SlotPair indices)>;

    void Add(const std::string& name, Route route) { _routes[name] = std::move(route); }
    void Remove(const std::string& name) { _routes.erase(name); }
    const Route* Find(const std::string& name) const;

private:
    std::map<std::string, Route, std::less<>> _routes;
};

class UIDragAndDropable : public Component, public DragHandler, public DropHandler {
public:
    MouseButton button = MouseButton::Left;
    Prefab<> dragImagePrefab;  // an Image the size of an icon
    Ref<Image> image;  // whose picture is dragged; the object's own Image unless set
    bool dragable = true;
    bool dropable = true;
    bool draggedToSlot = false;

    void Describe(Fields& f) override;
    void OnDisable() override;
    void OnDestroy() override;

    // The one drag image of this client, while a drag lasts.
    static Ref<Object>& currentlyDragged(World& world);

    bool isDragging() const { return _dragging; }

    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    void OnDrop(const PointerData& data) override;

private:
    void Tell(const std::string& name, SlotPair indices) const;
    void Tell(const std::string& name, int32_t index) const;
    int32_t slotIndex() const;
    void EndDrag();

    bool _dragging = false;
    Ref<Selectable> _heldButton;  // made non-interactable for the drag, and given back at its end
};

}  // namespace qinglan
