// A player enhances a sword at the village smith, only through the mouse at the places where the widgets are drawn:
// through the smith's dialogue to his bench, the sword and its stones dragged over from the bag, the button pressed.
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "items/PlayerInventory.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class UpgradeTour : public Tour {};

TEST_F(UpgradeTour, ASwordIsRaisedOneLevelAtTheSmithsBench) {
    Screenful& host = Open(hostData.path(), "upgrade-host");
    HostAs(host, "walter_1");
    EnterAs(host, "青岚侠");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    me->SetGold(1000);
    const int sword = me->inventory->size - 2;
    const int stones = me->inventory->size - 1;
    const auto made = [&](std::string_view name) { return Item{*host.peer.content().Find<ScriptableItem>(name)}; };
    me->inventory->slots.Set(sword, ItemSlot{made("铁剑"), 1});
    me->inventory->slots.Set(stones, ItemSlot{made("强化石"), 5});

    const Npc* smith = nullptr;
    for (const Npc* npc : host.peer.FindAll<Npc>()) {
        if (npc->entitieName == "铁匠") smith = npc;
    }
    ASSERT_NE(smith, nullptr);
    // Across the village square to the smith's corner, until he is on the screen.
    HoldKey(host, Key::D, [&] { return me->position().x >= smith->position().x - 3; });
    if (smith->position().y < me->position().y) {
        HoldKey(host, Key::S, [&] { return me->position().y <= smith->position().y + 1; });
    } else {
        HoldKey(host, Key::W, [&] { return me->position().y >= smith->position().y - 1; });
    }
    ASSERT_TRUE(ClickUntil(host, *smith, [&] { return host.Shown("Windows/NpcDialogue/Window"); }));
    Object* offer = nullptr;
    for (Object* button : host.Ui("Windows/NpcDialogue/Window/Offers").children()) {
        if (button->GetInChildren<Text>()->text == "装备强化") offer = button;
    }
    ASSERT_NE(offer, nullptr);
    ClickAt(host, host.CentreOf(*offer));
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/Upgrade/Window"));
    ASSERT_TRUE(host.Shown("Windows/Bag/Panel"));

    const auto bagSlot = [&](int index) {
        return host.CentreOf(*host.Ui("Windows/Bag/Panel/Slots").children().at(static_cast<size_t>(index)));
    };
    // The bench names its slots by their entries.
    Drag(host, bagSlot(sword), host.CentreOf("Windows/Upgrade/Window/Slots/0"));
    Drag(host, bagSlot(stones), host.CentreOf("Windows/Upgrade/Window/Slots/1"));
    Frames(3);
    EXPECT_EQ(host.TextAt("Windows/Upgrade/Window/Button/Text"), "强化(90%)");
    host.Shoot("bench");

    host.peer.draws->integers = {0};
    Click(host, "Windows/Upgrade/Window/Button");
    ASSERT_TRUE(RunUntil([&] { return me->inventory->slots[sword].item.itemLevel == 1; }, 5));
    Frames(3);
    EXPECT_EQ(host.TextAt("Windows/Upgrade/Window/Result"), "成功!");
    EXPECT_EQ(me->inventory->slots[stones].amount, 4);
    host.Shoot("success");

    Click(host, "Windows/Upgrade/Window/Close");
    Frames(3);
    EXPECT_FALSE(host.Shown("Windows/Upgrade/Window"));
    EXPECT_FALSE(me->inventory->slots[sword].isLock);
}

}  // namespace
}  // namespace qinglan
