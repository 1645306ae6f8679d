/*
 * Draws worn gear, socketed gems and rings into slot widgets, for the local player's window and
 * for the look at a target. Both windows call ShowEquipment first, which matches the number of
 * slots to the gear, and then ShowGems, which walks the same children by the same count. That
 * shared count is what ties a gem socket to the equipment slot of equal index. The own window adds
 * clicks that take gems, rings and the skin off; the target's window switches dragging and
 * dropping off after drawing.
 */
#include "ui/character/UIEquipment.h"

#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/gem/PlayerGem.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "items/PlayerEquipment.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/SpriteRenderer.h"
#include "ui/UIUtils.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

void UIEquipmentSlot::Describe(Fields& f) {
    parts.Describe(f);
    f.value("categoryOverlay", categoryOverlay);
    f.value("categoryText", categoryText);
    f.value("gemImage", gemImage);
    f.value("gemButton", gemButton);
}

void ShowEquipment(const Equipment& worn, const PlayerEquipment* categories, const Prefab<UIEquipmentSlot>& slot,
                   Object& content, const Player& owner) {
    const int count = worn.slots.size();
    UIUtils::BalanceSlots(slot, count, content);
    int i = 0;
    for (Object* child : content.children()) {
        // Doomed children are still listed although they are about to go, so they must not use up
        // an index. If the first of three children is doomed, the second becomes slot 0 and the
        // third slot 1.
        if (child->isDoomed() || i >= count) continue;
        // Counted before the component test below, so a child without a UIEquipmentSlot still
        // takes up its index and the later ones stay matched to their items.
        const int index = i++;
        child->name = std::to_string(index);
        UIEquipmentSlot* shown = child->Get<UIEquipmentSlot>();
        if (!shown) continue;
        // Stays empty when no categories were given or when slotInfo is shorter than the list of
        // slots; the overlay is then hidden.
        const std::string required = categories && index < static_cast<int>(categories->slotInfo.size())
                                         ? categories->slotInfo[index].requiredCategory
                                         : std::string{};
        ShowObject(shown->categoryOverlay, !required.empty());
        SetText(shown->categoryText, required.empty() ? "?" : required);
        shown->parts.Name(index);
        UIItemSlotLook::Draw(shown->parts.parts(), worn.slots[index], owner);
    }
}

// Each socket's gem in the corner of the slot of the same index; on one's own window a click takes it out.
void ShowGems(const Player& player, Object& content, bool takesOut) {
    // A player without this component is drawn with every socket empty.
    const Ref<PlayerGem> gems{player.object().Get<PlayerGem>()};
    int index = 0;
    for (Object* child : content.children()) {
        if (child->isDoomed()) continue;
        const int socket = index++;
        const UIEquipmentSlot* shown = child->Get<UIEquipmentSlot>();
        if (!shown) continue;
        // The socket number must exist in the gem list before it is indexed, since there may be
        // more equipment slots than sockets. An entry with amount 0 counts as empty.
        const ItemSlot* held =
            gems && gems->slots.Has(socket) && gems->slots[socket].amount > 0 ? &gems->slots[socket] : nullptr;
        SetIcon(shown->gemImage, held ? &held->item.data().image : nullptr);
        if (!shown->gemButton) continue;
        shown->gemButton->interactable = takesOut;
        if (held && takesOut) {
            // Captures the socket number and not the `held` pointer, which may no longer be valid
            // when the click comes.
            shown->gemButton->onClick.SetListener([gems, socket] {
                if (gems) gems->RemoveGem(socket);
            });
        } else {
            // Drops the listener of a gem shown earlier, so a click on an emptied socket asks for
            // nothing.
            shown->gemButton->onClick.RemoveListeners();
        }
    }
}

const Sprite* BodySprite(const Player& player) {
    // The result points into the renderer found and lives no longer than it does, so callers use
    // it at once and do not keep it. It is null without a renderer or while that has no sprite;
    // both windows then keep the picture they had.
    const auto* body = player.object().GetInChildren<SpriteRenderer>();
    return body && body->sprite ? &body->sprite : nullptr;
}

void UIEquipment::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slotPrefab", slotPrefab);
    f.value("content", content);
    f.value("image", image);
    f.value("jewelryPanel", jewelryPanel);
    f.value("ring1Slot", ring1Slot);
    f.value("ring2Slot", ring2Slot);
    f.value("removeSkinButton", removeSkinButton);
}

void UIEquipment::Refresh(Player& player) {
    if (const Sprite* body = BodySprite(player)) SetIcon(image, body);
    const auto* worn = dynamic_cast<const PlayerEquipment*>(player.equipment.get());
    // The same object serves twice, as the items to draw and as the source of each slot's
    // category.
    if (worn && content) ShowEquipment(*worn, worn, slotPrefab, *content, player);
    if (content) ShowGems(player, *content, true);
    ShowRings(player);
}

void UIEquipment::ShowRings(Player& player) {
    const Ref<PlayerJewelry> jewelry = player.jewelry;
    if (removeSkinButton) {
        ShowObject(Ref<Object>{&removeSkinButton->object()}, jewelry && jewelry->skin.value().amount > 0);
        removeSkinButton->onClick.SetListener([jewelry] {
            if (jewelry) jewelry->CmdRemoveSkin();
        });
    }
    // Also vouches for `jewelry` below: past the return it is known to be there, so the rings can
    // be read without another test.
    const bool shown = jewelry && player.level && player.level->current >= PlayerJewelry::ringLevel;
    ShowObject(jewelryPanel, shown);
    if (!shown) return;
    for (const bool first : {true, false}) {
        UIEquipmentSlot* ring = (first ? ring1Slot : ring2Slot).get();
        if (!ring) continue;
        const ItemSlot& held = first ? jewelry->Ring1.value() : jewelry->Ring2.value();
        ShowObject(ring->categoryOverlay, true);
        SetText(ring->categoryText, "戒指");
        // A copy of the pointers, so clearing the drag element affects this drawing alone and not
        // the slot's own link.
        ItemSlotParts parts = ring->parts.parts();
        parts.dragAndDropable = nullptr;  // rings come off by a click, never by a drag into the equipment
        UIItemSlotLook::Draw(parts, held, player);
        if (!parts.button) continue;
        if (held.amount <= 0) {
            parts.button->onClick.RemoveListeners();
        } else if (first) {
            parts.button->onClick.SetListener([jewelry] {
                if (jewelry) jewelry->RemoveRing1();
            });
        } else {
            parts.button->onClick.SetListener([jewelry] {
                if (jewelry) jewelry->RemoveRing2();
            });
        }
    }
}

void UITargetEquipment::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("slotPrefab", slotPrefab);
    f.value("content", content);
    f.value("image", image);
}

void UITargetEquipment::Awake() {
    ClaimSingleton(*this);
}

void UITargetEquipment::OnDestroy() {
    ReleaseSingleton(*this);
}

UITargetEquipment* UITargetEquipment::singleton(World& world) {
    return world.Singleton<UITargetEquipment>().get();
}

void UITargetEquipment::Update() {
    if (!panel || !panel->activeSelf()) return;
    const Ref<Player> local = Player::localPlayer(world());
    // Becomes null when the target is not a player, which closes the window just as a missing
    // target or one with no health left does.
    Player* other = local ? local->target.As<Player>().get() : nullptr;
    if (!other || !other->health || other->health->current() <= 0 || !other->equipment) return ShowObject(panel, false);

    if (const Sprite* body = BodySprite(*other)) SetIcon(image, body);
    if (!content) return;
    // Equipment of another type than PlayerEquipment makes the cast null; the items are still
    // drawn, only without categories.
    ShowEquipment(*other->equipment, dynamic_cast<const PlayerEquipment*>(other->equipment.get()), slotPrefab, *content,
                  *other);
    // Another's gems show but are theirs: the corner takes nothing out.
    ShowGems(*other, *content, false);
    // Another's gear only shows: a drop here would otherwise reach the local player's own equipment handlers.
    for (Object* child : content->children()) {
        const UIEquipmentSlot* shown = child->Get<UIEquipmentSlot>();
        if (!shown || !shown->parts.dragAndDropable) continue;
        // Repeated on every update after the drawing, because ShowEquipment may just have added
        // slots.
        shown->parts.dragAndDropable->dragable = false;
        shown->parts.dragAndDropable->dropable = false;
    }
}

}  // namespace qinglan
