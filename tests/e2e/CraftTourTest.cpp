// A potion made in the shipped game, played only through the mouse at the places where the widgets are drawn: the
// bag and the crafting window open from the shortcut bar, the herbs and the jelly are dragged onto the ingredient
// slots, and the craft button makes the potion.
#include <gtest/gtest.h>

#include "economy/crafting/PlayerCrafting.h"
#include "items/PlayerInventory.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

using CraftTour = Tour;

TEST_F(CraftTour, HerbsAndJellyDraggedOntoTheWindowMakeAPotion) {
    Screenful& host = Open(hostData.path(), "craft-host");
    HostAs(host, "maker_1");
    EnterAs(host, "小药童");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const int herbs = me->inventory->GetItemIndexByName("草药");
    ASSERT_GE(herbs, 0);
    const auto* jelly = host.peer.content().Find<ScriptableItem>("史莱姆凝胶");
    ASSERT_NE(jelly, nullptr);
    ASSERT_TRUE(me->inventory->Add(Item{*jelly}, 2));
    const int jellies = me->inventory->GetItemIndexByName("史莱姆凝胶");

    // The bag opens over the shortcut bar, so the crafting window first.
    Click(host, "Hud/Shortcuts/Bar/Crafting");
    Click(host, "Hud/Shortcuts/Bar/Inventory");
    ASSERT_TRUE(host.Shown("Windows/Crafting/Window"));
    const auto& bagSlots = host.Ui("Windows/Bag/Panel/Slots").children();
    const auto& ingredientSlots = host.Ui("Windows/Crafting/Window/Ingredients").children();
    ASSERT_EQ(ingredientSlots.size(), 6U);
    Drag(host, host.CentreOf(*bagSlots.at(herbs)), host.CentreOf(*ingredientSlots.at(0)));
    Drag(host, host.CentreOf(*bagSlots.at(jellies)), host.CentreOf(*ingredientSlots.at(1)));
    Frames(2);
    EXPECT_EQ(me->crafting->indices[0], herbs);
    EXPECT_EQ(me->crafting->indices[1], jellies);
    EXPECT_EQ(host.TextAt("Windows/Crafting/Window/Buttons/Craft/Text"), "制作");
    host.Shoot("crafting-ready");

    Click(host, "Windows/Crafting/Window/Buttons/Craft");
    ASSERT_TRUE(RunUntil([&] { return me->inventory->GetItemIndexByName("小红药") >= 0; }, 5));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/Crafting/Window/Outcome"), "成功!");
    EXPECT_EQ(me->inventory->Count(Item{*jelly}), 1);
    host.Shoot("crafting-done");
}

}  // namespace
}  // namespace qinglan
