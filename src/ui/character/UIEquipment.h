// The windows of what a character wears: the local player's own (hot key U), whose slots take items dragged from
// the bag and give them back, and the look at a selected player's, opened from the target frame, which only shows.
// Each slot names the category it takes and shows, in its corner, the gem of the socket of the same index, which a
// click on it takes out. From level 90 the two rings show beside the worn items, and a click on a
// ring takes it off; a button takes the skin off.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"
#include "ui/character/SlotWidgets.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {

class Equipment;
class PlayerEquipment;

class UIEquipmentSlot : public Component {
public:
    SlotWidgets parts;
    Ref<Object> categoryOverlay;
    Ref<Text> categoryText;
    Ref<Image> gemImage;  // the gem in the socket of the same index
    Ref<Button> gemButton;  // takes that gem out into the bag

    void Describe(Fields& f) override;
};

// Draws `worn` into `content`, one slot per equipment slot, named by index; `categories` says what each takes.
void ShowEquipment(const Equipment& worn, const PlayerEquipment* categories, const Prefab<UIEquipmentSlot>& slot,
                   Object& content, const Player& owner);

// The sprite that a character's body draws this frame.
const Sprite* BodySprite(const Player& player);

class UIEquipment : public UIPanel {
public:
    Prefab<UIEquipmentSlot> slotPrefab;
    Ref<Object> content;
    Ref<Image> image;  // the character
    Ref<Object> jewelryPanel;  // the ring area
    Ref<UIEquipmentSlot> ring1Slot;
    Ref<UIEquipmentSlot> ring2Slot;
    Ref<Button> removeSkinButton;

    UIEquipment() { hotKey = Key::U; }
    void Describe(Fields& f) override;

protected:
    void Refresh(Player& player) override;

private:
    void ShowRings(Player& player);
};

// Not opened by a hot key: the target frame's button shows it, and it closes itself when the target is no longer a
// living player.
class UITargetEquipment : public Component {
public:
    Ref<Object> panel;
    Prefab<UIEquipmentSlot> slotPrefab;
    Ref<Object> content;
    Ref<Image> image;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The world's window of the target's equipment: the first one made.
    static UITargetEquipment* singleton(World& world);
    void Toggle() { ShowObject(panel, !panel || !panel->activeSelf()); }
};

}  // namespace qinglan
