// A player goes fishing at the pond east of the village, only through the keys and the mouse at the places where the
// widgets are drawn: out through the gap in the east wall to the shore, the window opened from its round button,
// worms dragged from the bag onto the bait slot, the cast, the wait for the bite and the pull while the float
// crosses the middle.
#include <gtest/gtest.h>

#include <cmath>

#include "core/shared/Utils.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/Equipment.h"
#include "items/PlayerInventory.h"
#include "platform/view/widgets/Slider.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class FishTour : public Tour {};

TEST_F(FishTour, AFishIsLandedAtThePondByPullingWhileTheFloatIsInTheMiddle) {
    Screenful& host = Open(hostData.path(), "fish-host");
    HostAs(host, "angler_1");
    EnterAs(host, "钓鱼翁");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const auto made = [&](std::string_view name) { return Item{*host.peer.content().Find<ScriptableItem>(name)}; };
    const int worms = me->inventory->size - 1;
    me->inventory->slots.Set(worms, ItemSlot{made("蚯蚓饵"), 5});
    me->equipment->slots.Set(0, ItemSlot{made("竹鱼竿"), 1});

    GatheringPlace* pond = nullptr;
    for (GatheringPlace* place : host.peer.FindAll<GatheringPlace>()) {
        if (place->entitieName == "钓鱼点") pond = place;
    }
    ASSERT_NE(pond, nullptr);
    // Along the south of the village, north between the well's lantern and the hunter, east through the gap in the
    // fence, round below the miner who stands on the path, and up to the pond's west shore, clear of the oak there.
    constexpr float laneY = 8, besideHunter = 20, gapY = 11.2f, pastGate = 27, belowMiner = 10;
    const float shoreX = pond->position().x - 1.2f;
    ASSERT_TRUE(WalkAlong(host, {{me->position().x, laneY},
                                 {besideHunter, laneY},
                                 {besideHunter, gapY},
                                 {pastGate, gapY},
                                 {pastGate, belowMiner},
                                 {shoreX, belowMiner},
                                 {shoreX, pond->position().y - 0.2f}}));
    ASSERT_LT(Utils::ClosestDistance(*me, *pond), me->interactionRange);
    ASSERT_TRUE(RunUntil([&] { return me->gathering->place() == pond; }, 3)) << "walking to the water claims the spot";
    Frames(3);
    host.Shoot("shore");

    Click(host, "Windows/Gathering/Open");
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/Gathering/Fishing"));
    EXPECT_EQ(host.TextAt("Windows/Gathering/Fishing/Button/Text"), "开始");
    EXPECT_FALSE(host.Ui<Button>("Windows/Gathering/Fishing/Button").interactable);

    host.input().PressKey(Key::I);
    Frames();
    host.input().ReleaseKey(Key::I);
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/Bag/Panel"));
    host.Shoot("bag");
    const Vec2 wormSlot = host.CentreOf(*host.Ui("Windows/Bag/Panel/Slots").children().at(static_cast<size_t>(worms)));
    Drag(host, wormSlot, host.CentreOf("Windows/Gathering/Fishing/Bait"));
    Frames(3);
    ASSERT_EQ(me->gathering->stoshIndices, worms);
    EXPECT_EQ(host.TextAt("Windows/Gathering/Fishing/Bait/Amount/Text"), "5");
    host.Shoot("bait");

    Click(host, "Windows/Gathering/Fishing/Button");
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/Gathering/Fishing/Button/Text"), "等待上钩");
    EXPECT_EQ(me->inventory->slots[worms].amount, 4);
    ASSERT_TRUE(RunUntil([&] { return host.TextAt("Windows/Gathering/Fishing/Button/Text") == "收杆"; }, 3));
    host.ShootEverySize("bite");

    // The hand waits over the button and presses as the float comes near the middle. The float swings from wherever
    // the cast put it, and a fish may slip away before it gets there: then the hand casts again.
    const std::string button = "Windows/Gathering/Fishing/Button";
    const auto caption = [&] { return host.TextAt(button + "/Text"); };
    const Slider& reel = host.Ui<Slider>("Windows/Gathering/Fishing/Reel");
    bool nearTheMiddle = false;
    for (int cast = 0; cast < 5 && !nearTheMiddle; ++cast) {
        if (caption() != "收杆") {
            ASSERT_TRUE(RunUntil([&] { return host.Ui<Button>(button).interactable; }, 3));
            Click(host, button);
            ASSERT_TRUE(RunUntil([&] { return caption() == "收杆"; }, 3));
        }
        host.input().MoveMouse(host.CentreOf(button));
        Frames();
        (void)RunUntil([&] { return std::abs(reel.value() - 0.5f) < 0.04f || caption() != "收杆"; }, 4);
        nearTheMiddle = caption() == "收杆" && std::abs(reel.value() - 0.5f) < 0.04f;
    }
    ASSERT_TRUE(nearTheMiddle);
    host.input().PressMouse();
    Frames();
    host.input().ReleaseMouse();
    Frames(3);
    EXPECT_FLOAT_EQ(me->gathering->gatheringFishChance, 1);
    int fish = 0;
    for (const ItemSlot& slot : me->inventory->slots) {
        if (slot.amount > 0 && slot.item.category() == "鱼") fish += slot.amount;
    }
    EXPECT_EQ(fish, 1);
    EXPECT_EQ(host.TextAt("Windows/Gathering/Fishing/Info").rfind("获得: ", 0), 0u);
    Frames(10);
    EXPECT_EQ(host.TextAt("Windows/Gathering/Fishing/Button/Text"), "开始");
    host.Shoot("catch");
}

}  // namespace
}  // namespace qinglan
