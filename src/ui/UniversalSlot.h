// The slot that several lists share (storage, quest rewards, daily rewards, gathering results): every part a slot may
// have, of which each list fills those it needs and leaves the rest as the template has them.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {

class UniversalSlot : public Component {
public:
    Ref<UIShowToolTip> tooltip;
    Ref<Button> button;
    Ref<UIDragAndDropable> dragAndDropable;
    Ref<Image> image;
    Ref<Image> cooldownCircle;
    Ref<Object> amountOverlay;
    Ref<Text> amountText;
    Ref<Image> rarityImage;
    Ref<Object> categoryOverlay;
    Ref<Text> categoryText;
    Ref<Text> hotkeyText;
    Ref<Object> cooldownOverlay;
    Ref<Text> cooldownText;
    Ref<Text> upgradeText;
    Ref<Text> nameText;
    float CooldownTime = 0;
    float CooldownRemainingTime = 0;

    void Describe(Fields& f) override;

    ItemSlotParts parts() const;
};

}  // namespace qinglan
