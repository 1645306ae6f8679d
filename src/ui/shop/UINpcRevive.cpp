/*
 * Runs the revive window: a bag slot chosen through ChosenBagSlots sets itemIndex, and Refresh
 * turns that index into the item, price and button state shown. The button sends the index to the
 * player's revive component and then clears the choice.
 */
#include "ui/shop/UINpcRevive.h"

#include <string>

#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "economy/services/PlayerNpcRevive.h"
#include "items/PlayerInventory.h"
#include "items/SummonableItem.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UniversalSlot.h"
#include "ui/npc/UINpcDialogue.h"

namespace qinglan {

void UINpcRevive::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("itemSlot", itemSlot);
    f.value("costsText", costsText);
    f.value("reviveButton", reviveButton);
    f.value("panelInventory", panelInventory);
}

void UINpcRevive::Awake() {
    // Only the instance that won the singleton registers for the slot kind, and OnDestroy mirrors
    // this, so a duplicate cannot remove the registration of the real one.
    if (!ClaimSingleton(*this)) return;
    ChosenBagSlots::Of(world()).Register(PlayerNpcRevive::reviveSlotKind, *this);
}

void UINpcRevive::OnDestroy() {
    if (!ReleaseSingleton(*this)) return;
    ChosenBagSlots::Of(world()).Unregister(PlayerNpcRevive::reviveSlotKind, *this);
}

UINpcRevive* UINpcRevive::singleton(World& world) {
    return world.Singleton<UINpcRevive>().get();
}

void UINpcRevive::Show() {
    const Ref<Player> player = Player::localPlayer(world());
    const Npc* npc = player ? NpcInReach(*player) : nullptr;
    if (!npc || !npc->revive) return;
    UIPanel::Show();
    if (panelInventory && !panelInventory->activeSelf()) panelInventory->SetActive(true);
}

void UINpcRevive::Refresh(Player& player) {
    PlayerNpcRevive* revive = player.npcRevive.get();
    const SummonableItem* kind = revive ? revive->SummonableAt(itemIndex) : nullptr;
    // The bag is indexed only when SummonableAt found an item there, which keeps the unset index
    // -1 away from slots.
    const ItemSlot shown = kind ? player.inventory->slots[itemIndex] : ItemSlot{};
    if (itemSlot) {
        ItemSlotParts parts = itemSlot->parts();
        parts.button = nullptr;
        UIItemSlotLook::Draw(parts, shown, player);
    }
    if (costsText) costsText->text = std::to_string(kind ? kind->revivePrice : 0);
    if (!reviveButton) return;

    // Needs a summonable item whose stored health is 0 and enough gold: at a price of 500, 499
    // gold leaves the button off and 500 turns it on.
    reviveButton->interactable = kind && shown.item.summonedHealth == 0 && player.gold() >= kind->revivePrice;
    const Ref<PlayerNpcRevive> sender{revive};
    // itemIndex is read at the click and reset only after the command, since the other order would
    // send -1. The reset empties the slot at the next Refresh without waiting for an answer.
    reviveButton->onClick.SetListener([this, sender] {
        if (sender) sender->CmdRevive(itemIndex);
        itemIndex = -1;
    });
}

}  // namespace qinglan
