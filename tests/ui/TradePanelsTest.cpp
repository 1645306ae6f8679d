// The trade and stall panels on the clients of two players: the target frame's trade button, the request prompt,
// the trade window's gold field and buttons, and the stall window's choice and action.
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "economy/EconomyTypes.h"
#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "social/SocialTypes.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "ui/UiTypes.h"
#include "ui/hud/UITarget.h"
#include "ui/stall/UIPlayerShop.h"
#include "ui/trading/UIPlayerTrading.h"

namespace qinglan::uitest {
namespace {

// Builds a small world of its own from just the types registered here, and every type the text
// below names has to be in the registry before the text is parsed. The request, trade and stall
// panels start inactive, so a test that sees one open knows that something opened it. The trader's
// interaction range of 3 and the view range of 15 are what the reach test depends on.
std::shared_ptr<const Content> MarketContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    types.Add<Image, Text, Button, InputField>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddEconomyTypes(types);
    AddUiTypes(types);
    return ContentOf(types, R"(
name: Market
NetworkManager: { visRange: 15 }
children:
  Ground: { position: [-50, -20], NavSurface: { size: [100, 40] } }
  Target:
    UITarget: { panel: Panel, nameText: Panel/Name, tradeButton: Panel/Trade }
    children:
      Panel: { children: { Name: { Text: }, Trade: { Image: , Button: } } }
  Request:
    UIPlayerTradeRequest: { panel: Panel, nameText: Panel/Name, acceptButton: Panel/Accept, declineButton: Panel/Decline }
    children:
      Panel: { active: false, children: { Name: { Text: }, Accept: { Image: , Button: }, Decline: { Image: , Button: } } }
  Trade:
    UIPlayerTrading:
      panel: Panel
      slotTemplate: OfferSlot
      otherContent: Panel/Other
      otherStatusText: Panel/OtherStatus
      otherGoldInput: Panel/OtherGold
      myContent: Panel/Mine
      myStatusText: Panel/MyStatus
      myGoldInput: Panel/MyGold
      lockButton: Panel/Lock
      acceptButton: Panel/Accept
      cancelButton: Panel/Cancel
    children:
      Panel:
        active: false
        children:
          { Other: {}, OtherStatus: { Text: }, OtherGold: { InputField: }, Mine: {}, MyStatus: { Text: },
            MyGold: { InputField: }, Lock: { Image: , Button: }, Accept: { Image: , Button: }, Cancel: { Image: , Button: } }
  Stall:
    UIPlayerShop: { panel: Panel, slotTemplate: StallRow, content: Panel/Rows, button: Panel/Action, buttonText: Panel/Action/Text }
    children:
      Panel: { active: false, children: { Rows: {}, Action: { Image: , Button: , children: { Text: { Text: } } } } }
---
name: OfferSlot
UIPlayerTradingSlot: { image: Icon, amountOverlay: Amount, amountText: Amount/Text }
children: { Icon: { Image: }, Amount: { children: { Text: { Text: } } } }
---
name: StallRow
Image:
Button:
UIPlayerShopSlot: { background: ., buttonBuy: ., image: Icon, ItemName: Name, ItemPrice: Price }
children: { Icon: { Image: }, Name: { Text: }, Price: { Text: } }
---
{ name: Herb, kind: ResourceItem, maxStack: 20 }
---
name: Trader
NetworkIdentity:
NetworkName:
Level: { max: 20 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { spawnFull: false }
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
PlayerInventory: { size: 4 }
PlayerTrading:
PlayerShop:
Player: { interactionRange: 3 }
)");
}

// Fixture with a server and two players, each with a client of its own. Tests press buttons on the
// clients' widgets and check the result on the server's players, so a Settle in between carries
// commands and state across. The stage is declared first because the seats are created from it.
class TradePanels : public testing::Test {
protected:
    Stage stage{MarketContent(), "Market"};

    // Ties a player on the server to the client that plays it. The references are not owned here
    // and stay valid only as long as the stage keeps both.
    struct Seat {
        Player& player;
        Peer& client;

        template <class T>
        T& On() const {
            return *client.FindAll<T>().front();
        }
        // The client's own copy of the player. Commands are called on this copy, while checks on
        // gold and bags read the server's player.
        Player& own() const { return *client.See(player); }
    };

    // Sets up the player completely before the client joins, then settles, so that the client
    // already knows its player when the seat is returned.
    Seat Enter(std::string name, Vec2 at, int64_t gold = 0) {
        Player& player = stage.server.Make<Player>("Trader", at);
        player.object().name = std::move(name);
        player.health->SetCurrent(player.health->max());
        player.SetGold(gold);
        AddBagSlots(player);
        Peer& client = stage.Join(player.object());
        stage.Settle();
        return {player, client};
    }

    // The two stand 1 apart, well within the interaction range of 3. Ann's 50 gold is the upper
    // limit in the gold field test.
    Seat ann = Enter("Ann", {0, 0}, 50);
    Seat bob = Enter("Bob", {1, 0}, 100);

    void Target(const Seat& who, const Seat& whom) {
        who.player.target = Ref<Entity>{&whom.player};
        stage.Settle();
    }

    // Opens a trade the way players do: Ann presses the trade button in her target frame and Bob
    // accepts the prompt. Each step needs a settle, because the prompt only exists on Bob's client
    // once the request has passed through the server.
    void StartTrade() {
        Target(ann, bob);
        ann.On<UITarget>().tradeButton->onClick.Invoke();
        stage.Settle();
        bob.On<UIPlayerTradeRequest>().acceptButton->onClick.Invoke();
        stage.Settle();
    }
};

TEST_F(TradePanels, TheTargetsTradeButtonAsksAndThePromptAnswersIntoTheTradeWindow) {
    Target(ann, bob);
    EXPECT_TRUE(ann.On<UITarget>().tradeButton->interactable);
    // At 5 Bob is beyond the interaction range of 3 but still within the view range of 15, so Ann
    // keeps him as her target and only the button changes.
    bob.player.movement->Warp({5, 0});
    stage.Settle();
    EXPECT_FALSE(ann.On<UITarget>().tradeButton->interactable) << "out of reach";
    bob.player.movement->Warp({1, 0});
    stage.Settle();

    ann.On<UITarget>().tradeButton->onClick.Invoke();
    stage.Settle();
    const auto& prompt = bob.On<UIPlayerTradeRequest>();
    ASSERT_TRUE(prompt.panel->activeSelf());
    EXPECT_EQ(prompt.nameText->text, "Ann");
    prompt.acceptButton->onClick.Invoke();
    stage.Settle();

    EXPECT_FALSE(prompt.panel->activeSelf()) << "no prompt while trading";
    EXPECT_FALSE(ann.On<UIPlayerTradeRequest>().panel->activeSelf());
    // Each side must show both offers, and the rows are there even though nothing has been offered
    // yet.
    for (const Seat* seat : {&ann, &bob}) {
        const auto& window = seat->On<UIPlayerTrading>();
        EXPECT_TRUE(window.panel->activeSelf());
        EXPECT_EQ(window.myContent->children().size(), 6u);
        EXPECT_EQ(window.otherContent->children().size(), 6u);
    }
}

TEST_F(TradePanels, TheGoldFieldKeepsWithinTheGoldAndTheButtonsFollowBothOffers) {
    StartTrade();
    auto& window = ann.On<UIPlayerTrading>();
    // 80 is cut to the 50 gold Ann owns, and text that is no number or is negative becomes 0. The
    // valid 30 comes last because the checks below use it as the standing offer.
    for (const auto& [typed, shown] :
         std::vector<std::pair<std::string, std::string>>{{"80", "50"}, {"abc", "0"}, {"-5", "0"}, {"30", "30"}}) {
        window.myGoldInput->SetText(typed);
        stage.Settle();
        EXPECT_EQ(window.myGoldInput->text(), shown) << typed;
    }
    // The typed amount has gone to the server and on to Bob's window, where it appears as the
    // other side's gold.
    EXPECT_EQ(ann.player.trading->offerGold.value(), 30);
    EXPECT_EQ(bob.On<UIPlayerTrading>().otherGoldInput->text(), "30");

    EXPECT_TRUE(window.lockButton->interactable);
    EXPECT_FALSE(window.acceptButton->interactable);
    window.lockButton->onClick.Invoke();
    stage.Settle();
    EXPECT_FALSE(window.lockButton->interactable);
    EXPECT_FALSE(window.myGoldInput->interactable) << "a locked offer is frozen";
    EXPECT_EQ(window.myStatusText->text, "[锁定]");
    // Accepting takes two locks. Ann's own lock freezes her offer, but her accept button waits for
    // Bob's.
    EXPECT_FALSE(window.acceptButton->interactable) << "the partner has not locked";
    bob.On<UIPlayerTrading>().lockButton->onClick.Invoke();
    stage.Settle();
    EXPECT_TRUE(window.acceptButton->interactable);
    EXPECT_EQ(window.otherStatusText->text, "[锁定]");

    window.cancelButton->onClick.Invoke();
    stage.Settle();
    for (const Seat* seat : {&ann, &bob}) {
        EXPECT_FALSE(seat->On<UIPlayerTrading>().panel->activeSelf());
        // Cancelling clears the gold field as well, so the 30 does not carry over into the next
        // trade. It was only offered and never left Ann's 50.
        EXPECT_EQ(seat->On<UIPlayerTrading>().myGoldInput->text(), "0");
    }
    EXPECT_EQ(ann.player.gold(), 50);
}

TEST_F(TradePanels, TheStallsButtonBuysFromAStrangerWithdrawsFromOnesOwnAndForgetsAChoiceTheRowsOutran) {
    // Slot 0 gets one Herb and slot 1 gets two, so the amount Ann receives later tells which row
    // she bought.
    for (int i = 0; i < 2; ++i)
        bob.player.inventory->slots.Set(i, ItemSlot{Item{*stage.server.content().Find<ScriptableItem>("Herb")}, i + 1});
    for (int i = 0; i < 2; ++i) {
        // An item must be offered from the bag before it can be put on the stall, and each command
        // has to reach the server before the next one. The rows are priced 10 and 20.
        bob.client.See(*bob.player.inventory)->CmdOfferItem(i);
        stage.Settle();
        bob.own().shop->CmdAddItem(i, 10 * (i + 1), "Bob's");
        stage.Settle();
    }
    Target(ann, bob);
    auto& stall = ann.On<UIPlayerShop>();
    stall.Show();
    stage.Settle();
    ASSERT_EQ(stall.content->children().size(), 2u);
    EXPECT_EQ(stall.buttonText->text, "购买");
    EXPECT_FALSE(stall.button->interactable) << "nothing chosen";

    // Ann chooses the second row; Bob withdraws the first, so the choice would now name nothing she saw.
    stall.content->children()[1]->Get<UIPlayerShopSlot>()->buttonBuy->onClick.Invoke();
    stage.Frames(1);
    EXPECT_TRUE(stall.button->interactable);
    // Withdrawing the first row moves the second up to index 0. Ann's choice of index 1 now points
    // past the end, so it is dropped rather than moved to another row.
    bob.own().shop->CmdClearItem(0);
    stage.Settle();
    EXPECT_EQ(stall.buyIndex, -1);
    EXPECT_FALSE(stall.button->interactable);

    // Index 0 is now the row that was second: two Herbs for 20.
    stall.content->children()[0]->Get<UIPlayerShopSlot>()->buttonBuy->onClick.Invoke();
    stage.Frames(1);
    stall.button->onClick.Invoke();
    stage.Settle();
    // The price is for the whole row, not for each piece, so Ann goes from 50 to 30. Bob receives
    // 19 of the 20, one less than Ann pays.
    EXPECT_EQ(ann.player.gold(), 30);
    EXPECT_EQ(bob.player.gold(), 100 + 19);
    EXPECT_EQ(ann.player.inventory->slots[0].amount, 2);

    // On one's own stall the same button withdraws.
    bob.player.inventory->slots.Set(3, ItemSlot{Item{*stage.server.content().Find<ScriptableItem>("Herb")}, 4});
    // Slot 3 is used this time, so the row's position on the stall, 0, differs from the bag slot
    // it came from.
    bob.client.See(*bob.player.inventory)->CmdOfferItem(3);
    stage.Settle();
    bob.own().shop->CmdAddItem(3, 5, "Bob's");
    // Bob targets himself, which is what makes the stall window show his own rows and turns its
    // button from buying to withdrawing.
    Target(bob, bob);
    // Clicking himself with his stall open leaves his stall up: no cancel drops the target it needs.
    bob.client.See(bob.player)->OnInteract();
    stage.Settle();
    EXPECT_EQ(bob.player.target.get(), &bob.player);
    auto& own = bob.On<UIPlayerShop>();
    own.Show();
    stage.Settle();
    EXPECT_EQ(own.buttonText->text, "下架");
    own.content->children()[0]->Get<UIPlayerShopSlot>()->buttonBuy->onClick.Invoke();
    stage.Frames(1);
    own.button->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(bob.player.shop->Rows(), 0);
    // A slot on offer is locked in the bag. Withdrawing must release it, or Bob could not use his
    // Herbs again.
    EXPECT_FALSE(bob.player.inventory->slots[3].isLock);

    // A client whose player has left the world shows no stall.
    ASSERT_TRUE(stall.panel->activeSelf());
    // The panel was just seen open, so its closing is due to the player being gone. Ann's player
    // must not be used after this line.
    ann.player.object().Destroy();
    stage.Settle();
    EXPECT_FALSE(stall.panel->activeSelf());
}

}  // namespace
}  // namespace qinglan::uitest
