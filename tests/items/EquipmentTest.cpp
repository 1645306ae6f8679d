/*
 * Exercises the stat sums, slot lookups and slot rules of a worn-gear container. The tests put
 * changed copies of the fixture's templates into slots through Worn or slots.Set and then read the
 * totals from gear. Totals are kept between reads, so one test compares them with a newly built
 * container after each kind of slot change. Rounding differs by stat: attack is cut to a whole
 * number once for the whole sum, health once per slot, and the numbers are chosen to tell the two
 * apart.
 */
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/Equipment.h"
#include "items/EquipmentItem.h"
#include "items/ItemFixture.h"

namespace qinglan {
namespace {

class EquipmentTest : public ItemTest {
protected:
    // Eight empty slots, so 0 to 7 are the valid indices and 8 is the first one outside.
    Equipment& gear = Container<Equipment>("Gear", 8);

    // The change runs before the copy goes into the slot, since the slot is filled from the item
    // as it stands then. Whatever the slot held before is replaced.
    Item Worn(std::string_view name, int slot, auto change) {
        Item item = Made(name);
        change(item);
        gear.slots.Set(slot, ItemSlot(item, 1));
        return item;
    }
};

TEST_F(EquipmentTest, AttackAddsEnhancementRarityAndWearThenTruncatesOnce) {
    Worn("Staff", 0, [](Item& staff) { staff.itemLevel = 3; });  // rare: 0.26
    Worn("Staff", 1, [](Item& staff) { staff.itemLevel = 3; });
    // Two slots of 100 × 106 × 1.26 / 100 = 133.56 each: one truncation of the sum.
    EXPECT_EQ(gear.GetATKBonus(), 267);

    // Slot 1 is emptied so that the totals below come from slot 0 alone: 100 × 106 × 1.15 / 100 =
    // 121.9, cut to 121.
    gear.slots.Set(1, {});
    Worn("Sword", 0, [](Item& sword) {
        sword.itemLevel = 3;
        sword.itemRarity = 2;  // 0.15
    });
    EXPECT_EQ(gear.GetATKBonus(), 121);
    // Wear of 2 takes 3 from the enhancement of 6, which leaves 100 × 103 × 1.15 / 100 = 118.45.
    Worn("Sword", 0, [](Item& sword) {
        sword.itemLevel = 3;
        sword.itemRarity = 2;
        sword.summonedHealth = 2;
    });
    EXPECT_EQ(gear.GetATKBonus(), 118);
}

TEST_F(EquipmentTest, HealthTruncatesEachSlotBeforeTheSum) {
    Worn("Cap", 1, [](Item& cap) { cap.itemRarity = 1; });  // 15 × 1.05 = 15.75
    Worn("Cap", 2, [](Item& cap) { cap.itemRarity = 1; });
    // This is 15 + 15; cutting only the sum of 31.5 would give 31.
    EXPECT_EQ(gear.GetHealthBonus(), 30);
    EXPECT_EQ(gear.GetManaBonus(), 0);
}

TEST_F(EquipmentTest, AModifierFeedsItsOwnStatAlone) {
    // Modifier 11 adds 0.75 × 10 / 1500 = 0.005 to the sword's own critical chance of 0.125;
    // attack and health stay at the template's values.
    Worn("Sword", 0, [](Item& sword) { sword.itemModifier = 11; });
    EXPECT_FLOAT_EQ(gear.GetCriticalChanceBonus(), 0.125f + 0.75f * 10 / 1500);
    EXPECT_FLOAT_EQ(gear.GetBlockChanceBonus(), 0);
    EXPECT_EQ(gear.GetATKBonus(), 100);
    EXPECT_EQ(gear.GetHealthBonus(), 15);

    Worn("Sword", 0, [](Item& sword) { sword.itemModifier = 5; });  // + 0.75
    // 100.75 is cut to 100, so a modifier worth less than one point does not show in this total.
    EXPECT_EQ(gear.GetATKBonus(), 100);
    Worn("Sword", 0, [](Item& sword) {
        sword.itemModifier = 5;
        sword.itemRarity = 1;  // 105 + 0.8
    });
    EXPECT_EQ(gear.GetATKBonus(), 105);
}

TEST_F(EquipmentTest, EmptySlotsGiveNothingThoughTheyKeepTheirItem) {
    gear.slots.Set(0, ItemSlot(Made("Sword"), 0));
    gear.slots.Set(3, ItemSlot(Unknown("Gone"), 0));  // never read
    // An amount of 0 must stop the sums before they look at the item: reading the unknown template
    // would throw.
    EXPECT_EQ(gear.GetATKBonus(), 0);
    EXPECT_EQ(gear.GetHealthBonus(), 0);
    EXPECT_EQ(gear.GetEquippedWeaponIndex(), -1);
    EXPECT_EQ(gear.GetEquippedWeaponCategory(), "");

    gear.slots.Set(0, ItemSlot(Made("Sword"), 1));
    EXPECT_EQ(gear.GetEquippedWeaponIndex(), 0);
    EXPECT_EQ(gear.GetEquippedWeaponCategory(), "WeaponSword");
    EXPECT_EQ(gear.GetWeaponProficiency(), 0);

    gear.slots.Set(4, ItemSlot(Made("Herb"), 1));  // only equipment belongs here
    // Herb is a ResourceItem, so the sum ends in a failed cast instead of passing over the slot.
    EXPECT_THROW((void)gear.GetATKBonus(), std::bad_cast);
}

// The sums are kept between reads: after every way the slots can change, each getter must still give what a fresh
// container with the same slots sums from nothing.
TEST_F(EquipmentTest, EveryChangeOfTheSlotsIsSeenByTheKeptSums) {
    // Whole-number getters are cast to float so that one vector holds all 24 results and a single
    // comparison covers them. A getter added here also raises the count in the last check of this
    // test.
    const auto all = [](const Equipment& e) {
        return std::vector<float>{static_cast<float>(e.GetHealthBonus()),
                                  static_cast<float>(e.GetHealthRecoveryBonus()),
                                  e.GetHealthBonusPercent(),
                                  static_cast<float>(e.GetManaBonus()),
                                  static_cast<float>(e.GetManaRecoveryBonus()),
                                  e.GetManaBonusPercent(),
                                  static_cast<float>(e.GetATKBonus()),
                                  static_cast<float>(e.GetDefenseBonus()),
                                  static_cast<float>(e.GetPATKBonus()),
                                  static_cast<float>(e.GetMATKBonus()),
                                  e.GetCriticalChanceBonus(),
                                  e.GetBlockChanceBonus(),
                                  e.GetStunChanceBonus(),
                                  e.GetAntiBlockPercentBonus(),
                                  e.GetAntiCritPercentBonus(),
                                  e.GetAntiStunPercentBonus(),
                                  static_cast<float>(e.GetCritDamageBonus()),
                                  static_cast<float>(e.GetBlockStrengthBonus()),
                                  static_cast<float>(e.GetAccuracyBonus()),
                                  static_cast<float>(e.GetDodgeBonus()),
                                  e.GetATKBonusPercent(),
                                  e.GetPATKBonusPercent(),
                                  e.GetMATKBonusPercent(),
                                  e.GetDefenseBonusPercent()};
    };
    Item rareStaff = Made("Staff");
    rareStaff.itemLevel = 3;
    Item worn = Made("Sword");
    worn.itemModifier = 11;
    worn.summonedHealth = 2;
    // The changes run in this order on the same container and build on one another: the added Cap
    // lands at index 8 and moves to 7 when slot 1 is taken out, and the assignment then leaves
    // three slots in place of eight.
    const std::vector<std::pair<std::string_view, std::function<void()>>> changes = {
        {"a slot filled", [&] { gear.slots.Set(0, ItemSlot(Made("Sword"), 1)); }},
        {"another slot filled", [&] { gear.slots.Set(1, ItemSlot(Made("Cap"), 1)); }},
        {"an item replaced by a better copy", [&] { gear.slots.Set(0, ItemSlot(rareStaff, 1)); }},
        {"the copy worn down and modified", [&] { gear.slots.Set(0, ItemSlot(worn, 1)); }},
        {"a slot emptied but its item kept", [&] { gear.slots.Set(1, ItemSlot(Made("Cap"), 0)); }},
        {"a slot added", [&] { gear.slots.Add(ItemSlot(Made("Cap"), 1)); }},
        {"a slot taken out", [&] { gear.slots.RemoveAt(1); }},
        {"all slots assigned",
         [&] {
             gear.slots.Assign({ItemSlot(rareStaff, 1), ItemSlot(Made("Cap"), 1), ItemSlot(Made("Cap"), 1)});
         }},
        {"all slots cleared", [&] { gear.slots.Clear(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)all(gear);  // the sums are kept before the change
        change();
        // A new object for each change has no earlier sums, so its values come from the copied
        // slots alone.
        Equipment& fresh = *world.Make("Gear").Get<Equipment>();
        fresh.slots.Assign(gear.slots.entries());
        EXPECT_EQ(all(gear), all(fresh));
    }
    EXPECT_EQ(all(gear), std::vector<float>(24, 0));
}

TEST_F(EquipmentTest, AShotSpendsAmmunitionFromTheSlotThatHoldsIt) {
    gear.slots.Set(5, ItemSlot(Made("Arrow"), 2));
    const int slot = gear.GetItemIndexByCategory("Ammo");
    ASSERT_EQ(slot, 5);
    gear.DecreaseAmountAt(slot, 1);
    // One arrow is left for this shot of 5: the amount stops at 0 rather than falling to -4.
    gear.DecreaseAmountAt(slot, 5);
    // Indices outside 0 to 7 are ignored, so the -1 of a failed lookup can be passed straight on.
    gear.DecreaseAmountAt(-1, 1);
    gear.DecreaseAmountAt(8, 1);
    EXPECT_EQ(gear.slots[5], ItemSlot(Made("Arrow"), 0));
    EXPECT_EQ(gear.GetItemIndexByCategory("Ammo"), -1);
}

TEST_F(EquipmentTest, ASlotTakesWhatItsCategoryBeginsWithAndToolsGoIntoTheWeaponSlot) {
    const auto& sword = dynamic_cast<const EquipmentItem&>(Template("Sword"));
    const auto& pickaxe = dynamic_cast<const EquipmentItem&>(Template("Pickaxe"));
    // The item is held by reference, which works because the templates belong to the world's
    // content and outlive the cases.
    struct Case {
        const EquipmentItem& item;
        std::string_view required;
        int slot;
        bool tool;
        bool fits;
    };
    // WeaponSword begins with Weapon and fits; WeaponSwordLong is longer than the sword's category
    // and does not. The Pickaxe has the category Tool, so it is the tool flag that lets it into a
    // Weapon slot, and then at index 0 but not at 2.
    for (const Case& c : {Case{sword, "Weapon", 0, false, true}, Case{sword, "WeaponSword", 3, false, true},
                          Case{sword, "WeaponSwordLong", 0, false, false}, Case{sword, "Head", 1, false, false},
                          Case{sword, "", 0, false, false}, Case{pickaxe, "Weapon", 0, true, true},
                          Case{pickaxe, "Weapon", 2, true, false}, Case{pickaxe, "", 0, true, false}}) {
        EXPECT_EQ(c.item.FitsSlot(c.required, c.slot, c.tool), c.fits)
            << c.item.name() << " in '" << c.required << "' at " << c.slot;
    }
}

TEST_F(EquipmentTest, ATemplateWithNoStatsListsOnlyTheCopysLines) {
    const ScriptableItem& pickaxe = Template("Pickaxe");
    EXPECT_EQ(pickaxe.ToolTip(&rarities), "");
    // The template keeps placeholders for values that depend on a copy. The copy below fills them
    // in, with nothing for the quality while it is unidentified.
    EXPECT_EQ(Template("Cap").ToolTip(&rarities), "{HEALTHBONUS}\n{MODIFIER}{QUALITY}{ABRASION}");
    EXPECT_EQ(Made("Cap").ToolTip(&rarities), "+15(0)生命\n(未鉴定)\n珍藏(100%)\n");
}

}  // namespace
}  // namespace qinglan
