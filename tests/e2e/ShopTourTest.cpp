// A round of the village's services in the shipped game, played only through the mouse and the keys at the places
// where the widgets are drawn: the grocer sells potions and buys them back by a drag from the bag, the honor officer
// takes wolf badges for an iron sword, the healer's window waits for a fallen companion, the teleporter sends a
// grown player to the stone bridge, and the minimap's transfer window brings her home for a mall coin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class ShopTour : public Tour {
protected:
    Screenful* host = nullptr;
    Ref<Player> me;

    void Enter() {
        host = &Open(hostData.path(), "shop");
        HostAs(*host, "walter_1");
        EnterAs(*host, "行商");
        me = Player::localPlayer(host->peer);
        ASSERT_TRUE(me);
    }

    const Npc& Named(std::string_view name) {
        for (const Npc* npc : host->peer.FindAll<Npc>()) {
            if (npc->entitieName == name) return *npc;
        }
        throw std::logic_error("no " + std::string{name} + " in the village");
    }

    // Clicks the character until its dialogue opens, then the dialogue's button with that caption.
    void Choose(std::string_view keeper, std::string_view offer) {
        const Npc& npc = Named(keeper);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!host->Shown("Windows/NpcDialogue/Window") && !me->movement->IsMoving())
                    ClickAt(*host, Camera::main(host->peer)->WorldToScreen(npc.position()));
                return host->Shown("Windows/NpcDialogue/Window");
            },
            20))
            << keeper;
        Frames(2);
        for (Object* button : host->Ui("Windows/NpcDialogue/Window/Offers").children()) {
            if (button->GetInChildren<Text>()->text == offer) return ClickAt(*host, host->CentreOf(*button));
        }
        FAIL() << "no offer " << offer << " by " << keeper;
    }

    // Clears the field with the keys and types the amount, as a player does over a field that reads 1.
    void TypeAmount(std::string_view field, std::string_view amount) {
        Click(*host, field);
        for (const Key key : {Key::End, Key::Backspace}) {
            host->input().PressKey(key);
            Frames();
            host->input().ReleaseKey(key);
            Frames();
        }
        host->input().TypeText(amount);
        Frames(2);
    }

    bool Usable(std::string_view path) { return host->Shown(path) && host->Ui<Button>(path).interactable; }
    Vec2 BagSlot(int index) { return host->CentreOf(*host->Ui("Windows/Bag/Panel/Slots").children().at(index)); }
    int Count(std::string_view item) const {
        const Item fresh(*me->world().content().Find<ScriptableItem>(item));
        return me->inventory->Count(fresh);
    }
};

TEST_F(ShopTour, TheVillageServicesSellBuyBackExchangeAndSendThePlayerOnHerWay) {
    Enter();
    me->SetGold(1000);

    // The grocer: three red potions for 3 × 20 gold.
    Choose("杂货商", "交易");
    ASSERT_TRUE(host->Shown("Windows/NpcShop/Window"));
    EXPECT_TRUE(host->Shown("Windows/Bag/Panel")) << "the bag opens beside the shop";
    EXPECT_FALSE(host->Shown("Windows/NpcDialogue/Window"));
    const std::vector<Object*>& wares = host->Ui("Windows/NpcShop/Window/Wares/Content").children();
    ASSERT_EQ(wares.size(), 14U);
    ClickAt(*host, host->CentreOf(*wares[0]));
    TypeAmount("Windows/NpcShop/Window/Buy/Amount", "3");
    EXPECT_EQ(host->TextAt("Windows/NpcShop/Window/Buy/Cost/Amount"), "60");
    host->Shoot("grocer-choice");
    Click(*host, "Windows/NpcShop/Window/Buy/Button");
    ASSERT_TRUE(RunUntil([&] { return Count("小红药") == 3; }, 5));
    Frames(2);
    EXPECT_EQ(me->gold(), 940);
    EXPECT_EQ(host->Ui<InputField>("Windows/NpcShop/Window/Buy/Amount").text(), "1");
    EXPECT_FALSE(Usable("Windows/NpcShop/Window/Buy/Button")) << "the chosen row is cleared";

    // Two of them back, dragged from the bag onto the sell slot, for 2 × 10 gold.
    int potions = -1;
    for (int i = 0; i < me->inventory->slots.size(); ++i) {
        if (!me->inventory->slots[i].isEmpty() && me->inventory->slots[i].item.name() == "小红药") potions = i;
    }
    ASSERT_GE(potions, 0);
    Drag(*host, BagSlot(potions), host->CentreOf("Windows/NpcShop/Window/Sell/NpcSellSlot"));
    EXPECT_EQ(host->Ui<InputField>("Windows/NpcShop/Window/Sell/Amount").text(), "3");
    TypeAmount("Windows/NpcShop/Window/Sell/Amount", "2");
    EXPECT_EQ(host->TextAt("Windows/NpcShop/Window/Sell/Cost/Amount"), "20");
    host->Shoot("grocer-sale");
    Click(*host, "Windows/NpcShop/Window/Sell/Button");
    ASSERT_TRUE(RunUntil([&] { return Count("小红药") == 1; }, 5));
    Frames(2);
    EXPECT_EQ(me->gold(), 960);
    EXPECT_FALSE(Usable("Windows/NpcShop/Window/Sell/Button")) << "the sell slot is cleared";
    host->Shoot("grocer-sold");
    Click(*host, "Windows/NpcShop/Window/Close");
    Click(*host, "Windows/Bag/Panel/Close");

    // The honor officer: an iron sword for twenty wolf badges.
    me->inventory->Add(Item(*me->world().content().Find<ScriptableItem>("荣誉徽章")), 20);
    Choose("荣誉官", "荣誉商店");
    ASSERT_TRUE(host->Shown("Windows/HonorShop/Window"));
    Frames(2);
    EXPECT_EQ(host->TextAt("Windows/HonorShop/Window/Coins"), "荣誉徽章×20");
    ClickAt(*host, host->CentreOf(*host->Ui("Windows/HonorShop/Window/Wares/Content").children().at(0)));
    Frames(2);
    EXPECT_EQ(host->TextAt("Windows/HonorShop/Window/Buy/Cost/Amount"), "20");
    host->Shoot("honor-choice");
    Click(*host, "Windows/HonorShop/Window/Buy/Button");
    ASSERT_TRUE(RunUntil([&] { return Count("铁剑") == 1; }, 5));
    Frames(2);
    EXPECT_EQ(Count("荣誉徽章"), 0);
    EXPECT_EQ(me->gold(), 960);
    EXPECT_EQ(host->TextAt("Windows/HonorShop/Window/Coins"), "荣誉徽章×0");
    host->Shoot("honor-bought");
    Click(*host, "Windows/HonorShop/Window/Close");
    Click(*host, "Windows/Bag/Panel/Close");

    // The healer: her window waits for a companion's item; a potion dropped on it is not one.
    Choose("医师", "复活");
    ASSERT_TRUE(host->Shown("Windows/NpcRevive/Window"));
    for (int i = 0; i < me->inventory->slots.size(); ++i) {
        if (!me->inventory->slots[i].isEmpty() && me->inventory->slots[i].item.name() == "小红药") potions = i;
    }
    Drag(*host, BagSlot(potions), host->CentreOf("Windows/NpcRevive/Window/Deal/NpcReviveSlot"));
    EXPECT_EQ(host->TextAt("Windows/NpcRevive/Window/Deal/Cost/Amount"), "0");
    EXPECT_FALSE(Usable("Windows/NpcRevive/Window/Deal/Button"));
    host->Shoot("healer");
    Click(*host, "Windows/NpcRevive/Window/Close");
    Click(*host, "Windows/Bag/Panel/Close");

    // The teleporter sends a player of level five to the stone bridge.
    me->level->current = 5;
    Choose("传送师", "传送: 东方石桥  等级>=：5");
    ASSERT_TRUE(RunUntil([&] { return Length(me->position() - Vec2{50, 23.5f}) < 0.5f; }, 5));
    Run(1.5);  // the camera follows
    EXPECT_FALSE(host->Shown("Windows/NpcDialogue/Window"));
    host->Shoot("bridge");

    // The minimap's transfer window brings her home for one mall coin.
    me->itemMall->coins = 1;
    Click(*host, "Hud/Minimap/Panel/Transfer");
    ASSERT_TRUE(host->Shown("Windows/Transfer/Window"));
    Frames(2);
    const std::vector<Object*>& places = host->Ui("Windows/Transfer/Window/Places").children();
    ASSERT_EQ(places.size(), 6U);
    EXPECT_EQ(places[0]->GetInChildren<Text>()->text, "青岚村");
    host->Shoot("transfer");
    ClickAt(*host, host->CentreOf(*places[0]));
    ASSERT_TRUE(RunUntil([&] { return Length(me->position() - Vec2{8, 6}) < 0.5f; }, 5));
    Run(1.5);
    EXPECT_EQ(me->itemMall->coins, 0);
    EXPECT_FALSE(places[0]->Get<Button>()->interactable) << "no coin is left for another journey";
    host->Shoot("home");
}

}  // namespace
}  // namespace qinglan
