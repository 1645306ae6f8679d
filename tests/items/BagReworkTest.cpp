#include <gtest/gtest.h>

#include "items/BagFixture.h"

namespace qinglan {
namespace {

TEST_F(Bag, DecompositionBreaksTheWholeStackOnlyWhenEveryMaterialFits) {
    Put(0, "Junk", 3);
    Mine().CmdSwapInventoryDecomposition(0);
    stage.Settle();
    EXPECT_EQ(Held(0), "Scrap");  // the emptied slot takes the first new stack
    EXPECT_EQ(Totals()["Scrap"], 6);
    EXPECT_EQ(Totals()["Dust"], 3);
    EXPECT_EQ(Totals().count("Junk"), 0);

    // A bag with a free slot for each material, but room for only part of the yield, keeps its junk.
    for (int i = 0; i < bag.size; ++i) Put(i, "Relic");
    Put(0, "Junk", 5);  // yields three stacks of scrap and one of dust
    bag.slots.Set(2, {});
    bag.slots.Set(3, {});
    stage.Settle();
    const auto before = Totals();
    Mine().CmdSwapInventoryDecomposition(0);
    stage.Settle();
    EXPECT_EQ(Totals(), before);

    bag.slots.Set(4, {});
    Mine().CmdSwapInventoryDecomposition(0);
    stage.Settle();
    EXPECT_EQ(Totals()["Scrap"], 10);
    EXPECT_EQ(Totals()["Dust"], 5);
    EXPECT_EQ(Held(4), "Dust");
}

TEST_F(Bag, IdentificationAndQualityAdjustmentCostGoldAndFragments) {
    Put(0, "Helm");  // sells for 500
    hero.SetGold(499);
    Mine().CmdSwapInventoryIdentification(0);
    stage.Settle();
    EXPECT_EQ(bag.slots[0].item.itemModifier, 0);
    EXPECT_EQ(InfoLines().back(), "装备鉴定:金币不足，需消耗装备价值金币");

    hero.SetGold(500);
    stage.server.draws->integers = {16, -100};
    Mine().CmdSwapInventoryIdentification(0);
    stage.Settle();
    EXPECT_EQ(hero.gold(), 0);
    EXPECT_EQ(bag.slots[0].item.itemModifier, 16);
    EXPECT_EQ(bag.slots[0].item.itemQuality, -100);

    // A stage-3 piece selling for 2700 needs 2700 / 300 / 3 fragments.
    Item plate(Template("Plate"));
    plate.itemModifier = 5;
    plate.itemQuality = 98;
    PutItem(1, plate);
    Put(2, "Shard", 2);
    hero.SetGold(5400);
    Mine().CmdSwapInventoryIdentification(1);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "品质调整:装备碎片不足，需消耗3同阶碎片");
    EXPECT_EQ(Amount(2), 2);
    EXPECT_EQ(hero.gold(), 5400);

    Put(3, "Shard", 1);
    stage.server.draws->integers = {7};
    Mine().CmdSwapInventoryIdentification(1);
    stage.Settle();
    EXPECT_EQ(bag.slots[1].item.itemQuality, 100);
    EXPECT_EQ(Totals().count("Shard"), 0);
    EXPECT_EQ(hero.gold(), 2700);

    Put(4, "Arrow", 1);  // ammunition has no bonus kind
    Mine().CmdSwapInventoryIdentification(4);
    stage.Settle();
    EXPECT_EQ(bag.slots[4].item.itemModifier, 0);
    EXPECT_EQ(hero.gold(), 2700);
}

TEST_F(Bag, CubesStonesAndDiamondsReworkWhatTheirCountAllows) {
    Put(0, "Helm");  // stage 4: four cubes or stones a go
    Put(1, "Cube", 3);
    Put(2, "Stone", 4);
    Mine().CmdMagicCubeIdentification(1, 0);
    Mine().CmdRepairEquipment(2, 0);  // no wear to repair
    stage.Settle();
    EXPECT_EQ(Amount(1), 3);
    EXPECT_EQ(Amount(2), 4);

    Put(1, "Cube", 4);
    Item worn(Template("Helm"));
    worn.summonedHealth = 2;
    PutItem(0, worn);
    stage.server.draws->integers = {9};
    Mine().CmdMagicCubeIdentification(1, 0);
    Mine().CmdRepairEquipment(2, 0);
    stage.Settle();
    EXPECT_EQ(bag.slots[0].item.itemModifier, 9);
    EXPECT_EQ(bag.slots[0].item.summonedHealth, 1);
    EXPECT_EQ(Amount(1), 0);
    EXPECT_EQ(Amount(2), 0);

    // Ammunition has no bonus kind to roll and no wear to mend: neither tool touches it nor is used up.
    Item arrows(Template("Arrow"));
    arrows.summonedHealth = 1;
    PutItem(5, arrows, 50);
    Put(1, "Cube", 4);
    Put(2, "Stone", 4);
    Mine().CmdMagicCubeIdentification(1, 5);
    Mine().CmdRepairEquipment(2, 5);
    stage.Settle();
    EXPECT_EQ(bag.slots[5].item.itemModifier, 0);
    EXPECT_EQ(bag.slots[5].item.summonedHealth, 1);
    EXPECT_EQ(Amount(1), 4);
    EXPECT_EQ(Amount(2), 4);

    // A ring of level 120 (three steps) selling for 1000 costs 1500 gold and three diamonds, or four of ten.
    Item ring(Template("Ring"));
    ring.itemLevel = 120;
    PutItem(3, ring);
    Put(4, "Diamond", 3);
    hero.SetGold(1499);
    Mine().CmdUpgradeRing(4, 3);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "强化: 金币不足，需消耗1500金币");
    EXPECT_EQ(Amount(4), 3);

    hero.SetGold(1500);
    stage.server.draws->integers = {0};
    Mine().CmdUpgradeRing(4, 3);
    stage.Settle();
    EXPECT_EQ(hero.gold(), 0);
    EXPECT_EQ(bag.slots[3].item.itemLevel, 121);
    EXPECT_EQ(Amount(4), 0);

    PutItem(3, ring);
    Put(4, "Diamond", 10);
    hero.SetGold(10'000);
    stage.server.draws->integers = {5};
    Mine().CmdUpgradeRing(4, 3);
    stage.Settle();
    EXPECT_EQ(bag.slots[3].item.itemLevel, 100'120);
    EXPECT_EQ(Amount(4), 6);
}

TEST_F(Bag, TheDragUpgradeChargesTheSumItNames) {
    Item helm(Template("Helm"));
    helm.itemRarity = 2;
    helm.itemQuality = 40;
    PutItem(0, helm);
    Put(1, "Token", 3);  // needs 2 x 1 + 2 = 4
    hero.SetGold(1'000);
    Mine().CmdUpgradeItem(1, 0);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "强化: 道具不足，需消耗4Token");

    Put(1, "Token", 5);
    hero.SetGold(399);  // the new helm sells for 200: 200 x 4 / 2
    Mine().CmdUpgradeItem(1, 0);
    stage.Settle();
    EXPECT_EQ(InfoLines().back(), "强化: 金币不足，需消耗400金币");
    EXPECT_EQ(Held(0), "Helm");

    hero.SetGold(400);
    Mine().CmdUpgradeItem(1, 0);
    stage.Settle();
    EXPECT_EQ(Held(0), "GreatHelm");
    EXPECT_EQ(bag.slots[0].item.itemQuality, 40);  // the copy's own values carry over
    EXPECT_EQ(Amount(1), 1);
    EXPECT_EQ(hero.gold(), 0);
}

}  // namespace
}  // namespace qinglan
