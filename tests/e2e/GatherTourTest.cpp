// A player of the shipped game takes up mining and planting, played through the keyboard and the mouse at the places
// where things are drawn: a pickaxe worn from the bag, a walk out of the village's east gate to a copper vein, ore
// broken out of it, the living-skills window opened from the shortcut bar, and turnip seeds sown in the field.
#include <gtest/gtest.h>

#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlantPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/Equipment.h"
#include "items/PlayerInventory.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

using GatherTour = Tour;

TEST_F(GatherTour, APickaxeMinesCopperAndSeedsGoIntoTheField) {
    Screenful& host = Open(hostData.path(), "gather-host");
    HostAs(host, "digger_1");
    EnterAs(host, "石头哥");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const auto made = [&](std::string_view name) { return Item{*host.peer.content().Find<ScriptableItem>(name)}; };
    const int pickaxe = me->inventory->size - 2;
    const int seeds = me->inventory->size - 1;
    me->inventory->slots.Set(pickaxe, ItemSlot{made("铁镐"), 1});
    me->inventory->slots.Set(seeds, ItemSlot{made("萝卜种子"), 6});

    // Worn with a click in the bag, where the sword was, once the bag's lock is off.
    Click(host, "Hud/Shortcuts/Bar/Inventory");
    ASSERT_TRUE(host.Shown("Windows/Bag/Panel"));
    Click(host, "Windows/Bag/Panel/Lock/Box");
    Frames(2);
    const auto bagSlot = [&](int index) {
        return host.CentreOf(*host.Ui("Windows/Bag/Panel/Slots").children().at(static_cast<size_t>(index)));
    };
    ClickAt(host, bagSlot(pickaxe));
    ASSERT_TRUE(RunUntil([&] { return me->equipment->slots[0].item.name() == "铁镐"; }, 5));
    Click(host, "Windows/Bag/Panel/Close");

    const GatheringPlace* vein = nullptr;
    for (const GatheringPlace* place : host.peer.FindAll<GatheringPlace>()) {
        if (place->entitieName != "铜矿脉") continue;
        if (!vein || place->position().x < vein->position().x) vein = place;
    }
    ASSERT_NE(vein, nullptr);
    // Along the south of the village, north between the well's lantern and the hunter, east through the gate in the
    // fence, and north to the quarry: a way that no keeper stands on, from either start point.
    constexpr float laneY = 8, besideHunter = 20, gateY = 11.2f;
    ASSERT_TRUE(WalkAlong(host, {{me->position().x, laneY},
                                 {besideHunter, laneY},
                                 {besideHunter, gateY},
                                 {vein->position().x, gateY},
                                 {vein->position().x, vein->position().y - 0.9f}}));
    ASSERT_TRUE(RunUntil([&] { return me->gathering->place() == vein; }, 3)) << "walking in claims the vein";
    int opened = 0;
    me->gathering->onOpenPanel.AddListener([&] { ++opened; });
    ClickAt(host, Camera::main(host.peer)->WorldToScreen(vein->position()));
    Frames(2);
    ClickAt(host, Camera::main(host.peer)->WorldToScreen(vein->position()));
    Frames(2);
    EXPECT_GE(opened, 1) << "a click on the claimed vein calls for the gathering window";
    ASSERT_TRUE(host.Shown("Windows/Gathering/Window"));
    EXPECT_EQ(host.TextAt("Windows/Gathering/Window/Button/Text"), "开始");
    host.ShootEverySize("vein");

    // Its start button mines; the bar counts down the swing, and the window mines on by itself until stopped.
    Click(host, "Windows/Gathering/Window/Button");
    ASSERT_TRUE(RunUntil([&] { return me->gathering->gatheringState == GatheringState::InProgress; }, 2));
    Frames(30);
    EXPECT_TRUE(host.Shown("Windows/Gathering/Window/Progress"));
    EXPECT_EQ(host.TextAt("Windows/Gathering/Window/Button/Text"), "停止");
    host.Shoot("mining");
    ASSERT_TRUE(RunUntil(
        [&] {
            return me->inventory->GetItemIndexByName("铜矿石") >= 0 || me->inventory->GetItemIndexByName("铁矿石") >= 0;
        },
        6));
    EXPECT_EQ(me->gathering->oreLevel, 2);
    Click(host, "Windows/Gathering/Window/Button");
    ASSERT_TRUE(RunUntil([&] { return me->gathering->gatheringState != GatheringState::InProgress; }, 2));
    Click(host, "Windows/Gathering/Window/Close");
    Frames(2);
    EXPECT_FALSE(host.Shown("Windows/Gathering/Window"));

    Click(host, "Hud/Shortcuts/Bar/LivingSkill");
    ASSERT_TRUE(host.Shown("Windows/LivingSkills/Window"));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/LivingSkills/Window/Rows/Mining/Name"), "采矿:");
    EXPECT_EQ(host.TextAt("Windows/LivingSkills/Window/Rows/Mining/Level"), "Lv2");
    EXPECT_EQ(host.TextAt("Windows/LivingSkills/Window/Rows/Fishing/Level"), "Lv1");
    EXPECT_EQ(host.TextAt("Windows/LivingSkills/Window/Rows/Fishing/Percent"), "0.00%");
    host.ShootEverySize("living-skills");
    Click(host, "Windows/LivingSkills/Window/Close");
    Frames(2);
    EXPECT_FALSE(host.Shown("Windows/LivingSkills/Window"));

    // South to the field below the gate; the vein's claim is left behind on the way.
    HoldKey(host, Key::S, [&] { return me->position().y <= 5.5f; });
    ASSERT_TRUE(RunUntil([&] { return me->inPlantZone && !me->gathering->place(); }, 3));
    Click(host, "Hud/Shortcuts/Bar/Inventory");
    ClickAt(host, bagSlot(seeds));
    ASSERT_TRUE(RunUntil([&] { return !host.peer.FindAll<PlantPlace>().empty(); }, 5));
    EXPECT_EQ(me->inventory->slots[seeds].amount, 3) << "three seeds at planting level 1";
    Click(host, "Windows/Bag/Panel/Close");
    // A step aside, to see the seedling.
    const Vec2 crop = host.peer.FindAll<PlantPlace>().front()->position();
    HoldKey(host, Key::D, [&] { return me->position().x >= crop.x + 1.5f; });
    Frames(20);
    host.Shoot("planted");
}

}  // namespace
}  // namespace qinglan
