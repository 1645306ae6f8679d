#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "items/ItemFixture.h"
#include "platform/replication/Wire.h"

namespace qinglan {
namespace {

using testing::HasSubstr;

TEST_F(ItemTest, EquipmentTakesTheCopysRarityOnlyWhenItsTemplateLeavesItPlain) {
    Item sword = Made("Sword");
    sword.itemRarity = 5;
    sword.itemQuality = 20;
    EXPECT_EQ(sword.rarity(), 5);
    EXPECT_FLOAT_EQ(sword.rarityBonus(), 0.51f + 0.02f);

    Item staff = Made("Staff");
    staff.itemRarity = 5;
    staff.itemQuality = 20;
    EXPECT_EQ(staff.rarity(), 3);
    EXPECT_FLOAT_EQ(staff.rarityBonus(), 0.26f + 0.02f);

    Item herb = Made("Herb");  // not equipment: the copy's own rarity counts for nothing
    herb.itemRarity = 5;
    EXPECT_EQ(herb.rarity(), 0);
    EXPECT_FLOAT_EQ(herb.rarityBonus(), 0);

    Item inherited = Made("Sword");
    inherited.itemRarity = 8;
    EXPECT_FLOAT_EQ(inherited.rarityBonus(), 8 * 0.1f + 0.15f);
    inherited.itemRarity = 9;  // the set rarities give nothing but the quality
    inherited.itemQuality = -50;
    EXPECT_FLOAT_EQ(inherited.rarityBonus(), -0.05f);
}

TEST_F(ItemTest, QualityGradesWearAndRingStepsFollowTheirTables) {
    for (const auto& [quality, grade] : {std::pair{90, 9}, {91, 10}, {-10, 4}, {-9, 5}, {-90, 0}, {-89, 1}, {10, 5}}) {
        EXPECT_EQ(Item::GetItemQuality(quality), grade) << quality;
    }

    Item sword = Made("Sword");
    sword.itemLevel = 5;
    sword.summonedHealth = 2;
    EXPECT_EQ(sword.upgradeBonus(), 12);  // wear eats enhancement: 15 - 3
    sword.itemLevel = sword.summonedHealth = 3;
    EXPECT_EQ(sword.upgradeBonus(), 0);
    sword.itemLevel = 1 << 30;  // a level from a broken save wraps; it never reaches undefined behaviour
    (void)sword.upgradeBonus();

    Item ring = Made("Ring");
    ring.itemLevel = 120305;
    EXPECT_EQ(ring.jewelryLevel(), 11);
    EXPECT_EQ(Made("Ruby").gemBonusLevel(), 1);
    EXPECT_THROW((void)sword.JewelryBonus(1), std::bad_cast);
}

TEST_F(ItemTest, TheModifierCountsOnlyOnTheItemThatCarriesIt) {
    Item sword = Made("Sword");  // minimum level 10, plain rarity: B = 0.75 × 15 × 20 / 300
    EXPECT_FLOAT_EQ(sword.GetModifierBonus(5, sword), 0);  // unidentified
    sword.itemModifier = 5;
    EXPECT_FLOAT_EQ(sword.GetModifierBonus(5, sword), 0.75f);
    EXPECT_FLOAT_EQ(sword.GetModifierBonus(6, sword), 0);

    sword.itemModifier = 11;  // a chance: a fraction in combat, a percent in the tooltip
    EXPECT_FLOAT_EQ(sword.GetModifierBonus(11, sword), 0.75f * 10 / 1500);
    EXPECT_FLOAT_EQ(sword.ModifierBonus(11), 0.75f * 10 / 15);
    sword.itemModifier = 1;
    EXPECT_FLOAT_EQ(sword.GetModifierBonus(1, sword), 0.75f * 15);

    Item herb = Made("Herb");  // not usable, so nothing
    herb.itemModifier = 1;
    EXPECT_FLOAT_EQ(herb.GetModifierBonus(1, herb), 0);
    EXPECT_FLOAT_EQ(herb.ModifierBonus(1), 0);
}

TEST_F(ItemTest, CopiesAreEqualOnlyWhenEveryFieldIs) {
    const Item herb = Made("Herb");
    EXPECT_EQ(herb, Made("Herb"));
    EXPECT_NE(herb, Made("Elixir"));
    for (auto change : {+[](Item& item) { item.islock = true; }, +[](Item& item) { item.itemQuality = 1; },
                        +[](Item& item) { item.summonedExperience = 1; }}) {
        Item other = herb;
        change(other);
        EXPECT_NE(herb, other);
    }
}

TEST_F(ItemTest, ARecordCrossesTheWireWholeAndAnUnknownTemplateFailsWhenRead) {
    Item sword = Made("Sword");
    sword.itemModifier = 11;
    sword.itemQuality = -7;
    sword.itemLevel = 4;
    sword.summonedHealth = 2;
    sword.itemRarity = 3;
    sword.summonedExperience = int64_t{1} << 40;
    sword.islock = true;
    Writer writer;
    writer.Put(ItemSlot(sword, 1), ItemSlot(Unknown("Nothing"), 2));

    Reader reader(writer.bytes(), world);
    const auto known = reader.Get<ItemSlot>();
    const auto unknown = reader.Get<ItemSlot>();
    reader.ExpectEnd();
    EXPECT_EQ(known, ItemSlot(sword, 1));
    EXPECT_EQ(&known.item.data(), &Template("Sword"));
    EXPECT_EQ(unknown.amount, 2);
    try {
        (void)unknown.item.name();
        ADD_FAILURE() << "an unknown template was read";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string{error.what()},
                  "There is no ScriptableItem with hash=" + std::to_string(StableHash("Nothing")) +
                      ". Make sure that all ScriptableItems are in the Resources folder so "
                      "they are loaded properly.");
    }
}

TEST_F(ItemTest, AWeaponsTooltipShowsTheCopysEnhancedValues) {
    Item sword = Made("Sword");
    sword.itemRarity = 2;
    sword.itemLevel = 3;  // enhancement factor 6
    sword.itemModifier = 5;
    EXPECT_EQ(sword.ToolTip(&rarities),
              "<color=#00FF00FF>长剑</color><color=#00FF00FF>(高级)</color>+3\n"
              "WeaponSword(二阶)\n"
              "+115.0(6.9)攻击\n"
              "+17(1)生命\n"
              "+12%暴击\n"
              "(+0.9攻击)\n"
              "中中品(0)\n"
              "珍藏(100%)\n");

    Item plain = Made("Sword");  // the first row is the plain rarity: a coloured name and no rarity text
    plain.summonedHealth = 3;
    plain.islock = true;
    EXPECT_EQ(plain.ToolTip(&rarities),
              "<color=#FFFFFFFF>长剑</color>\nWeaponSword(二阶)\n+100.0(-6.0)攻击\n+15(0)生命\n+12%暴击\n"
              "(未鉴定)\n略磨(94%)\n\n[锁定]");

    // Without a table nothing matches, and the names are left for whoever shows the text.
    EXPECT_THAT(plain.ToolTip(nullptr), testing::StartsWith("{NAME}{ITEMRARITY}\n"));
}

TEST_F(ItemTest, TooltipsOfOtherKindsFillTheirOwnPlaceholders) {
    world.Make("Rarities");  // a second table leaves the first one the world's
    EXPECT_EQ(UIItemRarity::singleton(world), &rarities);
    EXPECT_EQ(Made("Herb").ToolTip(&rarities), "草药 5 No一阶草药 x{AMOUNT}");
    EXPECT_EQ(Made("Elixir").ToolTip(&rarities), "<color=#00FF00FF>仙丹</color><color=#00FF00FF>(高级)</color>");
    EXPECT_EQ(Made("Elixir").ToolTip(nullptr), "仙丹");

    Item ruby = Made("Ruby");
    ruby.itemLevel = 2;
    EXPECT_EQ(ruby.ToolTip(&rarities), "Lv3 3 30 4.5 45");

    Item ring = Made("Ring");  // rate 1, plain rarity: each step is worth its ratio × 0.75, less the wear
    ring.itemLevel = 100002;
    ring.summonedHealth = 1;
    EXPECT_EQ(ring.ToolTip(&rarities), "+3\n+15生命\n+0魔法\n+0攻击\n+0防御\n+0物攻\n+2魔攻\n崭新(99%)\n");

    Item crown = Made("Crown");  // one mark per awakening step, filled up to the copy's rarity
    crown.itemRarity = 1;
    EXPECT_EQ(crown.ToolTip(&rarities), "觉醒 ●○○");
    Item named = Made("NamedCrown");
    named.itemRarity = 1;
    EXPECT_EQ(named.ToolTip(&rarities), "再醒");
    named.itemRarity = 2;  // past the names: none rather than another stage's
    EXPECT_EQ(named.ToolTip(&rarities), "");

    EXPECT_EQ(Made("Arrow").ToolTip(&rarities), "+1.0(0.0)攻击\n");  // ammunition has no identification or wear
}

}  // namespace
}  // namespace qinglan
