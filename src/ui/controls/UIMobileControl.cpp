/*
 * Binds the touch buttons to the local player again on every refresh. Slot 0 attacks; each later
 * slot looks up its hotbar entry by name through FindSkillbarTarget and passes a picture and a
 * click action to its UISkillbarSlot. The entries belong to the player's PlayerSkillbar, not to
 * this panel, so a name cleared here is gone for the keyboard bar too. A refresh can also act
 * without a press, through AutoAttack and the potion rule in ShowEntry.
 */
#include "ui/controls/UIMobileControl.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerTabTargeting.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/Equipment.h"
#include "items/PlayerInventory.h"
#include "items/UserItems.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Selectable.h"
#include "ui/UIPopup.h"
#include "ui/controls/PendingUses.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UISkillbar.h"
#include "ui/controls/UISkillbarSlot.h"
#include "ui/gathering/UIGathering.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/storage/UILoot.h"

namespace qinglan {

namespace {

// Null both for a player without skills and for a skills component of another type, so callers
// test the result before use.
PlayerSkills* SkillsOf(Player& player) {
    return dynamic_cast<PlayerSkills*>(player.skills.get());
}

// The pool a potion refills: health when it heals at all, else mana; none for a potion of neither.
const Energy* PoolOf(const Player& player, const PotionItem& potion) {
    // Health is tested first, so a potion that restores both health and mana is judged by health
    // alone.
    if (potion.usageHealth > 0 || potion.usageHealthPercent > 0) return player.health.get();
    if (potion.usageMana > 0 || potion.usageManaPercent > 0) return player.mana.get();
    return nullptr;
}

}  // namespace

void UIMobileControl::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slots", slots);
    f.value("InteractiveButton", InteractiveButton);
}

void UIMobileControl::Start() {
    isMobile = true;
    Hide();
    // A random start varies when the first check comes: from 1000, two thousand presses bring the
    // count to 3000 and the next one raises the check.
    attackButtonCount = world().random().Range(500, 1500);
}

void UIMobileControl::Refresh(Player& player) {
    if (!alreadySet && !slots.empty() && slots[0]) {
        const Skill* first = player.skills && !player.skills->skills.empty() ? &player.skills->skills[0] : nullptr;
        // A copy on the stack is enough, because ShowAttack reads the skill's picture during the
        // call and keeps no pointer to it.
        const Skill copy = first ? *first : Skill{};
        slots[0]->ShowAttack(first ? &copy : nullptr, [this] { Attack(); });
    }

    AutoAttack(player);

    // Starts at 1 because slot 0 is the attack button, so hotbar entry 0 has no button here.
    for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
        if (slots[i]) ShowEntry(player, i);
    }

    if (InteractiveButton) InteractiveButton->onClick.SetListener([this] { Interact(); });
}

void UIMobileControl::ShowEntry(Player& player, int index) {
    UISkillbarSlot& shown = *slots[index];
    shown.SetIndex(index);
    PlayerSkillbar* bar = player.object().Get<PlayerSkillbar>();
    // The scene may wire more slots than the bar has entries; a slot numbered 10 or higher is
    // shown empty instead of reading past the array.
    if (!bar || index >= PlayerSkillbar::entryCount) return shown.ShowNothing();
    SkillbarEntry& entry = bar->slots[index];

    const SkillbarTarget found = FindSkillbarTarget(player, entry.reference);
    switch (found.kind) {
        case SkillbarTarget::Kind::Skill: {
            const Skill skill = player.skills->skills[found.index];
            const Ref<PlayerSkills> skills{SkillsOf(player)};
            const int skillIndex = found.index;
            shown.ShowSkill(skill, player.skills->CastCheckSelf(skill, true), false, [skills, skillIndex] {
                if (skills) skills->TryUse(skillIndex);
            });
            break;
        }
        case SkillbarTarget::Kind::BagItem: {
            // The bag needs no null test here: FindSkillbarTarget returns BagItem only after
            // finding the name in an existing inventory. The same holds for skills and equipment
            // in the other cases.
            const Ref<PlayerInventory> bag = player.inventory;
            const int bagIndex = found.index;
            const ItemSlot& slot = bag->slots[bagIndex];
            shown.ShowItem(player, slot, false, [bag, bagIndex] {
                if (bag) bag->CmdUseItem(bagIndex);
            });
            // A potion is drunk by itself once its pool is down to half, while its category has no cooldown running.
            if (const auto* potion = dynamic_cast<const PotionItem*>(&slot.item.data())) {
                const Energy* pool = PoolOf(player, *potion);
                // Doubling the current value avoids a rounded half: with a maximum of 100, the
                // potion is used at 50 (100 >= 100) but not at 51 (100 < 102).
                if (pool && player.GetItemCooldown(potion->cooldownCategory()) == 0 &&
                    pool->max() >= pool->current() * 2) {
                    PendingUses::Of(world()).Use(player, bagIndex);
                }
            }
            break;
        }
        case SkillbarTarget::Kind::EquippedItem:
            // Without a click action ShowItem makes the button unclickable, so a worn item is only
            // displayed.
            shown.ShowItem(player, player.equipment->slots[found.index], false, nullptr);
            break;
        case SkillbarTarget::Kind::Nothing:
            entry.reference.clear();
            shown.ShowNothing();
            break;
    }
}

void UIMobileControl::Attack() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;

    if (Monster* corpse = LootInReach(*player);
        corpse && player->level->current <= corpse->level->current + attackLootLevelMargin) {
        player->LootAll();
    }

    const Ref<Entity> target = player->target.value();
    const bool noFoe = !target || !player->CanAttack(*target);
    // Outside a PK zone a target that is not a monster is replaced by the nearest one, even if
    // CanAttack accepts it. This runs before TryUse so that the skill can meet the new target.
    if (noFoe || (!player->inPKZone && !target.As<Monster>())) {
        if (player->tabTargeting) player->tabTargeting->TargetNearest();
    }

    if (PlayerSkills* skills = SkillsOf(*player)) skills->TryUse(0);

    if (attackButtonCount >= presenceCheckPresses) {
        const Ref<UIPopup> popup = UIPopup::singleton(world());
        if (popup && popup->LieDetectorPanel) popup->LieDetectorPanel->SetActive(true);
        // The increment below still runs on this press, so a reset to 0 brings the next check on
        // the 3000th press from now; the random offset moves that by up to about 500 either way.
        attackButtonCount = world().random().Range(-500, 500);
    }
    ++attackButtonCount;
}

void UIMobileControl::Interact() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player) return;
    if (player->tabTargeting) player->tabTargeting->InteractNearest();
    // No level margin applies here, so this button also loots corpses that Attack passes over.
    if (LootInReach(*player)) player->LootAll();
    if (UINpcDialogue* dialogue = UINpcDialogue::singleton(world())) dialogue->Show();
    if (UIGathering* gathering = UIGathering::singleton(world())) gathering->Open(*player);
}

}  // namespace qinglan
