/*
 * Carries out what each kind of consumable does to its user. Most Use methods start the cooldown
 * through the base, apply their effect and end with TakeOne, so an early return before that keeps
 * the item. Components such as skills, attributes or chat may be absent, in which case their part
 * is skipped, while the bag and the player's level are taken for granted. Experience, coins and
 * pools are added with wrapping arithmetic.
 */
#include "items/UserItems.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/TargetBuffSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/vip/VIP.h"
#include "items/Equipment.h"
#include "items/PlayerInventory.h"
#include "items/UIItemRarity.h"
#include "net/NetworkManagerMMO.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/replication/Connection.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"
#include "social/chat/PlayerChat.h"

namespace qinglan {

namespace {

// Dereferences without a test, so it may only be called for a player who has a bag.
Inventory& BagOf(Player& player) {
    return *player.object().Get<PlayerInventory>();
}

// In percentage points: callers add their own base, so a bonus of 10 over a base of 100 gives 110
// hundredths.
float PotionBonus(const Player& player) {
    return player.skills ? player.skills->GetPotionBonusPercent() : 0.0f;
}

// trunc(bonus × amount / divisor), in single precision and in that order.
int32_t Boosted(float bonus, int32_t amount, int32_t divisor) {
    // For example, 110 * 145 / 100 is 159.5 and gives 159.
    return Truncate(bonus * static_cast<float>(amount) / static_cast<float>(divisor));
}

// Serves mana as well as health, since both are Energy pools.
void AddHealth(Energy& pool, int32_t gain) {
    pool.SetCurrent(WrapAdd(pool.current(), gain));
}

Pet* ActivePet(const Player& player) {
    return player.petControl ? player.petControl->activePet.value().get() : nullptr;
}

void GainExperience(Experience& experience, int64_t gain) {
    experience.SetCurrent(WrapAdd(experience.current(), gain));
}

void TellGameInfo(Player& player, const std::string& line) {
    if (player.chat) player.chat->TargetMsgGameInfo(line);
}

}  // namespace

void PotionItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("usageHealth", usageHealth);
    f.value("usageMana", usageMana);
    f.value("usageHealthPercent", usageHealthPercent);
    f.value("usageManaPercent", usageManaPercent);
    f.value("usageExperience", usageExperience);
}

std::string PotionItem::ToolTip(const UIItemRarity* rarities) const {
    std::string tip = UsableItem::ToolTip(rarities);
    ReplaceAll(tip, "{USAGEHEALTH}", std::to_string(usageHealth));
    ReplaceAll(tip, "{USAGEMANA}", std::to_string(usageMana));
    ReplaceAll(tip, "{USAGEHEALTHPERCENT}", std::to_string(usageHealthPercent));
    ReplaceAll(tip, "{USAGEMANAPERCENT}", std::to_string(usageManaPercent));
    ReplaceAll(tip, "{USAGEEXPERIENCE}", std::to_string(usageExperience));
    return tip;
}

void PotionItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    // Strength, intelligence and level are read once, before experience is given, so a level
    // gained from this potion does not alter its own healing.
    const int32_t S = player.attribute ? player.attribute->strength.value() : 0;
    const int32_t I = player.attribute ? player.attribute->intelligence.value() : 0;
    const int32_t L = player.level->current;
    const float B = PotionBonus(player);

    // One percent field above 0 switches both pools to the percent rule, where the flat amounts
    // act as caps instead of gains.
    if (usageHealthPercent > 0 || usageManaPercent > 0) {
        // A percent potion heals a share of the maximum, capped by the flat amount when one is given; the cap makes
        // the bonus count three times as much.
        const auto percentGain = [&](const Energy& pool, int32_t percent, int32_t cap, int32_t attributePart) {
            // With a maximum of 1000, 50 percent and a bonus of 10, x is 500 and the gain 310 *
            // 500 / 300, cut to 516. A cap of 200 makes it 110 * 200 / 100 = 220. The attribute
            // part, left at 0 here, is added after the cap and so is not limited by it.
            int32_t x = WrapMultiply(pool.max(), percent) / 100;
            int32_t D = 300;
            if (cap > 0) {
                x = std::min(x, cap);
                D = 100;
            }
            return Boosted(B + static_cast<float>(D), WrapAdd(x, attributePart), D);
        };
        if (player.health) {
            AddHealth(*player.health,
                      percentGain(*player.health, usageHealthPercent, usageHealth, S * (L + 100) * 2 / 100));
        }
        if (player.mana) {
            AddHealth(*player.mana, percentGain(*player.mana, usageManaPercent, usageMana, I * (L + 100) / 100));
        }
    } else {
        if (usageHealth >= 1 && player.health) {
            // At strength 10 and level 50 the attribute adds 10 * 150 * 3 / 100 = 45, so a
            // 100-point potion without a bonus heals 145.
            AddHealth(*player.health, Boosted(B + 100, WrapAdd(usageHealth, S * (L + 100) * 3 / 100), 100));
        }
        if (usageMana >= 1 && player.mana) {
            AddHealth(*player.mana, Boosted(B + 100, WrapAdd(usageMana, I * (L + 100) * 2 / 100), 100));
        }
    }

    Pet* pet = ActivePet(player);
    // A pet below the user takes the experience while it is not too young for the potion.
    Experience* receiver = player.experience.get();
    // For a potion of level 30 and a player at 50, a pet at 40 takes the experience; one at 20 or
    // at 50 leaves it to the player.
    if (pet && pet->level && pet->experience && pet->level->current >= minLevel && pet->level->current < L) {
        receiver = pet->experience.get();
    }
    if (receiver) GainExperience(*receiver, usageExperience);

    if (pet && pet->health) {
        // The pet heals in addition to the player. A percent potion gives it a third of its own
        // maximum whatever the percentage; a flat one gives health and mana amounts together, as
        // health.
        const int32_t y =
            usageHealthPercent != 0 || usageManaPercent != 0 ? pet->health->max() / 3 : WrapAdd(usageHealth, usageMana);
        AddHealth(*pet->health, Boosted(B + 100, y, 100));
    }
    TakeOne(BagOf(player), inventoryIndex);
}

void BuffItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("buff", buff);
    f.value("level", level);
}

void BuffItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    // The buff is stamped with the player's current time, so its duration counts from this use.
    if (buff && player.skills) player.skills->AddOrRefreshBuff(Buff(*buff, level, player.now()));
    TakeOne(BagOf(player), inventoryIndex);
}

void ExpItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("amount", amount);
    f.value("pet", pet);
}

// The multiplier is L + L * (L + 5) / 2 + 10: 14 at level 1 and 95 at level 10. The halving loses
// nothing, as one of L and L + 5 is even.
int32_t ExpItem::ExperienceAt(int32_t L) const {
    return WrapMultiply(amount, WrapAdd(WrapAdd(L, WrapMultiply(L, WrapAdd(L, 5)) / 2), 10));
}

std::string ExpItem::ToolTip(const UIItemRarity* rarities) const {
    std::string tip = UsableItem::ToolTip(rarities);
    // The tooltip shows what the item is worth to this client's own player; the rarity table, which every scene
    // holds, is how a template finds the world it is shown in.
    int32_t L = 1;
    if (rarities) {
        const Ref<Player>& local = Player::localPlayer(rarities->world());
        // Without a local player or the needed component, L stays 1 and the tooltip shows the
        // level 1 value.
        if (local && pet && local->petControl) L = local->petControl->petLevel;
        if (local && !pet && local->level) L = local->level->current;
    }
    ReplaceAll(tip, "{USAGEEXPERIENCE}", std::to_string(ExperienceAt(L)));
    return tip;
}

void ExpItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    Experience* receiver = player.experience.get();
    int32_t L = player.level->current;
    std::string report = "获得";
    if (pet) {
        Pet* active = ActivePet(player);
        // No suitable pet is out, so the item is kept; the experience never falls to the player
        // instead.
        if (!active || !active->level || !active->experience) return;
        receiver = active->experience.get();
        L = active->level->current;
        report = "宠物获得";
    }
    if (!receiver) return;
    // Worked out from the receiver's level before the gain, so the chat line names the amount that
    // was added.
    const int32_t gain = ExperienceAt(L);
    GainExperience(*receiver, gain);
    TellGameInfo(player, report + std::to_string(gain) + "经验");
    TakeOne(BagOf(player), inventoryIndex);
}

bool PlayerExpToPetItem::CanUse(Player& player, int inventoryIndex) const {
    // At level 1 there is no level to give, and the pet would be paid out of nothing.
    return UsableItem::CanUse(player, inventoryIndex) && player.level->current > 1;
}

void PlayerExpToPetItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    Pet* pet = ActivePet(player);
    if (!pet || !pet->experience || player.level->current <= 1) return;
    // The level is paid first, and the formula below uses the lowered one.
    player.level->current = player.level->current - 1;
    const int32_t L = player.level->current;
    // L * (L + 1) * (L - 1) * 5, plus 100, all divided by 3. A player going from 10 to 9 gives
    // 3700 / 3 = 1233; going from 2 to 1, the product is 0 and the pet gets 33.
    const int32_t gain = WrapAdd(WrapMultiply(WrapMultiply(WrapMultiply(L, L + 1), L - 1), 5), 100) / 3;
    GainExperience(*pet->experience, gain);
    TellGameInfo(player, "获得" + std::to_string(gain) + "经验");
    // The experience kept may already fill the lower level, which then comes back at once.
    if (player.experience) player.experience->SetCurrent(player.experience->current());
    TakeOne(BagOf(player), inventoryIndex);
}

void CoinItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("coin", coin);
}

void CoinItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    if (player.itemMall) player.itemMall->coins = WrapAdd<int64_t>(player.itemMall->coins, coin);
    TakeOne(BagOf(player), inventoryIndex);
}

void VIPItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("vip", vip);
    f.value("day", day);
}

void VIPItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    const int32_t old = player.vip;
    // A card below the running contract is refused before anything is taken or changed.
    if (old > vip || !player.ownerSyncVar) return;
    PlayerOwnerSyncVar& owned = *player.ownerSyncVar;
    const DateTime now = player.world().wallClock().LocalNow();
    if (old < vip) {
        // A higher contract starts afresh: what was left of the lower one is gone.
        player.vip = vip;
        owned.vipEndTime = now.AddDays(day);
        TakeOne(BagOf(player), inventoryIndex);
        // Today's reward was paid at the old contract's rate; the card makes up for the step.
        const auto* rewards = player.object().Get<PlayerDailyRewards>();
        if (rewards && rewards->Claimed(now.day()) && player.itemMall) {
            // Pays for the difference only: going from 1 to 3 asks for the bonus of 2.
            player.itemMall->coins = WrapAdd<int64_t>(player.itemMall->coins, VIP::GetCoinBonus(vip - old));
        }
    } else {
        player.vip = vip;
        const DateTime end = owned.vipEndTime.value();
        // Time left is kept: 10 days remaining plus a 30-day card makes 40. An end already past
        // counts from now, so expired days are not deducted.
        owned.vipEndTime = (end > now ? end : now).AddDays(day);
        TakeOne(BagOf(player), inventoryIndex);
    }
    // The text form of the end date, renewed after either branch so that it matches the date.
    owned.vipEndTime_ = owned.vipEndTime.value().ShortDateText();
}

void LivingSkillItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("fishExp", fishExp);
    f.value("oreExp", oreExp);
    f.value("plantsExp", plantsExp);
    f.value("craftingEquipmentExp", craftingEquipmentExp);
    f.value("skillExperience", skillExperience);
}

void LivingSkillItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    // A fixed step for the first twenty levels, then one that keeps pace with the level.
    const auto points = [](int32_t level) { return level <= 20 ? 100 : WrapMultiply(level, 5); };
    if (PlayerGathering* gathering = player.gathering.get()) {
        // The experience fields act only as switches: above 0 the skill advances, but by points()
        // of its current level and not by the authored number.
        if (fishExp > 0) gathering->IncreaseFishLevel(points(gathering->fishLevel));
        if (oreExp > 0) gathering->IncreaseOreLevel(points(gathering->oreLevel));
        if (plantsExp > 0) gathering->IncreasePlantsLevel(points(gathering->plantsLevel));
    }
    if (craftingEquipmentExp > 0 && player.crafting) {
        player.crafting->IncreaseCraftingLevel(points(player.crafting->craftingEquipmentLevel));
    }
    if (skillExperience > 0) {
        if (auto* skills = dynamic_cast<PlayerSkills*>(player.skills.get())) {
            const int32_t L = player.level->current;
            // Continuous in the same way: 1500 at level 60, 1525 at 61.
            skills->skillExperience = WrapAdd<int64_t>(skills->skillExperience, L <= 60 ? 1500 : WrapMultiply(L, 25));
        }
    }
    TakeOne(BagOf(player), inventoryIndex);
}

void ResetAbilityItem::Use(Player& player, int inventoryIndex) const {
    UsableItem::Use(player, inventoryIndex);
    if (player.attribute) player.attribute->ResetAttribute();
    TakeOne(BagOf(player), inventoryIndex);
}

void CareerItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("career", career);
}

// Using a card of the career already held leaves it in the bag.
void CareerItem::Use(Player& player, int inventoryIndex) const {
    // No cooldown: a card of the held career would otherwise block the next one for nothing.
    if (player.career == career) return;
    player.career = career;
    TakeOne(BagOf(player), inventoryIndex);
}

void ChangeClassItem::Describe(Fields& f) {
    UsableItem::Describe(f);
    f.value("className", className);
}

void ChangeClassItem::Use(Player& player, int inventoryIndex) const {
    // A refused change still waits a little, so that a client cannot flood the check.
    player.SetItemCooldown(cooldownCategory(), 3);
    // Above 30 is required, so the five levels taken below leave the player at 26 or higher.
    if (className == player.className || player.level->current <= 30) return;
    if (player.equipment) {
        // Every worn piece must come off first.
        for (const ItemSlot& worn : player.equipment->slots) {
            if (worn.amount > 0) return;
        }
    }
    // Rings are kept outside the equipment slots and need their own test.
    if (const auto* jewelry = player.object().Get<PlayerJewelry>()) {
        if (jewelry->Ring1.value().amount > 0 || jewelry->Ring2.value().amount > 0) return;
    }
    // Reached only when the change goes through; a template cooldown above 0 then replaces the
    // short wait set at the top.
    UsableItem::Use(player, inventoryIndex);
    player.className = className;
    player.level->current = player.level->current - 5;
    TakeOne(BagOf(player), inventoryIndex);
    // Comes last, so that the new class, the lowered level and the spent item are all in place
    // when the player is saved.
    SaveAndDisconnect(player);
}

// Does nothing when the world has no network manager or the player no connection.
void SaveAndDisconnect(Player& player) {
    const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(player.world());
    const std::shared_ptr<Connection>& connection = player.identity().owner();
    if (manager && connection) manager->Disconnect(*connection, true);
}

}  // namespace qinglan
