/*
 * Turns pointer events on slots into messages to the local player. The source slot starts the drag
 * and moves the one shared image; the target's OnDrop finds the source through the pointer data,
 * marks it as landed and sends the pair of indices. OnDrop has to run before the source's
 * OnEndDrag, which reads that mark to tell a landed drag from one let go over bare screen. EndDrag
 * then resets the state for the next drag.
 */
#include "ui/UIDragAndDropable.h"

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/RectTransform.h"
#include "ui/UIUtils.h"

namespace qinglan {
namespace {

// A type of its own, so that the world's service lookup by type yields one image reference shared
// by its slots.
struct DragImageSlot {
    Ref<Object> image;
};

}  // namespace

const DragAndDropRoutes::Route* DragAndDropRoutes::Find(const std::string& name) const {
    const auto found = _routes.find(name);
    return found == _routes.end() ? nullptr : &found->second;
}

void UIDragAndDropable::Describe(Fields& f) {
    f.value("button", button);
    f.value("dragImagePrefab", dragImagePrefab);
    f.optionalLink("image", image);
    f.value("dragable", dragable);
    f.value("dropable", dropable);
}

Ref<Object>& UIDragAndDropable::currentlyDragged(World& world) {
    return world.Service<DragImageSlot>().image;
}

// A slot disabled during its drag sends no message. EndDrag clears _dragging, so an OnEndDrag that
// still arrives returns at its first test.
void UIDragAndDropable::OnDisable() {
    if (Ref<Object>& dragged = currentlyDragged(world())) {
        dragged->Destroy();
        dragged = nullptr;
    }
    EndDrag();
}

void UIDragAndDropable::OnDestroy() {
    OnDisable();
}

int32_t UIDragAndDropable::slotIndex() const {
    return Extensions::ToInt(object().name);
}

void UIDragAndDropable::OnBeginDrag(const PointerData& data) {
    if (data.button != button || !dragable || !isRunning()) return;
    _dragging = true;
    draggedToSlot = false;

    Ref<Object>& dragged = currentlyDragged(world());
    if (dragged) dragged->Destroy();  // one drag image for the whole client
    dragged = nullptr;
    if (dragImagePrefab) {
        Object& picture = world().Instantiate(dragImagePrefab, UIUtils::TopCanvas(world()));
        // The picture lies under the pointer and would otherwise catch the drop meant for the slot
        // below it.
        UIUtils::LetPointerThrough(picture);
        if (Image* shown = picture.GetInChildren<Image>(); shown && image) shown->sprite = image->sprite;
        if (const RectTransform* own = object().Get<RectTransform>()) {
            if (RectTransform* box = picture.Get<RectTransform>()) {
                // Starts at the slot's centre; the first OnDrag moves it to the pointer.
                UIUtils::PlaceAtScreenPoint(*box, own->screenRect().center());
            }
        }
        dragged = &picture;
    }
    if (Selectable* pressed = object().Get<Selectable>()) {
        pressed->interactable = false;
        // Remembered so that EndDrag gives back the very button that was switched off here.
        _heldButton = pressed;
    }
}

void UIDragAndDropable::OnDrag(const PointerData& data) {
    if (!_dragging || data.button != button || !dragable) return;
    if (const Ref<Object>& dragged = currentlyDragged(world())) {
        if (RectTransform* box = dragged->Get<RectTransform>()) UIUtils::PlaceAtScreenPoint(*box, data.position);
    }
}

void UIDragAndDropable::OnDrop(const PointerData& data) {
    if (!dropable || !isRunning()) return;
    UIDragAndDropable* source = data.dragged ? data.dragged->Get<UIDragAndDropable>() : nullptr;
    if (!source || !source->dragable || !source->isDragging()) return;
    // Set before the test for the slot itself, so a slot dropped back on itself counts as landed
    // and OnEndDrag does not clear it.
    source->draggedToSlot = true;
    if (source == this) return;  // a slot dropped on itself moves nothing
    // Slot 3 tagged InventorySlot dropped on slot 0 tagged EquipmentSlot sends
    // "OnDragAndDrop_InventorySlot_EquipmentSlot" with {3, 0}.
    Tell("OnDragAndDrop_" + source->object().tag + "_" + object().tag, SlotPair{source->slotIndex(), slotIndex()});
}

// Does not require dragable at the start: a slot emptied during the drag must still lose its image
// and be reset, though it sends no clear message.
void UIDragAndDropable::OnEndDrag(const PointerData& data) {
    if (!_dragging || data.button != button) return;
    if (Ref<Object>& dragged = currentlyDragged(world())) {
        dragged->Destroy();
        dragged = nullptr;
    }
    if (dragable && !draggedToSlot && !EventSystem::Of(world()).IsOverInterface(data.position)) {
        Tell("OnDragAndClear_" + object().tag, slotIndex());
    }
    // Comes last because it resets draggedToSlot, which the test above reads.
    EndDrag();
}

void UIDragAndDropable::EndDrag() {
    // Given back whatever happened meanwhile: a slot emptied during the drag must still be pressable afterwards.
    if (_heldButton) _heldButton->interactable = true;
    _heldButton = nullptr;
    draggedToSlot = false;
    _dragging = false;
}

// A registered route replaces the message to the player's components, so a pair is handled by one
// or the other. Without a local player nothing is sent.
void UIDragAndDropable::Tell(const std::string& name, SlotPair indices) const {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    if (const DragAndDropRoutes::Route* route = world().Service<DragAndDropRoutes>().Find(name)) {
        (*route)(*player, indices);
        return;
    }
    player->object().Send(name, indices);
}

void UIDragAndDropable::Tell(const std::string& name, int32_t index) const {
    if (const Ref<Player> player = Player::localPlayer(world())) player->object().Send(name, index);
}

}  // namespace qinglan
