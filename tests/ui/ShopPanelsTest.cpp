// The shipped windows of the village's services on the stage: a client draws them from its own player and the
// shopkeeper it stands by, and what their buttons send reaches the server as real commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "core/vitals/Energy.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/services/PlayerNpcRevive.h"
#include "economy/shop/PlayerNpcTrading.h"
#include "items/PlayerInventory.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "ui/UiFixture.h"
#include "ui/shop/UINpcRevive.h"
#include "ui/shop/UINpcTrading.h"
#include "ui/shop/UITransfer.h"

namespace qinglan {
namespace {

// The content sits in a static local, so it is built on the first call and shared by every test in
// this file, and tests must treat it as read-only. On top of the four shop windows it defines 马鞍
// and the 小马 it summons, and the revive test relies on their numbers: a price of 500 and a base
// health of 80.
std::shared_ptr<const Content> MarketContent() {
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: Market
NetworkManager: { visRange: 30 }
UIItemRarity:
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Screen:
    base: ScreenCanvas
    children:
      Shop: { base: NpcShop }
      Honor: { base: HonorShop }
      Revive: { base: NpcRevive }
      Transfer: { base: TransferWindow }
---
{ name: 马鞍, kind: MountItem, summonPrefab: 小马, revivePrice: 500, image: art/icons/items/herb.svg }
---
name: 小马
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 80 }
Mount:
)");
    return content;
}

// Fixture with one server, three shopkeepers and one joined client. Members are initialised in the
// order they are declared, and that order matters: the characters need the stage, and Join needs
// Ann's object. Each shopkeeper stands 1.2 from Ann at the origin, so all three are in reach until
// a test moves her.
class ShopPanels : public testing::Test {
protected:
    Stage stage{MarketContent(), "Market"};
    Npc& grocer = stage.Spawn<Npc>("Grocer", {1.2f, 0});
    Npc& officer = stage.Spawn<Npc>("HonorOfficer", {-1.2f, 0});
    Npc& healer = stage.Spawn<Npc>("Reviver", {0, 1.2f});
    Player& ann = Enter();
    Peer& client = stage.Join(ann.object());

    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {0, 0});
        player.object().name = "Ann";
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        return player;
    }

    template <class T>
    T& On() {
        // Takes the first match on Ann's client, so the scene must hold at least one T.
        return *client.FindAll<T>().front();
    }
    // Returns a fresh item by value, so a test can mark or lock its copy without touching others.
    // The name must exist in the content, because the result of Find is dereferenced at once.
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }

    // Ann stands by the character and its window opens on her client.
    template <class Window>
    Window& Open(Npc& npc) {
        // The target is set on the server and has to reach the client before Show, because a
        // window whose player has no fitting target in reach hides itself again on a later frame.
        ann.target = Ref<Entity>{&npc};
        stage.Settle();
        Window& window = On<Window>();
        window.Show();
        stage.Frames(2);
        return window;
    }
};

TEST_F(ShopPanels, AmountFieldsKeepBetweenOneAndTheirLimitAndThePriceFollows) {
    // One gold short of a full stack: 19 potions cost 380 and are affordable, 20 cost 400 and are
    // not.
    ann.SetGold(399);
    UINpcTrading& shop = Open<UINpcTrading>(grocer);
    ASSERT_TRUE(shop.IsShown());
    ASSERT_EQ(shop.content->children().size(), 14U);
    EXPECT_EQ(shop.buyCostsText->text, "0");
    EXPECT_FALSE(shop.buyButton->interactable) << "nothing chosen";

    shop.content->children()[0]->Get<Button>()->onClick.Invoke();  // 小红药: 20 gold, 20 to a stack
    struct Case {
        const char* typed;
        const char* kept;
        const char* cost;
        bool affordable;
    };
    // Anything below one or unreadable becomes 1, and anything above the stack limit becomes 20.
    // The cost is worked out from the corrected amount, so 999 shows 400.
    const Case cases[] = {
        {"0", "1", "20", true},    {"-5", "1", "20", true},    {"abc", "1", "20", true},
        {"19", "19", "380", true}, {"20", "20", "400", false}, {"999", "20", "400", false},
    };
    for (const Case& c : cases) {
        // The field accepts the raw text first and is corrected during the next frame, so the
        // frame must run before the text is read.
        shop.buyAmountInput->SetText(c.typed);
        stage.Frames(1);
        EXPECT_EQ(shop.buyAmountInput->text(), c.kept) << c.typed;
        EXPECT_EQ(shop.buyCostsText->text, c.cost) << c.typed;
        EXPECT_EQ(shop.buyButton->interactable, c.affordable) << c.typed;
    }

    // The bag's slot dropped on the sell slot brings its whole amount, and no more may be sold.
    ann.inventory->slots.Set(3, ItemSlot(Made("小红药"), 3));
    stage.Settle();
    // The drop is delivered to the client's own copy of the component, as a real drag would be.
    // The first number is the bag slot the item comes from.
    client.See(*ann.object().Get<PlayerNpcTrading>())->OnDragAndDrop_InventorySlot_NpcSellSlot({3, 0});
    stage.Frames(1);
    EXPECT_EQ(shop.sellIndex, 3);
    EXPECT_EQ(shop.sellAmountInput->text(), "3");
    shop.sellAmountInput->SetText("9");
    stage.Frames(1);
    EXPECT_EQ(shop.sellAmountInput->text(), "3");
    // Three potions sell for 10 each, half of what they cost to buy, which takes Ann from 399 to
    // 429 gold below.
    EXPECT_EQ(shop.sellCostsText->text, "30");

    shop.sellButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.gold(), 429);
    EXPECT_TRUE(ann.inventory->slots[3].isEmpty());
    // The sale emptied the bag slot, so the window lets go of it: no index, the amount back at 1
    // and the button off.
    EXPECT_EQ(shop.sellIndex, -1);
    EXPECT_EQ(shop.sellAmountInput->text(), "1");
    EXPECT_FALSE(shop.sellButton->interactable);
}

TEST_F(ShopPanels, AnItemTheShopWillNotBuyIsNotTakenOntoTheSellSlot) {
    UINpcTrading& shop = Open<UINpcTrading>(grocer);
    Item locked = Made("小红药");
    // The lock belongs to this one item, not to its kind: an unlocked potion of the same name is
    // accepted by the sell slot in the test above.
    locked.islock = true;
    ann.inventory->slots.Set(0, ItemSlot(Made("荣誉徽章"), 5));  // not sellable
    ann.inventory->slots.Set(1, ItemSlot(locked, 2));
    stage.Settle();
    auto& own = *client.See(*ann.object().Get<PlayerNpcTrading>());
    own.OnDragAndDrop_InventorySlot_NpcSellSlot({0, 0});
    own.OnDragAndDrop_InventorySlot_NpcSellSlot({1, 0});
    // Both refusals are checked together, since a sell slot that holds nothing has index -1 and an
    // accepted drop would have left 0 or 1.
    stage.Frames(1);
    EXPECT_EQ(shop.sellIndex, -1);
    EXPECT_FALSE(shop.sellButton->interactable);
}

TEST_F(ShopPanels, WalkingAwayOrTargetingAnotherCloseTheShopButKeepTheChoice) {
    UINpcTrading& shop = Open<UINpcTrading>(grocer);
    // The second row is chosen so that the index 1 found at the end cannot be confused with the
    // first row or with no choice.
    shop.content->children()[1]->Get<Button>()->onClick.Invoke();
    stage.Frames(1);
    ann.target = Ref<Entity>{&officer};  // a character in reach, but without this shop
    stage.Settle();
    EXPECT_FALSE(shop.IsShown());

    ann.target = Ref<Entity>{&grocer};
    Object& walker = client.See(ann)->object();  // the owning client moves its own player
    // This puts Ann 5.2 from the grocer, who is her target again, so distance is the only thing
    // left that can close the window.
    walker.SetPosition({-4, 0});
    stage.Settle();
    // Show alone does not prove anything here: the window opens and then closes itself on the next
    // frame if the shop is still out of reach.
    shop.Show();
    stage.Frames(1);
    EXPECT_FALSE(shop.IsShown()) << "out of reach";

    walker.SetPosition({0, 0});
    stage.Settle();
    shop.Show();
    stage.Frames(1);
    EXPECT_TRUE(shop.IsShown());
    EXPECT_EQ(shop.buyIndex, 1);
}

TEST_F(ShopPanels, TheHonorShopCountsOnlyItsCoinsAndShowsNoneAsNone) {
    UINpcHonorShop& honor = Open<UINpcHonorShop>(officer);
    ASSERT_TRUE(honor.IsShown());
    EXPECT_EQ(honor.coinAmount->text, "荣誉徽章×0");
    EXPECT_EQ(honor.coin->text, "荣誉徽章");
    honor.content->children()[1]->Get<Button>()->onClick.Invoke();  // 铜盾: 15 badges
    stage.Frames(1);
    EXPECT_EQ(honor.buyCostsText->text, "15");
    EXPECT_FALSE(honor.buyButton->interactable);

    Item marked = Made("荣誉徽章");
    marked.itemLevel = 2;
    ann.inventory->slots.Set(0, ItemSlot(Made("荣誉徽章"), 15));
    // The 30 badges of item level 2 do not count as coins. The window shows 15 rather than 45, and
    // the purchase leaves this slot untouched.
    ann.inventory->slots.Set(1, ItemSlot(marked, 30));
    stage.Settle();
    EXPECT_EQ(honor.coinAmount->text, "荣誉徽章×15");
    EXPECT_TRUE(honor.buyButton->interactable);
    honor.buyButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(honor.coinAmount->text, "荣誉徽章×0");
    // Paying 15 badges uses up all of slot 0, and the shield then lands in the slot that came
    // free.
    EXPECT_EQ(ann.inventory->slots[0].item.name(), "铜盾");
    EXPECT_EQ(ann.inventory->slots[1].amount, 30);
    EXPECT_EQ(honor.buyIndex, -1);
}

TEST_F(ShopPanels, TheReviveWindowTakesACompanionsItemAndPaysForItsHealth) {
    UINpcRevive& revive = Open<UINpcRevive>(healer);
    ann.inventory->slots.Set(0, ItemSlot(Made("小红药"), 1));
    ann.inventory->slots.Set(1, ItemSlot(Made("马鞍"), 1));  // its creature died: health 0
    // Exactly the 500 that 马鞍 costs to revive, so the button is on and the gold ends at 0.
    ann.SetGold(500);
    stage.Settle();
    auto& own = *client.See(*ann.object().Get<PlayerNpcRevive>());
    own.OnDragAndDrop_InventorySlot_NpcReviveSlot({0, 0});
    stage.Frames(1);
    EXPECT_EQ(revive.itemIndex, -1) << "a potion brings no companion back";
    EXPECT_EQ(revive.costsText->text, "0");

    own.OnDragAndDrop_InventorySlot_NpcReviveSlot({1, 0});
    stage.Frames(1);
    EXPECT_EQ(revive.itemIndex, 1);
    EXPECT_EQ(revive.costsText->text, "500");
    ASSERT_TRUE(revive.reviveButton->interactable);
    revive.reviveButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.gold(), 0);
    // 80 is the base health of 小马, so the companion comes back at full health.
    EXPECT_EQ(ann.inventory->slots[1].item.summonedHealth, 80);
    EXPECT_EQ(revive.itemIndex, -1);

    own.OnDragAndDrop_InventorySlot_NpcReviveSlot({1, 0});
    // The gold is refilled so that a lack of money cannot be what keeps the button off.
    ann.SetGold(500);
    stage.Settle();
    EXPECT_FALSE(revive.reviveButton->interactable) << "alive already";
    own.OnDragAndClear_NpcReviveSlot(0);
    stage.Frames(1);
    EXPECT_EQ(revive.itemIndex, -1);
}

TEST_F(ShopPanels, TheTransferListNamesThePlacesAndStaysHiddenWithoutAPlayer) {
    // This window needs no shopkeeper, so it is fetched and shown directly instead of through
    // Open, which would set a target.
    UITransfer& transfer = On<UITransfer>();
    transfer.Show();
    stage.Frames(2);
    ASSERT_EQ(transfer.allText.size(), 6U);
    EXPECT_EQ(transfer.allText[1]->text, "史莱姆草原");
    EXPECT_FALSE(transfer.allButton[1]->interactable) << "no coin";
    // The click is raised directly although the button was just seen to be disabled, so this also
    // covers a press that gets past the widget.
    transfer.allButton[1]->onClick.Invoke();  // a press with no coin changes nothing
    stage.Settle();
    EXPECT_EQ(ann.position(), Vec2(0, 0));

    // One coin pays for one journey: the count drops from 1 to 0 and Ann arrives at the second
    // destination.
    ann.itemMall->coins = 1;
    stage.Settle();
    EXPECT_EQ(transfer.coinsText->text, "商城币：1");
    ASSERT_TRUE(transfer.allButton[1]->interactable);
    transfer.allButton[1]->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.itemMall->coins, 0);
    EXPECT_EQ(ann.position(), Vec2(30, 25));

    // A process without a player of its own shows no destinations.
    Peer& bystander = stage.Connect();
    UITransfer& theirs = *bystander.FindAll<UITransfer>().front();
    theirs.Show();
    // One frame is enough for the window to notice that its process has no player and to hide
    // itself again.
    stage.Frames(1);
    EXPECT_FALSE(theirs.IsShown());
}

}  // namespace
}  // namespace qinglan
