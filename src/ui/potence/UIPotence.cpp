/*
 * Draws the carried and the worn tokens into two rows of slots and binds the three buttons that
 * send potence commands. Refresh first balances the number of slot objects against the number to
 * show, then Fill pairs each live slot with the token at its index and hands both to DrawSlot.
 * Slots are reused from one Refresh to the next, so DrawSlot has to undo for an empty token what
 * it set for a real one. The index written into the drag object's name ties a slot to its place in
 * the token list.
 */
#include "ui/potence/UIPotence.h"

#include <algorithm>
#include <functional>

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "economy/potence/PlayerPotence.h"
#include "items/UIItemRarity.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIShowToolTip.h"
#include "ui/UIUtils.h"

namespace qinglan {
namespace {

constexpr Color clear{0, 0, 0, 0};
constexpr Color white{1, 1, 1, 1};

// Each slot object is named with its index, for the drag and drop.
void Fill(Object& content, const SyncList<Potence>& tokens, int count,
          const std::function<void(UIPotenceSlot&, const Potence&)>& draw) {
    // Doomed children are passed over without using up an index, so slots and tokens stay in step.
    // With a doomed child followed by two live ones and a count of 2, the live ones get "0" and
    // "1".
    int i = 0;
    for (Object* child : content.children()) {
        if (child->isDoomed() || i >= count) continue;
        // The index advances before the component is looked up, so a child without a UIPotenceSlot
        // still takes its place and does not shift the ones after it.
        const int index = i++;
        auto* shown = child->Get<UIPotenceSlot>();
        if (!shown) continue;
        if (shown->dragAndDropable) shown->dragAndDropable->object().name = std::to_string(index);
        // An index beyond the list draws a default Potence instead of reading past its end.
        draw(*shown, tokens.Has(index) ? tokens[index] : Potence{});
    }
}

// The send argument is a plain function pointer, so the lambdas passed in must capture nothing.
// The component reaches them as their parameter, after a check made at the press.
void Bind(Button* button, const Ref<PlayerPotence>& potence, void (*send)(PlayerPotence&)) {
    if (!button) return;
    button->onClick.SetListener([potence, send] {
        if (potence) send(*potence);
    });
}

}  // namespace

void UIPotenceSlot::Describe(Fields& f) {
    f.value("tooltip", tooltip);
    f.optionalLink("button", button);
    f.value("dragAndDropable", dragAndDropable);
    f.value("image", image);
    f.value("amountOverlay", amountOverlay);
    f.value("amountText", amountText);
    f.value("rarityImage", rarityImage);
}

void UIPotence::Describe(Fields& f) {
    // No hot key: the skills window opens it.
    f.value("panelPotence", panel);
    f.value("inventoryPotenceContent", inventoryPotenceContent);
    f.value("equipmentPotenceContent", equipmentPotenceContent);
    f.value("slotPrefebEquipment", slotPrefebEquipment);
    f.value("slotPrefebInventory", slotPrefebInventory);
    f.value("sprites", sprites);
    f.value("addPotenceButton", addPotenceButton);
    f.value("oneKeyAddPotenceButton", oneKeyAddPotenceButton);
    f.value("oneKeyUpgradePotenceButton", oneKeyUpgradePotenceButton);
}

// A level 2 token with 30 of 100 experience reads as its type name, then "等级2", then "经验30/100",
// each on its own line.
std::string UIPotence::ShortToolTip(const Potence& token) {
    return PotenceTypeName(token.potencetype) + "\n等级" + std::to_string(token.potenceLevel) + "\n经验" +
           std::to_string(token.potenceExperience) + "/" + std::to_string(token.Requirement());
}

std::string UIPotence::LongToolTip(const Potence& token, int32_t characterLevel) {
    // The bonus depends on the character's level as well as the token's, so the same token can
    // read differently for two characters.
    const int32_t value = PlayerPotence::WholeBonus(token.potencetype, token.potenceLevel, characterLevel);
    return ShortToolTip(token) + "\n+" + std::to_string(value) + PotenceTypeName(token.potencetype) + "%";
}

void UIPotence::DrawSlot(UIPotenceSlot& slot, const Potence& token, int32_t tooltipLevel) const {
    const UIItemRarity* rarities = UIItemRarity::singleton(world());
    // A slot may have held a token before, so listeners, tooltip, dragging, picture and level mark
    // are all switched off here; whatever was skipped would linger from the old token.
    if (token.isEmpty()) {
        if (slot.button) slot.button->onClick.RemoveListeners();
        if (slot.tooltip) slot.tooltip->SetEnabled(false);
        if (slot.dragAndDropable) slot.dragAndDropable->dragable = false;
        if (slot.image) {
            slot.image->color = clear;
            slot.image->sprite = Sprite{};
        }
        if (slot.amountOverlay) slot.amountOverlay->SetActive(false);
        // Without the rarity table the frame turns transparent, whereas a filled slot without it
        // keeps the colour it has.
        if (slot.rarityImage) slot.rarityImage->color = rarities ? rarities->ColorNull : clear;
        return;
    }
    const auto type = static_cast<size_t>(token.potencetype);
    if (slot.image) {
        slot.image->color = white;
        // A type with no entry in sprites gets an empty sprite rather than an out-of-range read.
        slot.image->sprite = type < sprites.size() ? sprites[type] : Sprite{};
    }
    // The text is built only while the tooltip is visible. Any negative level picks the short
    // form, so a character level of 0 still gets the long one.
    if (slot.tooltip) {
        slot.tooltip->SetEnabled(true);
        // Worn slots show the short text; carried ones add what the token would give at the character's level.
        if (slot.tooltip->IsVisible())
            slot.tooltip->text = tooltipLevel < 0 ? ShortToolTip(token) : LongToolTip(token, tooltipLevel);
    }
    if (slot.dragAndDropable) slot.dragAndDropable->dragable = true;
    // A level 0 token shows no level mark.
    if (slot.amountOverlay) slot.amountOverlay->SetActive(token.potenceLevel > 0);
    if (slot.amountText) {
        const std::string level = std::to_string(token.potenceLevel);
        if (slot.amountText->text != level) slot.amountText->text = level;
    }
    // The frame tells the token's level by the rarity colours, row by row: level l wears row l.
    if (slot.rarityImage && rarities) {
        // With five rows, level 3 takes types[3] and level 5 falls back to ColorNull. A negative
        // level would wrap to a huge unsigned number and fall back too.
        const auto row = static_cast<size_t>(token.potenceLevel);
        slot.rarityImage->color = row < rarities->types.size() ? rarities->types[row].color : rarities->ColorNull;
    }
}

void UIPotence::Refresh(Player& player) {
    const Ref<PlayerPotence> potence{player.object().Get<PlayerPotence>()};
    if (!potence) return;
    // Without a level component this is 0, which opens no worn slots but still draws the carried
    // ones.
    const int32_t level = player.level ? player.level->current.value() : 0;

    Bind(addPotenceButton.get(), potence, [](PlayerPotence& p) { p.CmdExchangeSkillpointToPotence(); });
    Bind(oneKeyAddPotenceButton.get(), potence, [](PlayerPotence& p) { p.CmdOnekeyExchangeSkillpointToPotence(); });
    Bind(oneKeyUpgradePotenceButton.get(), potence, [](PlayerPotence& p) { p.CmdOneKeyUpgradePotence(); });

    if (inventoryPotenceContent) {
        const int count = potence->inventoryPotence.size();
        UIUtils::BalanceSlots(slotPrefebInventory, count, *inventoryPotenceContent);
        Fill(*inventoryPotenceContent, potence->inventoryPotence, count,
             [this, level](UIPotenceSlot& slot, const Potence& token) { DrawSlot(slot, token, level); });
    }
    if (equipmentPotenceContent) {
        // The smallest of three limits wins: slots opened by level, the fixed number of worn
        // slots, and the length of the list. The division drops the remainder: if a slot took 10
        // levels, level 35 would open 3.
        const int count = std::min(
            {level / PlayerPotence::levelsPerWornSlot, PlayerPotence::equipmentSize, potence->equipmentPotence.size()});
        // BalanceSlots is never asked for a negative number; Fill needs no such guard, because a
        // negative count draws nothing.
        UIUtils::BalanceSlots(slotPrefebEquipment, std::max(count, 0), *equipmentPotenceContent);
        // The -1 selects the short tooltip for worn tokens.
        Fill(*equipmentPotenceContent, potence->equipmentPotence, count,
             [this](UIPotenceSlot& slot, const Potence& token) { DrawSlot(slot, token, -1); });
    }
}

}  // namespace qinglan
