// Honest uses of the benches, the workshop, the crafting and the gathering places.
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

// The benches, the workshop's drops, the crafting and the gathering places.
void HostilePlayers::DescribeBenchUses() {
    // Finds the first item of the category in the order of the content, or null when there is
    // none; the uses that need such an item then leave that part out.
    const auto category = [this](std::string_view name) -> const ScriptableItem* {
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            if (item->category == name) return item;
        }
        return nullptr;
    };
    // Puts the first fitting piece into the bag and returns its slot, or -1 when the content has
    // none. Ammunition is ruled out on its own, since it can pass for equipment in the cast, and
    // so is a stage of 5 or more.
    const auto equipment = [this](Seat& seat) {
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            if (dynamic_cast<const EquipmentItem*>(item) && !dynamic_cast<const AmmoItem*>(item) &&
                static_cast<int>(item->stage) < 5) {
                return Put(*seat.player, *item, 1);
            }
        }
        return -1;
    };
    // Registers a use for a command that takes a stack of tools and a piece. The stored lambda
    // outlives this function, so it copies the helpers; name and tool may stay mere views because
    // the callers pass string literals.
    const auto workshop = [this, category, equipment](const char* name, std::string_view tool, bool worn) {
        uses[fmt::format("PlayerInventory.{}", name)] = [this, name, tool, worn, category, equipment](Seat& seat,
                                                                                                      Seat&) {
            const ScriptableItem* stones = category(tool);
            if (!stones) return;
            const int at = Put(*seat.player, *stones, 20);
            const int piece = equipment(seat);
            // The repair needs something to mend, so the piece's summonedHealth is brought down to
            // 3. The slot is copied, changed and written back with Set, as slots are throughout
            // these uses.
            if (worn && piece != -1) {
                ItemSlot slot = seat.player->inventory->slots[piece];
                slot.item.summonedHealth = 3;
                seat.player->inventory->slots.Set(piece, slot);
            }
            Send(seat, "PlayerInventory", name, int32_t{at}, int32_t{piece});
        };
    };
    workshop("CmdMagicCubeIdentification", "神奇魔方", false);
    workshop("CmdRepairEquipment", "修复石", true);
    // Needs a stack from the diamond category and any piece of jewelry; without either of them no
    // command is sent.
    uses["PlayerInventory.CmdUpgradeRing"] = [this, category](Seat& seat, Seat&) {
        const ScriptableItem* diamonds = category("钻石");
        if (!diamonds) return;
        const int at = Put(*seat.player, *diamonds, 20);
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            if (!dynamic_cast<const JewelryItem*>(item)) continue;
            // Returning here ends the search, so only the first jewelry item is tried.
            return Send(seat, "PlayerInventory", "CmdUpgradeRing", int32_t{at}, int32_t{Put(*seat.player, *item, 1)});
        }
    };
    uses["PlayerInventory.CmdSwapInventoryDecomposition"] = [this](Seat& seat, Seat&) {
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            // Only an item that yields parts and may be destroyed is of use for this command.
            if (item->decomposition.empty() || !item->destroyable) continue;
            const int at = Put(*seat.player, *item, 1);
            // The parts need room in the bag, while the item itself has to stay at the index that
            // the command names.
            for (int i = 0; i < 4; ++i) Free(*seat.player, at);
            return Send(seat, "PlayerInventory", "CmdSwapInventoryDecomposition", int32_t{at});
        }
    };
    uses["PlayerInventory.CmdUpgradeItem"] = [this](Seat& seat, Seat&) {
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            const auto* upgrade = dynamic_cast<const DragUpgradeItem*>(item);
            // The order of the tests matters: the cast may give null, and the first entry may be
            // read only once the list is known not to be empty.
            if (!upgrade || upgrade->oldItem.empty() || !upgrade->oldItem[0].item) continue;
            // A full stack of the upgrade item, so that one slot holds as many as it can for the
            // price of the upgrade.
            const int at = Put(*seat.player, *item, item->maxStack);
            const int piece = Put(*seat.player, *upgrade->oldItem[0].item, 1);
            return Send(seat, "PlayerInventory", "CmdUpgradeItem", int32_t{at}, int32_t{piece});
        }
    };
    // The enhancement bench: a piece and its stones on it, then the hammer.
    const auto bench = [this, category, equipment](Seat& seat) {
        // Entries left on the bench by an earlier use are taken off first, so that the piece and
        // the stones find their places free.
        Send(seat, "PlayerUpgrade", "CmdClearUpgradeIndices");
        const int piece = equipment(seat);
        if (piece != -1) {
            ItemSlot slot = seat.player->inventory->slots[piece];
            // Starts from level 0, so that CmdUpgrade can tell a success by any level above it.
            slot.item.itemLevel = 0;
            seat.player->inventory->slots.Set(piece, slot);
        }
        Send(seat, "PlayerUpgrade", "CmdSwapInventoryUpgrade", int32_t{piece}, int32_t{PlayerUpgrade::equipmentEntry});
        if (const ScriptableItem* stones = category("强化石")) {
            const int at = Put(*seat.player, *stones, 20);
            Send(seat, "PlayerUpgrade", "CmdSwapInventoryUpgrade", int32_t{at}, int32_t{PlayerUpgrade::stoneEntry});
        }
        // The bag slot of the piece, or -1, for a caller that goes on to follow the piece.
        return piece;
    };
    // Laying out the bench already sends this command, for the piece and for the stones, so
    // nothing more is needed.
    uses["PlayerUpgrade.CmdSwapInventoryUpgrade"] = [bench](Seat& seat, Seat&) { bench(seat); };
    uses["PlayerUpgrade.CmdClearUpgradeIndex"] = [this, bench](Seat& seat, Seat&) {
        bench(seat);
        // Takes off the stones alone; the piece stays on its entry.
        Send(seat, "PlayerUpgrade", "CmdClearUpgradeIndex", int32_t{PlayerUpgrade::stoneEntry});
    };
    uses["PlayerUpgrade.CmdClearUpgradeIndices"] = [this, bench](Seat& seat, Seat&) {
        bench(seat);
        Send(seat, "PlayerUpgrade", "CmdClearUpgradeIndices");
    };
    uses["PlayerUpgrade.CmdUpgrade"] = [this, bench](Seat& seat, Seat&) {
        const int piece = bench(seat);
        // Only a piece that is on the bench can come off it enhanced, or released when the hammer fails.
        if (piece == -1 || !seat.player->inventory->slots[piece].isLock) return;
        Send(seat, "PlayerUpgrade", "CmdUpgrade");
        // Either outcome counts as an answer: the level rises above the 0 set by the bench, or the
        // lock is let go. The check runs after this use has returned, so it copies the slot index,
        // while the seat it refers to has to live on.
        Watch(120, "PlayerUpgrade.CmdUpgrade", [&seat, piece] {
            const ItemSlot& slot = seat.player->inventory->slots[piece];
            return slot.item.itemLevel > 0 || !slot.isLock;
        });
    };
    // The gem bench and the sockets.
    const auto gem = [this](Seat& seat) -> int {
        // Raises a low level to 80 and leaves a higher one alone, before a gem is chosen and put
        // into the bag.
        if (seat.player->level->current < 80) seat.player->level->current = 80;
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            if (dynamic_cast<const GemItem*>(item)) return Put(*seat.player, *item, 1);
        }
        return -1;
    };
    const auto pearl = [this, category](Seat& seat) {
        const ScriptableItem* pearls = category(PlayerGem::pearlCategory);
        // Five pearls in one slot, or -1 as the index when the content has no such category.
        return pearls ? Put(*seat.player, *pearls, 5) : -1;
    };
    uses["PlayerGem.CmdSwapInventoryEquip"] = [this, gem](Seat& seat, Seat&) {
        auto& sockets = *seat.player->object().Get<PlayerGem>();
        // Empties the first socket directly, so that a gem left there by an earlier use does not
        // stand in the way.
        if (sockets.slots.size() > 0) sockets.slots.Set(0, ItemSlot{});
        Send(seat, "PlayerGem", "CmdSwapInventoryEquip", int32_t{gem(seat)}, int32_t{0});
    };
    uses["PlayerGem.RemoveGem"] = [this, gem](Seat& seat, Seat&) {
        auto& sockets = *seat.player->object().Get<PlayerGem>();
        const int at = gem(seat);
        if (at == -1 || sockets.slots.size() == 0) return;
        // The socket is filled directly and not by command, so this use does not depend on
        // CmdSwapInventoryEquip working. The bag keeps its own copy of the gem.
        sockets.slots.Set(0, seat.player->inventory->slots[at]);
        // A removed gem goes back to the bag, which therefore needs a free slot.
        Free(*seat.player, -1);
        Send(seat, "PlayerGem", "RemoveGem", int32_t{0});
    };
    uses["PlayerGem.CmdSwapInventoryGemUpgrade"] = [this, gem](Seat& seat, Seat&) {
        // Clears the entry before it is filled, so the swap does not meet a gem from an earlier
        // use.
        Send(seat, "PlayerGem", "CmdClearUpgradeIndex");
        Send(seat, "PlayerGem", "CmdSwapInventoryGemUpgrade", int32_t{gem(seat)}, int32_t{0});
    };
    uses["PlayerGem.CmdSwapInventoryGemUpgradePearl"] = [this, pearl](Seat& seat, Seat&) {
        Send(seat, "PlayerGem", "CmdClearUpgradePearlIndex");
        Send(seat, "PlayerGem", "CmdSwapInventoryGemUpgradePearl", int32_t{pearl(seat)}, int32_t{0});
    };
    uses["PlayerGem.CmdClearUpgradeIndex"] = [this, gem](Seat& seat, Seat&) {
        // The other way round from the swap above: a gem is laid on first, so that the clearing
        // has something to take off.
        Send(seat, "PlayerGem", "CmdSwapInventoryGemUpgrade", int32_t{gem(seat)}, int32_t{0});
        Send(seat, "PlayerGem", "CmdClearUpgradeIndex");
    };
    uses["PlayerGem.CmdClearUpgradePearlIndex"] = [this, pearl](Seat& seat, Seat&) {
        // Pearls go on before they are cleared, for the same reason as with the gem.
        Send(seat, "PlayerGem", "CmdSwapInventoryGemUpgradePearl", int32_t{pearl(seat)}, int32_t{0});
        Send(seat, "PlayerGem", "CmdClearUpgradePearlIndex");
    };
    uses["PlayerGem.CmdUpgrade"] = [this, gem, pearl](Seat& seat, Seat&) {
        Send(seat, "PlayerGem", "CmdSwapInventoryGemUpgrade", int32_t{gem(seat)}, int32_t{0});
        Send(seat, "PlayerGem", "CmdSwapInventoryGemUpgradePearl", int32_t{pearl(seat)}, int32_t{0});
        // Comes last because it works on what the two swaps have laid out, the gem and the pearls.
        Send(seat, "PlayerGem", "CmdUpgrade");
    };
    // Awakening.
    const auto awaken = [this](Seat& seat) {
        // Frees the entry first, then looks for a piece whose tables of materials and gold are
        // both filled.
        Send(seat, "PlayerRarityUpgrade", "CmdClearUpgradeIndex");
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            const auto* piece = dynamic_cast<const RarityEquipmentItem*>(item);
            if (!piece || piece->upgradeItem.empty() || piece->upgradeGold.empty()) continue;
            // The first entry of the table holds the needs of the first step, and each named
            // material goes into the bag in its full amount. A need without an item is passed
            // over.
            for (const ScriptableItemAndAmount& need : piece->upgradeItem[0].ItemAndAmountArray) {
                if (need.item) Put(*seat.player, *need.item, need.amount);
            }
            // The piece goes in after its materials, and its index is used at once, before
            // anything else can shift the bag.
            const int at = Put(*seat.player, *item, 1);
            return Send(seat, "PlayerRarityUpgrade", "CmdSwapInventoryRarityUpgrade", int32_t{at}, int32_t{0});
        }
    };
    uses["PlayerRarityUpgrade.CmdSwapInventoryRarityUpgrade"] = [awaken](Seat& seat, Seat&) { awaken(seat); };
    uses["PlayerRarityUpgrade.CmdClearUpgradeIndex"] = [this, awaken](Seat& seat, Seat&) {
        // The piece has to lie on its entry before the clearing, or there would be nothing to take
        // off.
        awaken(seat);
        Send(seat, "PlayerRarityUpgrade", "CmdClearUpgradeIndex");
    };
    uses["PlayerRarityUpgrade.CmdUpgrade"] = [this, awaken](Seat& seat, Seat&) {
        // Lays out the piece and puts its materials into the bag, both of which the upgrade draws
        // on.
        awaken(seat);
        Send(seat, "PlayerRarityUpgrade", "CmdUpgrade");
    };
    uses["PlayerCrafting.CmdCraft"] = [this](Seat& seat, Seat&) {
        for (const ScriptableRecipe* recipe : content().All<ScriptableRecipe>()) {
            // A recipe without a result or without ingredients gives nothing to send or to watch
            // for.
            if (!recipe->result || recipe->ingredients.empty()) continue;
            // One bag index for each place of the recipe, with -1 for an empty place. A recipe of
            // two ingredients fills the first two and leaves the rest at -1.
            std::vector<int32_t> indices(ScriptableRecipe::recipeSize, -1);
            for (size_t i = 0; i < recipe->ingredients.size() && i < indices.size(); ++i) {
                // An ingredient without an item keeps its -1, so the ones after it stay in their
                // own places.
                if (recipe->ingredients[i].item) {
                    indices[i] = Put(*seat.player, *recipe->ingredients[i].item, recipe->ingredients[i].amount);
                }
            }
            // The finished item needs a slot to land in.
            Free(*seat.player, -1);
            const Item made(*recipe->result);
            // Counted before the command goes out, since the watch compares against it.
            const int held = seat.player->inventory->Count(made);
            Send(seat, "PlayerCrafting", "CmdCraft", recipe->name(), indices);
            // Waits for the crafting time at sixty ticks a second and one second more: a recipe of
            // 2 seconds gets 180 ticks. The item and the count are copied into the check, which
            // runs long after this block has ended.
            return Watch(static_cast<int>(recipe->craftingTime * 60) + 60, "PlayerCrafting.CmdCraft",
                         [&seat, made, held] { return seat.player->inventory->Count(made) != held; });
        }
    };
    // The gathering uses are registered from here, so one call to this function describes both
    // groups.
    DescribeGatheringUses();
}

// A gathering place of the kind, with the player beside it holding the tool, the skill and (for fish) the bait.
GatheringPlace* HostilePlayers::AtPlace(Seat& seat, bool fish) {
    for (GatheringPlace* place : stage.server.FindAll<GatheringPlace>()) {
        // With fish set only fishing places pass; without it every other kind does except plants,
        // which are left out in both cases.
        if ((place->resource == resourceType::fish) != fish || place->resource == resourceType::plants) continue;
        Player& player = *seat.player;
        if (player.level->current < 80) player.level->current = 80;
        player.gathering->fishLevel = 99;
        player.gathering->oreLevel = 99;
        player.gathering->plantsLevel = 99;
        // Lifts a low count to 5 and keeps a higher one: 2 becomes 5, while 9 stays 9.
        place->alreadyGatheringTimes = std::max(place->alreadyGatheringTimes.value(), 5);
        PlayerEquipment& equipment = *player.object().Get<PlayerEquipment>();
        for (const ScriptableItem* item : content().All<ScriptableItem>()) {
            const auto* tool = dynamic_cast<const GatheringToolItem*>(item);
            // A place that names a tool takes only that kind; one that names none lets any
            // gathering tool through to the next test.
            if (!tool || (place->toolType != specialTool::none && tool->toolType != place->toolType)) continue;
            // A place other than a fishing one that names no tool needs none, so the search ends
            // with nothing put on. A fishing place goes on and takes the first tool found.
            if (place->toolType == specialTool::none && !fish) break;
            const int at = Put(player, *item, 1);
            for (int j = 0; j < equipment.slots.size(); ++j) {
                // The tool goes into the first slot that is not locked and accepts it. CanEquip is
                // asked with the bag index, so the tool has to be in the bag beforehand.
                if (!equipment.slots[j].isLock && tool->CanEquip(player, at, j)) {
                    equipment.slots.Set(j, player.inventory->slots[at]);
                    break;
                }
            }
            // Only the first fitting tool is tried, whether or not a slot took it.
            break;
        }
        // Set down a little to the side of the place, close enough to gather from it. Uses that
        // start gathering wait two ticks after this before they send.
        player.movement->Warp(place->position() + Vec2{0.3f, 0});
        player.target = nullptr;
        return place;
    }
    // No place of the kind in the stage; the callers then send nothing.
    return nullptr;
}

void HostilePlayers::DescribeGatheringUses() {
    uses["PlayerGathering.CmdSetGatheringPlace"] = [this](Seat& seat, Seat&) {
        if (GatheringPlace* place = AtPlace(seat, false)) {
            Send(seat, "PlayerGathering", "CmdSetGatheringPlace", Ref<Object>(place->object()));
        }
    };
    uses["PlayerGathering.CmdGatheringStart"] = [this](Seat& seat, Seat&) {
        GatheringPlace* place = AtPlace(seat, false);
        if (!place) return;
        // The two ticks let the warp take effect before the commands that depend on standing
        // beside the place.
        Then(2, [this, &seat, place] {
            Send(seat, "PlayerGathering", "CmdSetGatheringPlace", Ref<Object>(place->object()));
            // Starting works on the place chosen by the command before it, so these two must keep
            // their order.
            Send(seat, "PlayerGathering", "CmdGatheringStart");
            Watch(10, "PlayerGathering.CmdGatheringStart",
                  [&seat] { return seat.player->state() == EntityState::gathering; });
        });
    };
    uses["PlayerGathering.CmdGatheringStop"] = [this](Seat& seat, Seat&) {
        GatheringPlace* place = AtPlace(seat, false);
        if (!place) return;
        Then(2, [this, &seat, place] {
            Send(seat, "PlayerGathering", "CmdSetGatheringPlace", Ref<Object>(place->object()));
            Send(seat, "PlayerGathering", "CmdGatheringStart");
        });
        // Both delays count from the same moment, so this runs one tick after the start was sent.
        // If gathering has not begun by then, there is nothing to stop and no command goes out.
        Then(3, [this, &seat] {
            if (seat.player->state() != EntityState::gathering) return;
            // Ended before its time: an attempt that runs out by itself does not count for the stop.
            const double ends = seat.player->gathering->gatheringTimeEnd.value();
            Send(seat, "PlayerGathering", "CmdGatheringStop");
            // Leaving the state counts only before the planned end: with an end at 12.0, a stop
            // seen at 11.2 passes and one at 12.1 does not.
            Watch(10, "PlayerGathering.CmdGatheringStop", [this, &seat, ends] {
                return seat.player->state() != EntityState::gathering && stage.server.now() < ends;
            });
        });
    };
    // Fishing: the bait on its slot, the cast, and the pull once the fish bites.
    const auto fishing = [this](Seat& seat, bool pull) {
        GatheringPlace* place = AtPlace(seat, true);
        if (!place) return;
        Then(2, [this, &seat, place, pull] {
            Send(seat, "PlayerGathering", "CmdSetGatheringPlace", Ref<Object>(place->object()));
            for (const ScriptableItem* item : content().All<ScriptableItem>()) {
                // The bait has to match the place as well as the category, as each place asks for
                // the stage that BaitStageFor gives.
                if (item->category != baitCategory || static_cast<int32_t>(item->stage) != BaitStageFor(*place)) {
                    continue;
                }
                Send(seat, "PlayerGathering", "CmdSwapInventoryStosh", int32_t{Put(*seat.player, *item, 5)});
                break;
            }
            // Without a pull the use ends once the bait is on its slot, which is all that
            // CmdSwapInventoryStosh has to show.
            if (!pull) return;
            Send(seat, "PlayerGathering", "CmdGatheringStart");
            // The cast is given one tick to take hold, and the time of the bite is read only if
            // the player is gathering by then.
            Then(1, [this, &seat] {
                if (seat.player->state() != EntityState::gathering) return;
                const double bite = seat.player->gathering->fishTimeEnd.value();
                // Turns the seconds left until the bite into ticks and adds two, so that the pull
                // falls just after it: 1.5 seconds give 92 ticks.
                Then(static_cast<int>((bite - stage.server.now()) * 60) + 2, [this, &seat] {
                    // Pulled with a sure hand: a fish comes into the bag.
                    const auto fish = [&seat] {
                        // Adds up amounts and not slots, so a catch that joins an existing stack
                        // is noticed too.
                        int caught = 0;
                        for (const ItemSlot& slot : seat.player->inventory->slots) {
                            if (slot.amount > 0 && slot.item.category() == "鱼") caught += slot.amount;
                        }
                        return caught;
                    };
                    // Counted right before the pull, so that fish already in the bag are not taken
                    // for the catch.
                    const int before = fish();
                    Send(seat, "PlayerGathering", "CmdGatheringFishStop", 1.0f);
                    // Only a gain counts. The check holds its own copy of the counting lambda,
                    // which in turn refers to the seat.
                    Watch(30, "PlayerGathering.CmdGatheringFishStop", [fish, before] { return fish() > before; });
                });
            });
        });
    };
    // Both uses share one path; the flag decides whether it ends at the bait or goes on to the
    // cast and the pull.
    uses["PlayerGathering.CmdSwapInventoryStosh"] = [fishing](Seat& seat, Seat&) { fishing(seat, false); };
    uses["PlayerGathering.CmdGatheringFishStop"] = [fishing](Seat& seat, Seat&) { fishing(seat, true); };
}

}  // namespace qinglan::hostile
