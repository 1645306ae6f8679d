// Honest uses of the player's own commands (its body, skills, attributes, tokens and pet) and of the bag's.
#include "HostilePlayers.h"
#include "core/entity/Monster.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/pets/Summonable.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Level.h"
#include "economy/crafting/ScriptableRecipe.h"
#include "economy/dailyrewards/DailyRewards.h"
#include "economy/dailyrewards/PlayerDailyRewards.h"
#include "economy/gathering/Fishing.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/itemmall/ScriptableItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/potence/PlayerPotence.h"
#include "economy/services/NpcServices.h"
#include "economy/shop/NpcShops.h"
#include "items/EquipmentItem.h"
#include "items/GatheringToolItem.h"
#include "items/GemItem.h"
#include "items/JewelryItem.h"
#include "items/MonsterInventory.h"
#include "items/PlainItems.h"
#include "items/SummonableItem.h"
#include "items/UsableItem.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "social/chat/ChatLog.h"
#include "social/guild/GuildSystem.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/Party.h"
#include "social/party/PlayerParty.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/QuestKinds.h"
#include "social/quests/ScriptableQuest.h"
namespace qinglan::hostile {

// Fills the uses table: each key is a component and a command joined by a dot, each value a
// function that takes the acting seat and a second one. Filling the table sends nothing; the work
// happens when an entry is called. An entry first writes the state its command needs straight into
// the server's objects and then calls Send for the player. Where the effect can be seen, it also
// gives Watch a predicate that turns true once the command has worked. Entries whose preparation
// finds nothing suitable mostly return without sending.
void HostilePlayers::DescribeUses() {
    DescribeBodyUses();
    DescribeBagUses();
    DescribeBenchUses();
    DescribeSocialUses();
    DescribeServiceUses();
}

// The player itself, its skills, its attributes and its walking.
void HostilePlayers::DescribeBodyUses() {
    uses["Player.AddLieDetector"] = [this](Seat& seat, Seat&) {
        // The count is taken before sending and copied into the predicate, which asks only for a
        // change from it. The seat is held by reference, here and in the other watches, so seats
        // have to outlive the watches set on them.
        const int32_t before = seat.player->LieDetectorCount;
        Send(seat, "Player", "AddLieDetector");
        Watch(1, "Player.AddLieDetector", [&seat, before] { return seat.player->LieDetectorCount != before; });
    };
    uses["Player.CmdCancelAction"] = [this](Seat& seat, Seat&) {
        Face(*seat.player, &Npc::trading);
        // Without a target the predicate below would be true from the start and would say nothing
        // about the command, so the use ends here.
        if (!seat.player->target.value()) return;
        Send(seat, "Player", "CmdCancelAction");
        Watch(5, "Player.CmdCancelAction", [&seat] { return !seat.player->target.value(); });
    };
    uses["Player.CmdRemoveBuff"] = [this](Seat& seat, Seat&) {
        for (const ScriptableSkill* skill : content().All<ScriptableSkill>()) {
            const auto* buff = dynamic_cast<const BuffSkill*>(skill);
            // The offender and murderer buffs are passed over; the first other buff skill in the
            // content is taken.
            if (!buff || buff == seat.player->offenderBuff || buff == seat.player->murdererBuff) continue;
            // One Buff value, at level 1 and starting at the server's present time, is both added
            // to the player and sent as the argument, so the command names exactly the buff that
            // is there.
            const Buff given(*buff, 1, stage.server.now());
            seat.player->skills->buffs.Add(given);
            return Send(seat, "Player", "CmdRemoveBuff", given);
        }
    };
    uses["Player.CmdRespawn"] = [this](Seat& seat, Seat&) {
        // Health is set to zero directly, without a fight. The command follows after a delay, so
        // the player has been without health for a while when it asks to respawn, and any health
        // above zero then counts as success.
        seat.player->health->SetCurrent(0);
        Then(5, [this, &seat] {
            Send(seat, "Player", "CmdRespawn");
            Watch(30, "Player.CmdRespawn", [&seat] { return seat.player->health->current() > 0; });
        });
    };
    uses["NetworkNavAgentRubberbanding2D.CmdMoved"] = [this](Seat& seat, Seat&) {
        const Vec2 from = seat.player->position();
        // The step is 0.6 to the right, while the watch asks for more than 0.2 from the start. A
        // player that has covered 0.25 of the way already passes, so the full step need not be
        // finished when the predicate is checked.
        Send(seat, "NetworkNavAgentRubberbanding2D", "CmdMoved", from + Vec2{0.6f, 0});
        Watch(40, "NetworkNavAgentRubberbanding2D.CmdMoved",
              [&seat, from] { return Length(seat.player->position() - from) > 0.2f; });
    };
    for (const char* name : {"CmdIncrease10", "CmdIncrease100"}) {
        // The name is captured by value: it points to a string literal, which lives as long as the
        // program, while the loop variable is gone when the entry runs.
        uses[fmt::format("PlayerAttribute.{}", name)] = [this, name](Seat& seat, Seat&) {
            PlayerAttribute& attribute = *seat.player->attribute;
            attribute.strength = 0;
            attribute.dexterity = 0;
            attribute.intelligence = 0;
            // The spendable points are read after the three attributes are zeroed, so points spent
            // on them by an earlier use do not count against this one. The bound of 100 suits the
            // larger of the two commands, and CmdIncrease10 shares the same preparation.
            if (attribute.PointsSpendable() < 100) seat.player->level->current = 40;
            Send(seat, "PlayerAttribute", name, Attribute::力量);
        };
    }
    uses["PlayerSkills.CmdUse"] = [this](Seat& seat, Seat&) {
        const Skills& skills = *seat.player->skills;
        for (int i = 0; i < skills.skills.size(); ++i) {
            // The first skill that is both learned (level 1 or more) and off cooldown is used. If
            // there is none, nothing is sent and nothing is watched.
            if (skills.skills[i].level < 1 || !skills.skills[i].IsReady(stage.server.now())) continue;
            // Mana and the cooldown's end are noted before sending, because the watch compares
            // against them.
            const int64_t mana = seat.player->mana->current();
            const double cooldown = skills.skills[i].cooldownEnd;
            Send(seat, "PlayerSkills", "CmdUse", int32_t{i}, Vec2{1, 0}, seat.player->position() + Vec2{1, 0});
            // Three signs count, and one is enough. A cast that is over before the predicate looks
            // no longer shows as the casting state, but the spent mana or a later cooldown end
            // still gives it away. A skill that costs no mana is caught by the other two.
            return Watch(20, "PlayerSkills.CmdUse", [&seat, i, mana, cooldown] {
                return seat.player->state() == EntityState::casting || seat.player->mana->current() < mana ||
                       seat.player->skills->skills[i].cooldownEnd > cooldown;
            });
        }
    };
    uses["PlayerPotence.CmdExchangeSkillpointToPotence"] = [this](Seat& seat, Seat&) {
        auto& potence = *seat.player->object().Get<PlayerPotence>();
        seat.player->object().Get<PlayerSkills>()->skillExperience = 100000;
        // Emptying the last slot makes sure that the potence bag has at least one free place,
        // however full earlier uses have left it. The skill experience set above is there to pay
        // for the exchange.
        potence.inventoryPotence.Set(PlayerPotence::inventorySize - 1, Potence{});
        Send(seat, "PlayerPotence", "CmdExchangeSkillpointToPotence");
    };
    uses["PlayerPotence.CmdOnekeyExchangeSkillpointToPotence"] = [this](Seat& seat, Seat&) {
        auto& potence = *seat.player->object().Get<PlayerPotence>();
        seat.player->object().Get<PlayerSkills>()->skillExperience = 100000;
        // Same preparation as for the single exchange: experience to spend and one slot that is
        // surely empty.
        potence.inventoryPotence.Set(PlayerPotence::inventorySize - 1, Potence{});
        Send(seat, "PlayerPotence", "CmdOnekeyExchangeSkillpointToPotence");
    };
    uses["PlayerPotence.CmdSwapPotence"] = [this](Seat& seat, Seat&) {
        auto& potence = *seat.player->object().Get<PlayerPotence>();
        // Slot 0 is filled and slot 1 emptied, so the swap has a visible result: the potence
        // should turn up in slot 1 and leave slot 0 empty.
        potence.inventoryPotence.Set(0, Potence{PotenceType(1), 1});
        potence.inventoryPotence.Set(1, Potence{});
        Send(seat, "PlayerPotence", "CmdSwapPotence", int32_t{0}, int32_t{1});
    };
    uses["PlayerPotence.CmdOneKeyUpgradePotence"] = [this](Seat& seat, Seat&) {
        auto& potence = *seat.player->object().Get<PlayerPotence>();
        // The first two slots get potences of one type that differ in their second value, 5
        // against 1, so the upgrade finds a matching pair whatever the bag held before.
        potence.inventoryPotence.Set(0, Potence{PotenceType(1), 5});
        potence.inventoryPotence.Set(1, Potence{PotenceType(1), 1});
        Send(seat, "PlayerPotence", "CmdOneKeyUpgradePotence");
    };
    uses["PlayerPotence.CmdUsePotence"] = [this](Seat& seat, Seat&) {
        auto& potence = *seat.player->object().Get<PlayerPotence>();
        // The level is only ever raised here. A player at levelsPerWornSlot has reached the first
        // step of that constant, which goes with the use of worn slot 0 below; a higher level is
        // left alone.
        if (seat.player->level->current < PlayerPotence::levelsPerWornSlot) {
            seat.player->level->current = PlayerPotence::levelsPerWornSlot;
        }
        // All worn slots are cleared, not just slot 0, so that nothing worn by an earlier use has
        // a bearing on putting this one on.
        for (int i = 0; i < potence.equipmentPotence.size(); ++i) potence.equipmentPotence.Set(i, Potence{});
        potence.inventoryPotence.Set(0, Potence{PotenceType(2), 1});
        Send(seat, "PlayerPotence", "CmdUsePotence", int32_t{0}, int32_t{0});
    };
    uses["PlayerPotence.CmdDisusePotence"] = [this](Seat& seat, Seat&) {
        auto& potence = *seat.player->object().Get<PlayerPotence>();
        potence.equipmentPotence.Set(0, Potence{PotenceType(3), 1});
        potence.inventoryPotence.Set(2, Potence{});
        // The worn index comes first and the bag index second: worn slot 0 goes to bag slot 2,
        // which was emptied just above to receive it.
        Send(seat, "PlayerPotence", "CmdDisusePotence", int32_t{0}, int32_t{2});
    };
    uses["PlayerPetControl.CmdPetTraining"] = [this](Seat& seat, Seat&) {
        PlayerPetControl& pets = *seat.player->petControl;
        // The pet's object is destroyed while activePet still refers to it. Clearing the reference
        // first would leave the pet in the world with no way to reach it from here.
        if (pets.activePet.value()) pets.activePet.value()->object().Destroy();
        pets.activePet = Ref<Pet>{};
        pets.petLevel = 5;
        Send(seat, "PlayerPetControl", "CmdPetTraining");
    };
    uses["PlayerPetControl.CmdUnsummon"] = [this](Seat& seat, Seat&) {
        PlayerPetControl& pets = *seat.player->petControl;
        // A pet must be out before it can be sent away, so this entry summons one first. The
        // level, the revive time and the time of the next risky action are all reset so that no
        // wait left by an earlier use holds up the summoning.
        pets.petLevel = 1;
        pets.reviveTimeEnd = 0;
        seat.player->nextRiskyActionTime = 0;
        Send(seat, "PlayerPetControl", "CmdSummonPet");
        // The delay leaves the summoning time to take effect before CmdUnsummon is sent. The sign
        // watched for is activePet becoming empty again.
        Then(3, [this, &seat] {
            Send(seat, "PlayerPetControl", "CmdUnsummon");
            Watch(5, "PlayerPetControl.CmdUnsummon", [&seat] { return !seat.player->petControl->activePet.value(); });
        });
    };
}

// The bag, the equipment, the storage and what is worn beside them.
void HostilePlayers::DescribeBagUses() {
    // Puts a stack into the bag and returns its slot together with a second, emptied one. Free is
    // told the first slot so that it does not empty the stack just placed; callers with nothing to
    // spare pass -1, which matches no slot.
    const auto pair = [this](Seat& seat, int amount) {
        const ScriptableItem* goods = Stackable();
        const int a = Put(*seat.player, *goods, amount);
        const int b = Free(*seat.player, a);
        return std::pair{a, b};
    };
    for (const char* name : {"CmdInventorySplit", "CmdInventorySplitOne"}) {
        // The helper is captured by value, as are the other local helpers further down: they are
        // gone once this method returns, while the stored entry is called later.
        uses[fmt::format("PlayerInventory.{}", name)] = [this, name, pair](Seat& seat, Seat&) {
            const auto [a, b] = pair(seat, 10);
            Send(seat, "PlayerInventory", name, int32_t{a}, int32_t{b});
        };
    }
    for (const char* name : {"CmdInventoryMerge", "CmdInventoryMergeOne", "CmdInventoryMergeHalf"}) {
        uses[fmt::format("PlayerInventory.{}", name)] = [this, name, pair](Seat& seat, Seat&) {
            const auto [a, b] = pair(seat, 6);
            // The whole slot is copied, so both stacks hold the very same item with the same data,
            // 6 pieces each, and differ in nothing that could keep them from merging.
            seat.player->inventory->slots.Set(b, seat.player->inventory->slots[a]);
            Send(seat, "PlayerInventory", name, int32_t{a}, int32_t{b});
        };
    }
    uses["PlayerInventory.CmdClearAutoItem"] = [this](Seat& seat, Seat&) {
        PlayerInventory& bag = *seat.player->inventory;
        // A value of -1 means that no automatic item is set, and clearing would then change
        // nothing. In that case a stack of an auto-usable, stackable item is put into the bag and
        // registered first; the break keeps it to one item.
        if (bag.autoItem.value() == -1) {
            for (const ScriptableItem* item : content().All<ScriptableItem>()) {
                const auto* usable = dynamic_cast<const UsableItem*>(item);
                if (!usable || !usable->IsAutoUsable() || item->maxStack < 2) continue;
                Send(seat, "PlayerInventory", "CmdAutoItem", int32_t{Put(*seat.player, *item, 5)});
                break;
            }
        }
        Send(seat, "PlayerInventory", "CmdClearAutoItem");
    };
    // Finds an equipment piece that the player can wear, puts it into the bag and returns its bag
    // slot and the fitting equipment slot.
    const auto worn = [this](Seat& seat, bool ammo) -> std::pair<int, int> {
        PlayerEquipment& equipment = *seat.player->object().Get<PlayerEquipment>();
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            const auto* piece = dynamic_cast<const EquipmentItem*>(item);
            // The two truth values are compared, so the flag picks one kind and rejects the other.
            // With ammo set, a sword gives false against true and is skipped, while an arrow gives
            // true against true and is kept.
            if (!piece || (dynamic_cast<const AmmoItem*>(item) != nullptr) != ammo) continue;
            // The piece has to be in the bag before the test below, because CanEquip is asked
            // about a bag slot and not about an item.
            const int at = Put(*seat.player, *item, ammo ? 5 : 1);
            for (int j = 0; j < equipment.slots.size(); ++j) {
                if (equipment.slots[j].isLock || !piece->CanEquip(*seat.player, at, j)) continue;
                // For a merge both sides need the same ammunition, so the equipment slot gets its
                // own 5 beside the 5 in the bag.
                if (ammo) equipment.slots.Set(j, ItemSlot(Item(*item), 5));
                return {at, j};
            }
        }
        return {-1, -1};
    };
    uses["PlayerEquipment.CmdSwapInventoryEquip"] = [this, worn](Seat& seat, Seat&) {
        const auto [at, j] = worn(seat, false);
        Send(seat, "PlayerEquipment", "CmdSwapInventoryEquip", int32_t{at}, int32_t{j});
    };
    uses["PlayerEquipment.CmdMergeInventoryEquip"] = [this, worn](Seat& seat, Seat&) {
        const auto [at, j] = worn(seat, true);
        Send(seat, "PlayerEquipment", "CmdMergeInventoryEquip", int32_t{at}, int32_t{j});
    };
    uses["PlayerEquipment.CmdMergeEquipInventory"] = [this, worn](Seat& seat, Seat&) {
        const auto [at, j] = worn(seat, true);
        // The indexes are the other way round from CmdMergeInventoryEquip: the equipment slot is
        // the source here and comes first.
        Send(seat, "PlayerEquipment", "CmdMergeEquipInventory", int32_t{j}, int32_t{at});
    };
    // Prepares storage slots 0 and 1: 10 goods in the first, and in the second either 4 of the
    // same goods for merging or nothing for splitting and moving.
    const auto stored = [this](Seat& seat, bool same) {
        PlayerStorage& storage = *seat.player->object().Get<PlayerStorage>();
        seat.player->SetGold(std::max<int64_t>(seat.player->gold(), 1000000));
        // At most two purchases are made, and the size is read again before each, so a storage
        // that already has two slots costs nothing. The gold is raised beforehand to pay for them.
        for (int i = 0; i < 2 && storage.slots.size() < 2; ++i) Send(seat, "PlayerStorage", "CmdStorageBuy");
        // Slots 0 and 1 are written below, so both have to exist by now.
        if (storage.slots.size() < 2) return;
        const ScriptableItem* goods = Stackable();
        storage.slots.Set(0, ItemSlot(Item(*goods), 10));
        storage.slots.Set(1, same ? ItemSlot(Item(*goods), 4) : ItemSlot{});
    };
    for (const char* name : {"CmdStorageSplit", "CmdStorageSplitOne", "CmdSwapStorageStorage"}) {
        uses[fmt::format("PlayerStorage.{}", name)] = [this, name, stored](Seat& seat, Seat&) {
            stored(seat, false);
            Send(seat, "PlayerStorage", name, int32_t{0}, int32_t{1});
        };
    }
    for (const char* name : {"CmdStorageMerge", "CmdStorageMergeOne", "CmdStorageMergeHalf"}) {
        uses[fmt::format("PlayerStorage.{}", name)] = [this, name, stored](Seat& seat, Seat&) {
            stored(seat, true);
            Send(seat, "PlayerStorage", name, int32_t{0}, int32_t{1});
        };
    }
    uses["PlayerStorage.CmdTransferItemFromStorage"] = [this, stored](Seat& seat, Seat&) {
        stored(seat, false);
        // The goods leave the storage for the bag, so the bag needs an empty slot.
        Free(*seat.player, -1);
        Send(seat, "PlayerStorage", "CmdTransferItemFromStorage", int32_t{0});
    };
    // The pointer to member says which worn place is meant, so one helper serves both rings and
    // the skin. It writes the first jewelry item of the content straight into that place, without
    // going through the command that would put it on.
    const auto jewel = [this](Seat& seat, Synced<ItemSlot> PlayerJewelry::*where, const char* name) {
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            if (!dynamic_cast<const JewelryItem*>(item)) continue;
            seat.player->jewelry.get()->*where = ItemSlot(Item(*item), 1);
            // What is taken off goes back into the bag and needs a free slot there.
            Free(*seat.player, -1);
            return Send(seat, "PlayerJewelry", name);
        }
    };
    uses["PlayerJewelry.RemoveRing1"] = [jewel](Seat& seat, Seat&) {
        jewel(seat, &PlayerJewelry::Ring1, "RemoveRing1");
    };
    uses["PlayerJewelry.RemoveRing2"] = [jewel](Seat& seat, Seat&) {
        jewel(seat, &PlayerJewelry::Ring2, "RemoveRing2");
    };
    uses["PlayerJewelry.CmdRemoveSkin"] = [jewel](Seat& seat, Seat&) {
        jewel(seat, &PlayerJewelry::skin, "CmdRemoveSkin");
    };
    const auto loot = [this](Seat& seat, const char* name, bool item) {
        Monster* monster = Corpse(*seat.player);
        if (!monster) return;
        monster->SetGold(40);
        // The first loot slot is overwritten with a known stack of 2, so the item uses do not
        // depend on what the monster happened to drop. A monster without an inventory, or with no
        // slots in it, is left as it is.
        if (auto* inventory = monster->object().Get<MonsterInventory>(); inventory && inventory->slots.size() > 0) {
            inventory->slots.Set(0, ItemSlot(Item(*Stackable()), 2));
        }
        Free(*seat.player, -1);
        // The flag decides the shape of the command: taking an item names loot slot 0, taking gold
        // has no argument.
        if (item) return Send(seat, "PlayerLooting", name, int32_t{0});
        Send(seat, "PlayerLooting", name);
    };
    uses["PlayerLooting.CmdTakeGold"] = [loot](Seat& seat, Seat&) { loot(seat, "CmdTakeGold", false); };
    uses["PlayerLooting.CmdTakeItem"] = [loot](Seat& seat, Seat&) { loot(seat, "CmdTakeItem", true); };
    uses["PlayerLooting.CmdTakeItemWithOutInfo"] = [loot](Seat& seat, Seat&) {
        loot(seat, "CmdTakeItemWithOutInfo", true);
    };
    uses["PlayerDailyRewards.CmdAddReward"] = [this](Seat& seat, Seat&) {
        auto& daily = *seat.player->object().Get<PlayerDailyRewards>();
        const DateTime today = stage.server.wallClock().LocalNow();
        // The rewards are first brought to the current month, and a month is started only if the
        // list is still empty after that. Looking up today's entry before this could find last
        // month's list.
        daily.FollowMonth(today);
        if (daily.rewards.empty()) daily.StartMonth(today);
        // The keys count from zero and the stored day from one: on the 15th the key is 14 and the
        // entry holds 15. The entry is rewritten on each call, so the use can be repeated on the
        // same day.
        const int32_t day = today.day() - 1;
        if (!daily.rewards.Has(day)) return;
        daily.rewards.Set(day, DailyRewardsStruct{day + 1, true, false});
        for (int i = 0; i < 6; ++i) Free(*seat.player, -1);
        Send(seat, "PlayerDailyRewards", "CmdAddReward", day);
    };
    for (const char* name : {"CmdUnlockItem", "CmdUnlockItem10"}) {
        uses[fmt::format("PlayerItemMall.{}", name)] = [this, name](Seat& seat, Seat&) {
            PlayerItemMall& mall = *seat.player->itemMall;
            if (!mall.config) return;
            mall.coins = 1000000;
            seat.player->nextRiskyActionTime = 0;
            Free(*seat.player, -1);
            // Searches categories 0 to 19 and items 0 to 39 for the first one with a price above
            // zero. Find may give null for a pair, which is checked before the price is read. If
            // no item qualifies, nothing is sent.
            for (int32_t category = 0; category < 20; ++category) {
                for (int32_t item = 0; item < 40; ++item) {
                    const ScriptableItem* data = mall.config->Find(category, item);
                    if (data && Item(*data).itemMallPrice() > 0)
                        return Send(seat, "PlayerItemMall", name, category, item);
                }
            }
        };
    }
}

}  // namespace qinglan::hostile
