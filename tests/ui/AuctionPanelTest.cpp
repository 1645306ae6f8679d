/*
 * Drives one client's auction window from a button press to the redrawn rows, with the listings
 * written straight into the store. AuctionPanel enters Ann and holds her window, and the tests
 * press its buttons and read the rows back as "name:price" texts. A command makes the buttons
 * rest, so a further press needs a Rest before it, or the check in Press fails.
 */
#include "economy/auction/AuctionFixture.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UiTypes.h"
#include "ui/auction/UIAuction.h"

namespace qinglan::auctiontest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The content is loaded on the first call and shared by the tests after it. Its panel starts
// inactive, so a test calls Show first.
std::shared_ptr<const Content> AuctionPanelContent() {
    TypeRegistry types;
    types.Add<Image, Text, Button>();
    AddUiTypes(types);
    static const std::shared_ptr<const Content> content = AuctionContentWith(std::move(types), R"(
  Market:
    UIAuction:
      panel: Panel
      slotTemplate: Row
      content: Panel/Rows
      selectColor: "#FFCC0080"
      buyButton: Panel/Act
      buyButtonText: Panel/Act/Text
      upButton: Panel/Up
      downButton: Panel/Down
      refreshButton: Panel/Market
      myItemButton: Panel/Mine
    children:
      Panel:
        active: false
        children:
          Rows:
          Act: { Button:, children: { Text: { Text: } } }
          Up: { Button: }
          Down: { Button: }
          Market: { Button: }
          Mine: { Button: }
)",
                                                                             R"(
---
name: Row
Button:
UIAuctionSlot: { background: Chosen, image: Icon, rarityImage: Frame, ItemName: Name, ItemPrice: Price }
children: { Chosen: { Image: }, Icon: { Image: }, Frame: { Image: }, Name: { Text: }, Price: { Text: } }
)");
    return content;
}

class AuctionPanel : public AuctionHall {
protected:
    AuctionPanel() : AuctionHall(AuctionPanelContent()) {}

    Trader ann = Enter("Ann");
    // Reads ann.client, so it must stay declared after ann: members are initialised in the order
    // of their declaration.
    UIAuction& window = *UIAuction::singleton(ann.client);

    // A failed ASSERT leaves this helper only, not the test that called it; the click is then not
    // sent and the later checks still run.
    void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button->interactable);
        button->onClick.Invoke();
        stage->Settle();
    }
    // The buttons rest for a second after the server took the last command, and its word takes a while to come.
    void Rest() { stage->Run(PlayerAuction::ActionWaitSeconds + 0.2); }

    std::vector<std::string> Shown() {
        std::vector<std::string> rows;
        for (Object* row : window.content->children()) {
            const UIAuctionSlot& slot = *row->Get<UIAuctionSlot>();
            rows.push_back(slot.ItemName->text + ":" + slot.ItemPrice->text);
        }
        return rows;
    }
    const UIAuctionSlot& Row(int index) { return *window.content->children().at(index)->Get<UIAuctionSlot>(); }

    // Prices and amounts follow the row number: three rows cost 10, 20 and 30. Without a buyer the
    // field keeps its default.
    void Listed(const std::string& owner, int count, const std::string& buyer = "") {
        for (int i = 1; i <= count; ++i) {
            auction row{.owner = owner, .price = 10 * i, .item = "Herb", .amount = i};
            if (!buyer.empty()) row.buyer = buyer;
            store().Insert(row);
        }
    }
};

// Ann's sold row has the same price as Bob's first, 10, but must stay out of the market and turn
// up among her own listings, with 已售出 in place of the item's name.
TEST_F(AuctionPanel, OpeningShowsTheMarketAndTheOwnListingsRelabelTheActionAndEachCommandRestsTheButtons) {
    Listed("Bob", 2);
    Listed("Ann", 1, "Carol");
    window.Show();
    stage->Settle();
    EXPECT_THAT(Shown(), ElementsAre("草药:10", "草药:20"));
    EXPECT_EQ(window.buyButtonText->text, "购买");
    for (const Ref<Button>& button :
         {window.buyButton, window.upButton, window.downButton, window.refreshButton, window.myItemButton}) {
        EXPECT_FALSE(button->interactable) << button->object().name << " rests after the page was asked for";
    }
    Rest();
    EXPECT_TRUE(window.myItemButton->interactable);
    EXPECT_FALSE(window.buyButton->interactable) << "no row chosen";

    Press(window.myItemButton);
    EXPECT_EQ(window.buyButtonText->text, "下架");
    EXPECT_THAT(Shown(), ElementsAre("已售出:10"));
    Rest();
    Press(window.refreshButton);
    EXPECT_EQ(window.buyButtonText->text, "购买");
    EXPECT_THAT(Shown(), ElementsAre("草药:10", "草药:20"));
}

TEST_F(AuctionPanel, AChosenRowIsMarkedAndTheActionCollectsASoldOwnRow) {
    Listed("Ann", 1, "Carol");
    Listed("Ann", 1);
    window.Show();
    Rest();
    Press(window.myItemButton);
    Rest();
    ASSERT_THAT(Shown(), ElementsAre("已售出:10", "草药:10"));
    Row(0).buttonBuy->onClick.Invoke();
    stage->Frames();
    EXPECT_EQ(Row(0).background->color, window.selectColor);
    EXPECT_EQ(Row(1).background->color.a, 0);
    Press(window.buyButton);
    // A sale at 10 pays out 9. The collected row leaves the list and the choice goes with it: an
    // index still at 0 would point at the unsold row that moved up.
    EXPECT_EQ(ann.player.gold(), 9);
    EXPECT_THAT(Shown(), ElementsAre("草药:10"));
    EXPECT_EQ(window.buyIndex, -1);
}

// Six rows at three to a page fill pages 0 and 1 exactly. Pressing down from page 1 raises the
// counter to 2, where nothing is found, and the rows of page 1 stay drawn.
TEST_F(AuctionPanel, PagingStopsAtBothEndsAndAPageBeyondTheLastKeepsItInView) {
    Listed("Bob", 6);
    window.Show();
    Rest();
    Press(window.upButton);
    EXPECT_EQ(window.page, 0);
    EXPECT_THAT(Shown(), ElementsAre("草药:10", "草药:20", "草药:30"));
    Rest();
    Press(window.downButton);
    EXPECT_THAT(Shown(), ElementsAre("草药:40", "草药:50", "草药:60"));
    Rest();
    Press(window.downButton);  // a full page: there may be more, but there are none
    EXPECT_EQ(window.page, 2);
    EXPECT_THAT(Shown(), ElementsAre("草药:40", "草药:50", "草药:60"));

    // Five rows are left, so the second page holds only 40 and 50. Pressing down there leaves the
    // counter at 1, though the button itself still takes the press.
    store().Execute("DELETE FROM auction WHERE price = 60");
    Rest();
    Press(window.upButton);
    Rest();
    Press(window.downButton);
    EXPECT_THAT(Shown(), ElementsAre("草药:40", "草药:50"));
    Rest();
    Press(window.downButton);
    EXPECT_EQ(window.page, 1) << "a part-filled page is the last";
}

TEST_F(AuctionPanel, TheMarketNeverStaysUnderTheOwnListingsAndOpeningAgainStartsAfresh) {
    Listed("Bob", 5);
    window.Show();
    Rest();
    Press(window.downButton);
    Rest();
    // The index counts within the page: the first row of the second page, at 40, is 0 and not 3.
    Row(0).buttonBuy->onClick.Invoke();
    stage->Frames();
    ASSERT_EQ(window.buyIndex, 0);

    // Ann has no listings: the page goes blank, so the action cannot buy the market's rows under "下架".
    Press(window.myItemButton);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(window.buyIndex, -1);
    Rest();
    // The pause is over by now, so the button is off for want of a chosen row.
    EXPECT_FALSE(window.buyButton->interactable);

    window.Hide();
    window.Show();
    stage->Settle();
    EXPECT_EQ(window.page, 0);
    EXPECT_FALSE(window.ismy);
    EXPECT_EQ(window.buyButtonText->text, "购买");
    EXPECT_THAT(Shown(), ElementsAre("草药:10", "草药:20", "草药:30"));
}

// The listed name finds no item, yet the price is still known: the text before the colon is empty
// and the icon has an alpha of 0.
TEST_F(AuctionPanel, ARowOfAVanishedItemIsDrawnBlank) {
    store().Insert(auction{.owner = "Bob", .price = 5, .item = "Relic", .amount = 1});
    window.Show();
    stage->Settle();
    ASSERT_THAT(Shown(), ElementsAre(":5"));
    EXPECT_EQ(Row(0).goods.image->color.a, 0);
}

}  // namespace
}  // namespace qinglan::auctiontest
