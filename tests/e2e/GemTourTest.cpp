// A player of level 62 raises a ruby at the jeweller's, sets it into a socket by a click in the bag, takes it out
// again from the equipment window and awakens armour at the smith's: only through the mouse and keys at the places
// where the widgets are drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "core/combat/Combat.h"
#include "core/entity/Npc.h"
#include "core/vitals/Level.h"
#include "economy/gem/PlayerGem.h"
#include "items/PlayerInventory.h"
#include "platform/view/widgets/Toggle.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class GemTour : public Tour {
protected:
    const Npc* Named(Screenful& screen, std::string_view name) {
        for (const Npc* npc : screen.peer.FindAll<Npc>()) {
            if (npc->entitieName == name) return npc;
        }
        return nullptr;
    }

    // Opens the named service from the character's dialogue.
    void Choose(Screenful& screen, const Npc& npc, std::string_view offerName) {
        ASSERT_TRUE(ClickUntil(screen, npc, [&] { return screen.Shown("Windows/NpcDialogue/Window"); }));
        Object* offer = nullptr;
        for (Object* button : screen.Ui("Windows/NpcDialogue/Window/Offers").children()) {
            if (button->GetInChildren<Text>()->text == offerName) offer = button;
        }
        ASSERT_NE(offer, nullptr) << offerName;
        ClickAt(screen, screen.CentreOf(*offer));
        Frames(2);
    }

    void PressAndRelease(Screenful& screen, Key key) {
        screen.input().PressKey(key);
        Frames(2);
        screen.input().ReleaseKey(key);
        Frames(2);
    }
};

TEST_F(GemTour, ARubyIsRaisedSetIntoASocketAndTakenOutAndArmourIsAwakened) {
    Screenful& host = Open(hostData.path(), "gem-host");
    HostAs(host, "walter_1");
    EnterAs(host, "青岚侠");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    me->level->current = 62;  // gems fit only above sixty
    me->SetGold(10000);
    const int last = me->inventory->size - 1;
    const int armour = last - 4;
    const int essence = last - 3;
    const int ruby = last - 2;
    const int pearls = last - 1;
    const auto made = [&](std::string_view name) { return Item{*host.peer.content().Find<ScriptableItem>(name)}; };
    me->inventory->slots.Set(armour, ItemSlot{made("青岚战甲"), 1});
    me->inventory->slots.Set(essence, ItemSlot{made("灵髓"), 6});
    me->inventory->slots.Set(ruby, ItemSlot{made("红宝石"), 1});
    me->inventory->slots.Set(pearls, ItemSlot{made("小珍珠"), 3});
    const auto bagSlot = [&](int index) {
        return host.CentreOf(*host.Ui("Windows/Bag/Panel/Slots").children().at(static_cast<size_t>(index)));
    };

    const Npc* smith = Named(host, "铁匠");
    const Npc* jeweller = Named(host, "珠宝商");
    ASSERT_TRUE(smith && jeweller);
    const Vec2 square = me->position();

    // The jeweller stands below the village square, a few steps from where the player comes in.
    HoldKey(host, jeweller->position().y < me->position().y ? Key::S : Key::W,
            [&] { return std::abs(me->position().y - jeweller->position().y) < 1.5f; });
    Choose(host, *jeweller, "宝石强化");
    ASSERT_TRUE(host.Shown("Windows/GemUpgrade/Window"));
    Object& benchSlots = host.Ui("Windows/GemUpgrade/Window/Slots");
    // Either bench slot takes what is dropped to the entry of its kind.
    Drag(host, bagSlot(pearls), host.CentreOf(*benchSlots.children().at(0)));
    Drag(host, bagSlot(ruby), host.CentreOf(*benchSlots.children().at(0)));
    Frames(3);
    PlayerGem& gems = *me->object().Get<PlayerGem>();
    EXPECT_EQ(gems.gemIndices, ruby);
    EXPECT_EQ(gems.pearlIndices, pearls);
    EXPECT_EQ(host.TextAt("Windows/GemUpgrade/Window/Gold"), "金币:20");
    EXPECT_EQ(host.TextAt("Windows/GemUpgrade/Window/Chance"), "100%");
    host.ShootEverySize("gem-bench");

    host.peer.draws->values = {0.99f};
    Click(host, "Windows/GemUpgrade/Window/Button");
    ASSERT_TRUE(RunUntil([&] { return me->inventory->slots[ruby].item.gemBonusLevel() == 2; }, 3));
    Frames(3);
    EXPECT_EQ(me->inventory->slots[pearls].amount, 2);
    EXPECT_EQ(host.TextAt("Windows/GemUpgrade/Window/Gold"), "金币:60");
    EXPECT_EQ(host.TextAt("Windows/GemUpgrade/Window/Chance"), "50%");
    host.Shoot("gem-raised");
    Click(host, "Windows/GemUpgrade/Window/Close");
    Frames(3);
    EXPECT_FALSE(me->inventory->slots[ruby].isLock);

    // A click on the ruby in the unlocked bag sets it into the first socket; the equipment window shows it in that
    // corner.
    const int32_t bareATK = me->combat->ATK();
    ClickAt(host, host.CentreOf("Windows/Bag/Panel/Lock/Box"));
    Frames(2);
    ASSERT_FALSE(host.Ui<Toggle>("Windows/Bag/Panel/Lock").isOn());
    ClickAt(host, bagSlot(ruby));
    Frames(3);
    ASSERT_EQ(gems.slots[0].amount, 1);
    EXPECT_EQ(gems.slots[0].item.name(), "红宝石");
    EXPECT_EQ(me->combat->ATK(), bareATK + 4);
    PressAndRelease(host, Key::U);
    ASSERT_TRUE(host.Shown("Windows/Equipment/Panel"));
    Object& socket = *host.Ui("Windows/Equipment/Panel/Slots").children().at(0)->Find("Gem");
    host.Shoot("equipment-gem");

    ClickAt(host, host.CentreOf(socket));
    Frames(3);
    EXPECT_EQ(gems.slots[0].amount, 0);
    Item raised = made("红宝石");
    raised.itemLevel = 1;
    EXPECT_EQ(me->inventory->Count(raised), 1);
    EXPECT_EQ(me->combat->ATK(), bareATK);
    host.Shoot("gem-removed");

    // Back up to the square and across to the smith's corner.
    PressAndRelease(host, Key::U);
    Click(host, "Windows/Bag/Panel/Close");
    Frames(2);
    HoldKey(host, square.y < me->position().y ? Key::S : Key::W,
            [&] { return std::abs(me->position().y - square.y) < 0.5f; });
    HoldKey(host, Key::D, [&] { return me->position().x >= smith->position().x - 3; });
    if (smith->position().y < me->position().y) {
        HoldKey(host, Key::S, [&] { return me->position().y <= smith->position().y + 1; });
    } else {
        HoldKey(host, Key::W, [&] { return me->position().y >= smith->position().y - 1; });
    }

    // The smith's second bench: the armour's first step costs gold and two vials of essence.
    Choose(host, *smith, "装备觉醒");
    ASSERT_TRUE(host.Shown("Windows/RarityUpgrade/Window"));
    // The bench opens alone; the player opens the bag to drag from.
    EXPECT_FALSE(host.Shown("Windows/Bag/Panel"));
    Click(host, "Hud/Shortcuts/Bar/Inventory");
    ASSERT_TRUE(host.Shown("Windows/Bag/Panel"));
    EXPECT_EQ(host.TextAt("Windows/RarityUpgrade/Window/Gold"), "金币:");
    // The bench slot is named by the entry that drops on it report.
    Drag(host, bagSlot(armour), host.CentreOf("Windows/RarityUpgrade/Window/0"));
    Frames(3);
    EXPECT_EQ(host.TextAt("Windows/RarityUpgrade/Window/Gold"), "金币:500");
    EXPECT_EQ(host.TextAt("Windows/RarityUpgrade/Window/Ingredients"), "灵髓×2\n");
    host.ShootEverySize("awakening-bench");

    Click(host, "Windows/RarityUpgrade/Window/Button");
    ASSERT_TRUE(RunUntil([&] { return me->inventory->slots[armour].item.itemRarity == 1; }, 3));
    Frames(3);
    EXPECT_EQ(me->gold(), 9480);  // less the gem try before
    EXPECT_EQ(me->inventory->slots[essence].amount, 4);
    EXPECT_EQ(host.TextAt("Windows/RarityUpgrade/Window/Gold"), "金币:1500");
    host.Shoot("awakened");
    Click(host, "Windows/RarityUpgrade/Window/Close");
    Frames(3);
    EXPECT_FALSE(host.Shown("Windows/RarityUpgrade/Window"));
    EXPECT_FALSE(me->inventory->slots[armour].isLock);
}

}  // namespace
}  // namespace qinglan
