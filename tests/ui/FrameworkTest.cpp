/*
 * Drives the shared window pieces through a simulated client screen: dragging between slots,
 * tooltips, slot drawing, rarity colours, popups, list balancing and window movement. The scene
 * text adds a few items and slots to the shipped content, which is loaded once and shared, while
 * each test gets its own screen and player. Pointer tests press, move and release at fixed pixel
 * positions, so the offsets in the scene and the points in the fixture must change together. What
 * a drag sends arrives at a recorder on the local player, found by listener names built from the
 * slots' tag.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "items/UIItemRarity.h"
#include "platform/scene/Fields.h"
#include "platform/view/widgets/RectTransform.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIItemSlotLook.h"
#include "ui/UIPopup.h"
#include "ui/UIShowToolTip.h"
#include "ui/UISmallBehaviours.h"
#include "ui/UIUtils.h"
#include "ui/UIWindow.h"
#include "ui/UiFixture.h"
#include "ui/UniversalSlot.h"

namespace qinglan {
namespace {

// The slots' object names are their indices and their tag is their kind, so a drop from "3" on "5"
// is heard as TestSlot to TestSlot with 3 and 5. The rarity 高级 has two rows on purpose of the
// lookup order, and 神话, which Relic uses, has none.
constexpr const char* bench = R"(
{ name: Tonic, kind: PotionItem, maxStack: 10, usageHealth: 30, cooldown: 8, _cooldownCategory: 药水 }
---
{ name: Charm, kind: PotionItem, rarity: 高级 }
---
{ name: Relic, kind: PotionItem, rarity: 神话 }
---
{ name: Blade, kind: WeaponItem, category: WeaponSword }
---
name: Bench
UIItemRarity:
  ColorNull: "#10203040"
  types:
    - { rarity: 默认, color: "#FFFFFF" }
    - { rarity: 高级, color: "#00FF00" }
    - { rarity: 高级, color: "#FF0000" }
    - { rarity: 稀有, color: "#0000FF" }
children:
  Canvas:
    base: ScreenCanvas
    children:
      "3": { base: ItemSlotButton, tag: TestSlot, RectTransform: { anchor: TopLeft, offset: [100, 100] } }
      "5": { base: ItemSlotButton, tag: TestSlot, RectTransform: { anchor: TopLeft, offset: [300, 100] } }
      "7": { base: ItemSlotButton, tag: TestSlot, RectTransform: { anchor: TopRight, offset: [-10, 600] } }
      Bag: { base: MovableWindow, RectTransform: { anchor: TopLeft, offset: [600, 100] } }
      List: { RectTransform: { anchor: TopLeft, size: [10, 10] } }
  Overlay:
    base: ScreenCanvas
    CanvasScaler: { sortingOrder: 30 }
    children:
      Popup: { base: Popup }
      Confirmation: { base: Confirmation }
)";

// Hears, on the local player, what the slots of kind TestSlot send.
class DropRecorder : public Component {
public:
    std::vector<std::string> heard;

    // The names follow the slots' tag: source kind, then target kind for a drop, and the source
    // kind alone for a clear. Changing the tag in the scene without these names would leave the
    // recorder deaf.
    void Describe(Fields& f) override {
        f.listener("OnDragAndDrop_TestSlot_TestSlot", &DropRecorder::Dropped);
        f.listener("OnDragAndClear_TestSlot", &DropRecorder::Cleared);
    }
    void Dropped(SlotPair slots) { heard.push_back(fmt::format("drop {} {}", slots[0], slots[1])); }
    void Cleared(int32_t slot) { heard.push_back(fmt::format("clear {}", slot)); }
};

class Framework : public testing::Test {
protected:
    // A function-local static, so the content is built at the first call and reused by later
    // tests. It is const, and each test builds its own screen from it.
    static std::shared_ptr<const Content> Shared() {
        static const std::shared_ptr<const Content> content = ShippedContentWith(bench);
        return content;
    }

    ClientScreen screen{Shared(), "Bench"};
    // Added to the local player's object, so `screen` has to be declared before it.
    DropRecorder& recorder = screen.player->object().Add<DropRecorder>();

    // A slot's offset plus 32, half its side: 100 + 32 = 132, and 300 + 32 = 332 for the other.
    static constexpr Vec2 three{132, 132};  // the centres of the two slots
    static constexpr Vec2 five{332, 132};
    // Inside the Bag window, which starts at (600, 100), but well below its title, which the
    // window tests grab at y 130.
    static constexpr Vec2 bagBackground{860, 420};
    static constexpr Vec2 bareScreen{640, 660};

    Object& slot(std::string_view name) { return screen.Find(fmt::format("Canvas/{}", name)); }
    UIDragAndDropable& drag(std::string_view name) { return *slot(name).Get<UIDragAndDropable>(); }
    // Returns the screen's own reference, which is empty while nothing is dragged.
    Ref<Object>& dragImage() { return UIDragAndDropable::currentlyDragged(screen); }
};

TEST_F(Framework, ADropOnAnotherSlotNamesBothKindsAndIndicesAndGivesTheButtonBack) {
    screen.PressAt(three);
    screen.MoveTo({200, 140});
    ASSERT_TRUE(dragImage());
    EXPECT_FALSE(slot("3").Get<Button>()->interactable);
    EXPECT_FALSE(dragImage()->GetInChildren<Image>()->raycastTarget);  // the slot below still takes the drop

    screen.MoveTo(five);
    screen.Release();
    EXPECT_THAT(recorder.heard, testing::ElementsAre("drop 3 5"));
    EXPECT_FALSE(dragImage());
    EXPECT_TRUE(slot("3").Get<Button>()->interactable);
}

TEST_F(Framework, WhatAReleaseSendsDependsOnWhatIsUnderThePointer) {
    struct Case {
        const char* what;
        Vec2 to;
        MouseButton button;
        std::vector<std::string> heard;
    };
    // The first case moves only 20 pixels from the centre, less than the 32 to the slot's edge, so
    // the release is still on slot 3. The last one releases on slot 5, where the left button would
    // have made a drop.
    const std::vector<Case> cases{
        {"on itself", three + Vec2{20, 0}, MouseButton::Left, {}},
        {"over bare screen", bareScreen, MouseButton::Left, {"clear 3"}},
        {"over a window's background", bagBackground, MouseButton::Left, {}},
        {"with a button that does not drag", five, MouseButton::Right, {}},
    };
    for (const Case& test : cases) {
        // All cases share one recorder, so what the case before sent has to go first.
        recorder.heard.clear();
        screen.Drag(three, test.to, test.button);
        EXPECT_EQ(recorder.heard, test.heard) << test.what;
        EXPECT_FALSE(dragImage()) << test.what;
        EXPECT_TRUE(slot("3").Get<Button>()->interactable) << test.what;
    }
}

TEST_F(Framework, ADragSurvivesItsImageItsSourceAndASlotEmptiedUnderIt) {
    screen.PressAt(three);
    screen.MoveTo({200, 140});
    // Only the picture goes; the drag itself carries on and still names both slots.
    dragImage()->Destroy();
    screen.MoveTo(five);
    screen.Release();
    EXPECT_THAT(recorder.heard, testing::ElementsAre("drop 3 5"));

    // Emptied while dragged: it may no longer be dragged, yet its button works again.
    screen.PressAt(three);
    screen.MoveTo({200, 140});
    drag("3").dragable = false;
    screen.MoveTo(five);
    screen.Release();
    EXPECT_TRUE(slot("3").Get<Button>()->interactable);

    recorder.heard.clear();
    screen.PressAt(five);
    screen.MoveTo({250, 140});
    // The source disappears in the middle of the drag, so the release over slot 3 has no index to
    // send and nothing may be heard.
    slot("5").Destroy();
    screen.MoveTo(three);
    screen.Release();
    screen.Frames(2);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FALSE(dragImage());
}

TEST_F(Framework, ATooltipOpensAfterHalfASecondAndLingersThreeSecondsAfterThePointerLeaves) {
    UIShowToolTip& tooltip = *slot("3").Get<UIShowToolTip>();
    tooltip.text = "一瓶药";
    screen.MoveTo(three);
    // 0.4 seconds is short of the half second, and the 0.2 that follow pass it.
    screen.Run(0.4);
    EXPECT_FALSE(tooltip.IsVisible());
    screen.Run(0.2);
    ASSERT_TRUE(tooltip.IsVisible());
    EXPECT_EQ(tooltip.current->GetInChildren<Text>()->text, "一瓶药");
    tooltip.text = "两瓶药";
    screen.Frames(1);
    EXPECT_EQ(tooltip.current->GetInChildren<Text>()->text, "两瓶药");

    // The reference turns false once its object is destroyed, so it tells below whether the first
    // window still lives.
    const Ref<Object> first = tooltip.current;
    screen.MoveTo(bareScreen);
    screen.Run(1);
    screen.MoveTo(three);  // back within the three seconds: a second window, the first one lingering
    screen.Run(0.6);
    EXPECT_TRUE(first);
    EXPECT_NE(tooltip.current, first);
    // Counted from the pointer leaving, this ends at 1 + 0.6 + 1.6 = 3.2 seconds, past the first
    // window's three. The second stays because the pointer is still on the slot.
    screen.Run(1.6);
    EXPECT_FALSE(first);
    EXPECT_TRUE(tooltip.IsVisible());
}

TEST_F(Framework, ATooltipBesideTheScreensEdgeStaysOnTheScreen) {
    UIShowToolTip& tooltip = *slot("7").Get<UIShowToolTip>();
    tooltip.text = "一把很长很长的剑，它的说明也有好几行，总会比一个格子宽得多";
    // The centre of slot 7: its right edge lies 10 pixels inside the 1280 wide screen, so 1280 -
    // 10 - 32 = 1238, and 600 + 32 = 632 down.
    screen.MoveTo({1238, 632});
    screen.Run(0.7);
    ASSERT_TRUE(tooltip.IsVisible());
    const Bounds shown = tooltip.current->Get<RectTransform>()->screenRect();
    // Half a pixel is allowed for rounding.
    EXPECT_LE(shown.max.x, 1280.5f);
    EXPECT_LE(shown.max.y, 720.5f);
    EXPECT_GE(shown.min.x, 0);
}

TEST_F(Framework, TheSlotLookShowsEmptyFilledAndCoolingSlots) {
    UniversalSlot& look = *slot("3").Get<UniversalSlot>();
    const ScriptableItem& tonic = *screen.content().Find<ScriptableItem>("Tonic");

    UIItemSlotLook::Draw(look, ItemSlot{Item(tonic), 4}, *screen.player);
    EXPECT_TRUE(look.tooltip->enabled());
    EXPECT_TRUE(look.dragAndDropable->dragable);
    EXPECT_EQ(look.image->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(look.image->sprite, tonic.image);
    EXPECT_TRUE(look.amountOverlay->activeSelf());
    EXPECT_EQ(look.amountText->text, "4");
    EXPECT_EQ(look.rarityImage->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(look.cooldownCircle->fillAmount, 0);

    // The cooldown is stored under the item's category, not its name. With 2 of Tonic's 8 seconds
    // left, the circle is filled to 2 / 8 = 0.25.
    screen.player->itemCooldowns.Set("药水", screen.now() + 2);
    UIItemSlotLook::Draw(look, ItemSlot{Item(tonic), 1}, *screen.player);
    EXPECT_FLOAT_EQ(look.cooldownCircle->fillAmount, 0.25f);
    EXPECT_FALSE(look.amountOverlay->activeSelf());

    // Gives the button a listener, so that its absence after the next draw shows that drawing an
    // empty slot removes it.
    look.button->onClick.AddListener([] {});
    UIItemSlotLook::Draw(look, ItemSlot{Item(tonic), 0}, *screen.player);
    EXPECT_FALSE(look.tooltip->enabled());
    EXPECT_FALSE(look.dragAndDropable->dragable);
    EXPECT_FALSE(look.button->onClick.HasListeners());
    EXPECT_EQ(look.image->color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(look.image->sprite);
    // The cooldown set above is still running, so the 0 comes from the slot being empty.
    EXPECT_EQ(look.cooldownCircle->fillAmount, 0);
    EXPECT_FALSE(look.amountOverlay->activeSelf());
    EXPECT_EQ(look.rarityImage->color, UIItemRarity::singleton(screen)->ColorNull);
}

TEST_F(Framework, ARarityIsColouredByItsFirstRowAndOneWithoutARowByColorNull) {
    const UIItemRarity& rarities = *UIItemRarity::singleton(screen);
    const auto item = [&](std::string_view name) { return Item(*screen.content().Find<ScriptableItem>(name)); };
    EXPECT_EQ(rarities.GetColor(item("Tonic")), (Color{1, 1, 1, 1}));
    // Charm is 高级, whose first row is green and second red; the first one wins.
    EXPECT_EQ(rarities.GetColor(item("Charm")), (Color{0, 1, 0, 1}));
    EXPECT_EQ(rarities.GetColor(item("Relic")), rarities.ColorNull);
    EXPECT_EQ(rarities.value(item("Relic")), -1);

    // Equipment that its template leaves plain shows the rarity it rolled.
    Item blade = item("Blade");
    blade.itemRarity = 3;
    EXPECT_EQ(rarities.GetColor(blade), (Color{0, 0, 1, 1}));
    // GetColor follows the rolled rarity, but value still goes by the template, whose plain rarity
    // is row 0.
    EXPECT_EQ(rarities.value(blade), 0);
}

TEST_F(Framework, ThePopupAddsMessagesWhileOpenAndStartsAfreshOnceClosed) {
    UIPopup& popup = *UIPopup::singleton(screen);
    popup.Show("A");
    popup.Show("B");
    EXPECT_TRUE(popup.panel->activeSelf());
    EXPECT_EQ(popup.messageText->text, "A;\nB");

    // Closes it the way a player does, through the window component on the title, which hides the
    // whole panel.
    popup.panel->Find("Title")->Get<UIWindow>()->OnClose();
    EXPECT_FALSE(popup.panel->activeSelf());
    popup.Show("C");
    EXPECT_EQ(popup.messageText->text, "C");
}

TEST_F(Framework, TheConfirmationDoesOnlyWhatItWasLastAskedAndCloses) {
    UIConfirmation& confirmation = *UIConfirmation::singleton(screen);
    std::vector<std::string> done;
    confirmation.Show("删除甲？", [&] { done.push_back("甲"); });
    // Replaces the question and the action together. Had the first action been kept, 甲 would be in
    // the list too.
    confirmation.Show("删除乙？", [&] { done.push_back("乙"); });
    EXPECT_EQ(confirmation.messageText->text, "删除乙？");
    confirmation.confirmButton->onClick.Invoke();
    EXPECT_THAT(done, testing::ElementsAre("乙"));
    EXPECT_FALSE(confirmation.panel->activeSelf());
}

TEST_F(Framework, BalancingASlotListRemovesFromTheEndAndAppends) {
    Object& list = screen.Find("Canvas/List");
    const Prefab<> slotTemplate = screen.content().FindPrefab<Object>("ItemSlotButton");
    UIUtils::BalanceSlots(slotTemplate, 36, list);
    // The names mark the original children, so that later checks can tell kept ones from new ones.
    for (int i = 0; i < 36; ++i) list.children()[i]->name = std::to_string(i);

    UIUtils::BalanceSlots(slotTemplate, 30, list);
    // Removed slots leave the list only once a frame has passed; added ones are there at once, as
    // the check after the next call shows.
    screen.Frames(1);
    ASSERT_EQ(list.children().size(), 30U);
    EXPECT_EQ(list.children().back()->name, "29");

    UIUtils::BalanceSlots(slotTemplate, 32, list);
    ASSERT_EQ(list.children().size(), 32U);
    EXPECT_EQ(list.children()[29]->name, "29");
    // Index 30 holds a new slot, not the old one named "30" brought back.
    EXPECT_NE(list.children()[30]->name, "30");
}

TEST_F(Framework, AWindowMovesByItsTitleAndComesToTheFront) {
    Object& bag = screen.Find("Canvas/Bag");
    const Vec2 before = bag.Get<RectTransform>()->screenRect().min;
    // Grabs the title 30 pixels below the window's top edge and pulls it 100 left and 100 down,
    // since y grows downwards.
    screen.Drag({860, 130}, {760, 230});
    const Vec2 moved = bag.Get<RectTransform>()->screenRect().min - before;
    EXPECT_NEAR(moved.x, -100, 1);
    EXPECT_NEAR(moved.y, 100, 1);
    // The last child is drawn over its siblings, so being last means being in front.
    EXPECT_EQ(bag.parent()->children().back(), &bag);
}

TEST_F(Framework, AWindowDraggedOffTheScreenSpringsBackInside) {
    Object& bag = screen.Find("Canvas/Bag");
    bag.Add<UIKeepInScreen>();
    screen.Drag({860, 130}, {160, 30});  // 700 to the left, 100 up: its left part and its top would be off
    // The window is put back by a component that works over frames, so the drag alone is not
    // enough.
    screen.Frames(2);
    const Bounds shown = bag.Get<RectTransform>()->screenRect();
    EXPECT_NEAR(shown.min.x, 0, 1);
    EXPECT_NEAR(shown.min.y, 0, 1);
}

TEST_F(Framework, AnObjectSwitchesItselfOffAfterItsTimeEachTimeItIsShown) {
    Object& bag = screen.Find("Canvas/Bag");
    bag.SetActive(false);
    // Added while the object is off, so the time is set before the first wait begins.
    bag.Add<DisableAfter>().time = 1;
    bag.SetActive(true);
    screen.Run(0.6);
    bag.SetActive(false);
    bag.SetActive(true);  // a new wait
    // 1.2 seconds after the first showing but 0.6 after the second: an old wait left running would
    // have switched it off by now. The next 0.5 bring the new wait to 1.1, past its one second.
    screen.Run(0.6);
    EXPECT_TRUE(bag.activeSelf());
    screen.Run(0.5);
    EXPECT_FALSE(bag.activeSelf());
}

}  // namespace
}  // namespace qinglan
