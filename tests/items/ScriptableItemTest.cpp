/*
 * Checks what loading makes of item templates: values filled in or corrected, problems reported,
 * and gaps that are merely logged. Tests write a few entries as text and look at the content from
 * ContentOf, the messages from ProblemsOf, or the lines LoadContent sends to a log. No world or
 * player is built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/PlainItems.h"
#include "items/UsableItem.h"
#include "platform/scene/content/ContentLoader.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

TEST(ScriptableItem, LoadingFillsTheNameTheSellingPriceAndTheStack) {
    const auto content = ContentOf(ItemTestTypes(), R"(
{ name: Plain, kind: ResourceItem, buyPrice: 101, sellPrice: 7 }
---
{ name: Debt, kind: ResourceItem, buyPrice: -3, maxStack: -2, itemName: 欠条 }
---
{ name: Pearl, kind: LevelItme, level: 4, toolTip: "{LEVEL}{BUYPRICE}{DESTROYABLE}{SELLABLE}{LEVEL}" }
)");
    const auto& plain = *content->Find<ScriptableItem>("Plain");
    EXPECT_EQ(plain.itemName, "Plain");
    // The selling price is half the buying price and replaces a written one: 101 / 2 is cut to 50,
    // whatever the 7 says. For the debt, -3 / 2 is cut toward zero and gives -1.
    EXPECT_EQ(plain.sellPrice, 50);
    // A stack holds at least 1: the missing value here and the debt's -2 both end as 1.
    EXPECT_EQ(plain.maxStack, 1);
    const auto& debt = *content->Find<ScriptableItem>("Debt");
    EXPECT_EQ(debt.itemName, "欠条");
    EXPECT_EQ(debt.sellPrice, -1);
    EXPECT_EQ(debt.maxStack, 1);
    // The pieces are 4, 0, Yes, Yes and 4. A buying price that is not given reads 0, and a
    // placeholder that occurs twice is replaced both times.
    EXPECT_EQ(content->Find<ScriptableItem>("Pearl")->ToolTip(nullptr), "40YesYes4");
}

TEST(ScriptableItem, NamesAreUniqueAcrossEveryKind) {
    // The two rings differ in kind and still clash, because a lookup as ScriptableItem goes by
    // name alone.
    EXPECT_THAT(
        ProblemsOf(ItemTestTypes(), "{ name: Ring, kind: ResourceItem }\n---\n{ name: Ring, kind: WeaponItem }"),
        ElementsAre(HasSubstr("Resources folder contains multiple ScriptableItems with the name Ring. If you "
                              "are using subfolders like 'Warrior/Ring' and 'Archer/Ring', then rename them "
                              "to 'Warrior/(Warrior)Ring' and 'Archer/(Archer)Ring' instead.")));
    // One old item stands against no new ones. ElementsAre with a single matcher also shows that
    // Scroll naming itself causes no second problem.
    EXPECT_THAT(ProblemsOf(ItemTestTypes(), R"(
{ name: Scroll, kind: DragUpgradeItem, oldItem: [{ item: Scroll, amount: 1 }], newItem: [] }
)"),
                ElementsAre(HasSubstr("oldItem and newItem differ in length")));
}

// Gear of every kind, and a potion that gives experience, must break down into something; rings, gems, goods and a
// plain potion need not. Loading logs the lack and goes on.
TEST(ScriptableItem, LoadingLogsGearAndTeachingPotionsThatBreakDownIntoNothing) {
    KeptLog logged;
    LoadContent(ItemTestTypes(), {.files = {{"test.yaml", R"(
{ name: Scrap, kind: ResourceItem }
---
{ name: Tunic, kind: EquipmentItem }
---
{ name: Blade, kind: WeaponItem }
---
{ name: Arrow, kind: AmmoItem }
---
{ name: Mail, kind: RarityEquipmentItem }
---
{ name: Wisdom, kind: PotionItem, usageExperience: 1 }
---
{ name: Cap, kind: EquipmentItem, decomposition: [{ item: Scrap, amount: 1 }] }
---
{ name: Insight, kind: PotionItem, usageExperience: 50, decomposition: [{ item: Scrap, amount: 2 }] }
---
{ name: Tonic, kind: PotionItem, usageHealth: 40, usageExperience: 0 }
---
{ name: Ring, kind: JewelryItem, minLevel: 90 }
---
{ name: Ruby, kind: GemItem }
)"}},
                                  .log = logged.Sink()});
    std::vector<std::string> lines;
    // A line at another level gets a prefix, so it cannot match and the test fails.
    for (const auto& [level, line] : logged.lines)
        lines.push_back(level == LogLevel::Error ? line : "not an error: " + line);
    // The order is free but the number is exact, so a line for Cap, Insight, Tonic, Ring, Ruby or
    // Scrap would fail the test. An experience of 1 is enough for Wisdom to be logged, while
    // Tonic's 0 makes it a plain potion.
    EXPECT_THAT(lines, UnorderedElementsAre("SetItemDecomposition-Tunic", "SetItemDecomposition-Blade",
                                            "SetItemDecomposition-Arrow", "SetItemDecomposition-Mail",
                                            "SetItemDecomposition-Wisdom"));
    logged.lines.clear();
}

TEST(ScriptableItem, TemplatesShareACooldownByCategoryOrElseByName) {
    const auto content = ContentOf(ItemTestTypes(), R"(
{ name: Red, kind: GemItem, _cooldownCategory: Gems, minLevel: 3, toolTip: "{MINLEVEL}" }
---
{ name: Blue, kind: GemItem, _cooldownCategory: "　" }
)");
    const auto& red = *content->Find<UsableItem>("Red");
    EXPECT_EQ(red.cooldownCategory(), "Gems");
    // The category is a full-width space, so blankness is not a matter of ASCII spaces alone. Blue
    // then falls back to its own name.
    EXPECT_EQ(content->Find<UsableItem>("Blue")->cooldownCategory(), "Blue");  // a blank category is none
    EXPECT_EQ(red.ToolTip(nullptr), "3");
}

}  // namespace
}  // namespace qinglan
