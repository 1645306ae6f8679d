// A player plays the village's minigames only through the mouse at the places where the widgets are drawn: through
// the keeper of games' dialogue to a game of battle ship, cell by cell until the fleet is sunk and the prize claimed,
// and then to the prize wheel, spun with the ticket that the game won.
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "items/PlayerInventory.h"
#include "minigames/battleship/UIBattleShip.h"
#include "minigames/wheel/PickerWheel.h"
#include "minigames/wheel/PickerWheelTable.h"
#include "platform/view/Audio.h"
#include "platform/view/AudioSource.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class MinigameTour : public Tour {
protected:
    const Npc* Keeper(Screenful& screen) {
        for (const Npc* npc : screen.peer.FindAll<Npc>()) {
            if (npc->entitieName == "游戏师") return npc;
        }
        return nullptr;
    }

    // Up to the keeper of games, and his offer chosen in his dialogue.
    void ChooseOffer(Screenful& screen, std::string_view name) {
        const Npc* keeper = Keeper(screen);
        ASSERT_NE(keeper, nullptr);
        // To his left and a little below, so that he stands right of the middle of the screen, clear of the chat.
        ASSERT_TRUE(WalkTo(screen, keeper->position() + Vec2{-2, -1}, 0.5f));
        Frames(2);
        screen.Shoot("keeper");
        ASSERT_TRUE(ClickUntil(screen, *keeper, [&] { return screen.Shown("Windows/NpcDialogue/Window"); }));
        Object* offer = nullptr;
        for (Object* button : screen.Ui("Windows/NpcDialogue/Window/Offers").children()) {
            if (button->GetInChildren<Text>()->text == name) offer = button;
        }
        ASSERT_NE(offer, nullptr) << name;
        ClickAt(screen, screen.CentreOf(*offer));
        Frames(2);
        EXPECT_FALSE(screen.Shown("Windows/NpcDialogue/Window"));
    }

    Vec2 Cell(Screenful& screen, int index) {
        return screen.CentreOf(*screen.Ui("Windows/BattleShip/Window/Board").children().at(static_cast<size_t>(index)));
    }
};

// Counts the ticks of the wheel.
struct Speaker : AudioOutput {
    int oneShots = 0;

    void Play(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void PlayOneShot(const AudioClip&, float, MixerGroup) override { ++oneShots; }
    void SetGroupVolume(MixerGroup, float) override {}
};

class BattleShipTourTest : public MinigameTour {};
class WheelTourTest : public MinigameTour {};

TEST_F(BattleShipTourTest, AFleetIsSunkCellByCellAndTheBestPrizeClaimed) {
    Screenful& host = Open(hostData.path(), "minigames-host");
    HostAs(host, "mingo_1");
    EnterAs(host, "棋手");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const Item bestPrize{*host.peer.content().Find<ScriptableItem>("小蓝药")};

    ChooseOffer(host, "海战棋");
    ASSERT_TRUE(host.Shown("Windows/BattleShip/Window"));
    Click(host, "Windows/BattleShip/Window/Start");
    Frames(2);
    const BattleShipBoard& board = UIBattleShip::singleton(host.peer)->board;
    ASSERT_EQ(board.ShipCells(), BattleShipBoard::shipCells);

    // A few shots into open water, one of them twice, then every ship cell: a win in 23 shots, the best tier.
    std::vector<int> water;
    std::vector<int> ships;
    for (int i = 0; i < BattleShipBoard::size * BattleShipBoard::size; ++i) {
        (board.cells[static_cast<size_t>(i)].empty ? water : ships).push_back(i);
    }
    for (const int i : {water[0], water[1], water[1], water[2]}) ClickAt(host, Cell(host, i));
    for (size_t i = 0; i < 9; ++i) ClickAt(host, Cell(host, ships[i]));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/BattleShip/Window/Tally/Count/Value"), "12");
    EXPECT_EQ(host.TextAt("Windows/BattleShip/Window/Tally/HitRate/Value"), "75.00%");
    EXPECT_EQ(host.TextAt("Windows/BattleShip/Window/Tally/Remain/Value"), "11");
    host.ShootEverySize("battleship");

    for (size_t i = 9; i < ships.size(); ++i) ClickAt(host, Cell(host, ships[i]));
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/BattleShip/Window/Win"));
    EXPECT_EQ(host.TextAt("Windows/BattleShip/Window/Win/Text"), "23炮全部击沉，可领一等奖");
    host.Shoot("battleship-won");

    Click(host, "Windows/BattleShip/Window/Win/Claim");
    ASSERT_TRUE(RunUntil([&] { return me->inventory->Count(bestPrize) == 2; }, 5));
    Frames(2);
    // A new board is dealt at once.
    EXPECT_FALSE(host.Shown("Windows/BattleShip/Window/Win"));
    EXPECT_EQ(board.count, 0);
    EXPECT_EQ(board.ShipCells(), BattleShipBoard::shipCells);
    Click(host, "Windows/BattleShip/Window/Close");
    Frames(2);
    EXPECT_FALSE(host.Shown("Windows/BattleShip/Window"));
}

TEST_F(WheelTourTest, ATicketSpinsTheWheelAndItsPrizeArrivesInTheBag) {
    Screenful& host = Open(hostData.path(), "wheel-host");
    HostAs(host, "wheel_1");
    EnterAs(host, "转转");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const Item ticket{*host.peer.content().Find<ScriptableItem>("转盘券")};
    me->inventory->slots.Set(me->inventory->size - 1, ItemSlot{ticket, 1});

    ChooseOffer(host, "幸运大转盘");
    ASSERT_TRUE(host.Shown("Windows/PickerWheel/Window"));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/PickerWheel/Window/Tickets"), "转盘券：1");
    host.ShootEverySize("wheel");

    // The wheel's own draws, seeded here so that the prize can be known beforehand.
    PickerWheel& wheel = *PickerWheel::singleton(host.peer);
    wheel.rand = Random(11);
    Random foresight = wheel.rand;
    const WheelPiece& prize = PickerWheelTable::singleton(host.peer)->wheelPieces.at(
        static_cast<size_t>(PickerWheelTable::singleton(host.peer)->DrawPiece(foresight)));
    const Item won{*prize.itemSlot.item};
    const int before = me->inventory->Count(won);
    const auto speaker = std::make_shared<Speaker>();
    Audio::Of(host.peer).output = speaker;
    Click(host, "Windows/PickerWheel/Window/Spin");
    Run(3);
    EXPECT_TRUE(wheel.IsSpinning());
    // Neither the close button nor a second spin stops it.
    Click(host, "Windows/PickerWheel/Window/Close");
    Click(host, "Windows/PickerWheel/Window/Spin");
    Frames(2);
    EXPECT_TRUE(host.Shown("Windows/PickerWheel/Window"));
    host.Shoot("wheel-spinning");

    ASSERT_TRUE(RunUntil([&] { return me->inventory->Count(won) == before + prize.itemSlot.amount; }, 8));
    EXPECT_FALSE(wheel.IsSpinning());
    // Sixteen turns past eight pieces: a tick for most of the pieces that went by, fewer at full speed.
    EXPECT_GT(speaker->oneShots, 64);
    EXPECT_LE(speaker->oneShots, 16 * 8 + 8);
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/PickerWheel/Window/Tickets"), "转盘券：0");
    EXPECT_EQ(host.TextAt("Windows/PickerWheel/Window/Result"),
              fmt::format("获得 {} ×{}", prize.itemSlot.item->itemName, prize.itemSlot.amount));
    host.Shoot("wheel-prize");

    Click(host, "Windows/PickerWheel/Window/Close");
    Frames(2);
    EXPECT_FALSE(host.Shown("Windows/PickerWheel/Window"));

    // A ticket used from the bag opens the wheel anywhere.
    const int last = me->inventory->size - 1;
    me->inventory->slots.Set(last, ItemSlot{ticket, 1});
    HoldKey(host, Key::I, [&] { return host.Shown("Windows/Bag/Panel"); });
    // The bag opens locked against stray uses; the player unlocks it first.
    Click(host, "Windows/Bag/Panel/Lock/Box");
    Frames(2);
    ClickAt(host, host.CentreOf(*host.Ui("Windows/Bag/Panel/Slots").children().at(static_cast<size_t>(last))));
    ASSERT_TRUE(RunUntil([&] { return host.Shown("Windows/PickerWheel/Window"); }, 2));
    EXPECT_EQ(me->inventory->Count(ticket), 1);
}

}  // namespace
}  // namespace qinglan
