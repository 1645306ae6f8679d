// The potence window, opened from the skills window from level 30: the ten carried tokens, the worn slots that the
// character's level has opened, and the buttons that buy tokens with skill experience and merge the small ones into
// the first slot. Tokens are dragged between the slots: onto another carried token to merge, onto a worn slot to wear.
#pragma once

#include <string>
#include <vector>

#include "economy/potence/Potence.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/view/Sprite.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class Text;
class UIDragAndDropable;
class UIShowToolTip;

// One token slot; its drag-and-drop object's name carries the slot's index.
class UIPotenceSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<Button> button;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;  // the frame, coloured by the token's level

    void Describe(Fields& f) override;
};

class UIPotence : public UIPanel {
public:
    Ref<Object> inventoryPotenceContent;
    Ref<Object> equipmentPotenceContent;
    Prefab<UIPotenceSlot> slotPrefebEquipment;
    Prefab<UIPotenceSlot> slotPrefebInventory;
    std::vector<Sprite> sprites;  // one per token type, by its number
    Ref<Button> addPotenceButton;
    Ref<Button> oneKeyAddPotenceButton;
    Ref<Button> oneKeyUpgradePotenceButton;

    void Describe(Fields& f) override;

    // A worn token's tooltip: its type, level and progress towards the next level.
    static std::string ShortToolTip(const Potence& token);
    // A carried token's: the same, and what it would give worn at that character level.
    static std::string LongToolTip(const Potence& token, int32_t characterLevel);

protected:
    void Refresh(Player& player) override;

private:
    // `tooltipLevel` is the character level for the long tooltip, or -1 for the short one.
    void DrawSlot(UIPotenceSlot& slot, const Potence& token, int32_t tooltipLevel) const;
};

}  // namespace qinglan
