// Pictures of the shipped items as a player meets them: a bag of the new goods and gear with a tooltip open, the
// workshop's tools dragged onto gear and a ring, and a rider on the horse facing each way.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/pets/Mount.h"
#include "core/pets/PlayerMountControl.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Animator.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/RectTransform.h"
#include "support/Arrival.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/UIShowToolTip.h"
#include "ui/character/UIEquipment.h"
#include "ui/inventory/UIInventory.h"

namespace qinglan {
namespace {

// Joins the project's content folder with a small scene written in memory: the meadow, the whole
// interface, a main camera and a minimap camera. The static local loads it on the first call, and
// later calls share the same content.
std::shared_ptr<const Content> VillageWithInterface() {
    static const std::shared_ptr<const Content> content = LoadContent(
        GameTypes(),
        {.folders = {ProjectFolder() / "content"},
         .files = {{"ItemStage.yaml",
                    "name: ItemStage\nNetworkManager: { visRange: 30 }\n"
                    "UIItemRarity:\n  ColorNull: \"#FFFFFF00\"\n  types: [{ rarity: 默认, color: \"#A89274\" },"
                    " { rarity: 普通, color: \"#FFFFFF\" }]\n"
                    "children:\n  World: { base: Meadow }\n  Interface: { base: Interface }\n"
                    "  Eye: { Camera: { isMain: true, size: 4 }, CameraMMO2D: { damp: 2 } }\n"
                    "  Minimap: { tag: MinimapCamera, Camera: { size: 20 }, CopyPosition: { x: true, y: true } }\n"}}});
    return content;
}

// The order of the members matters: `hero` is made by Enter(), which uses `stage`, and `client`
// joins with the hero's object. The shooter comes last, created in the constructor body once the
// client has run for a second.
class ItemShots : public testing::Test {
protected:
    Stage stage{VillageWithInterface(), "ItemStage"};
    Player& hero = Enter();
    Peer& client = stage.Join(hero.object());
    std::unique_ptr<ScreenShooter> shooter;

    ItemShots() {
        stage.Run(1);
        for (CanvasScaler* canvas : client.FindAll<CanvasScaler>()) {
            // The connection canvas is switched off so that it does not cover the game in the
            // pictures.
            if (canvas->object().name == "Connection") canvas->object().SetActive(false);
        }
        shooter = std::make_unique<ScreenShooter>(client, Vec2{1280, 720});
    }

    // The result of the search is dereferenced at once, so the name must be that of an item in the
    // loaded content.
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }

    Player& Enter() {
        Player& made = stage.server.Make<Player>("Archer", {8, 6});
        made.object().name = "青岚";
        // The level is set before the maximum health is read, so that the hero is filled to the
        // maximum of level 20.
        made.level->current = 20;
        made.health->SetCurrent(made.health->max());
        PlayerInventory& bag = *made.inventory;
        // The slots have to exist before the loop below sets them by index.
        AddBagSlots(made);
        // The position in this list is the bag slot, from 0 to 35, and the tests use these numbers
        // directly: 3 is the arrows, 13 the horse's reins, 16 the bow 青岚弓, 21 the sword 青岚剑 and 22
        // the helm 铁盔. Inserting or moving a name shifts the slots the tests rely on.
        const char* sample[] = {"青岚宝箱",     "回城卷轴",   "力量药剂", "箭矢",     "磨刃石",   "狩猎告示",
                                "史莱姆召集令", "垂钓手记",   "验心镜",   "还魂散",   "唤魂铃",   "传功丹",
                                "小马驹",       "青鬃马缰绳", "猎弓",     "长弓",     "青岚弓",   "木杖",
                                "青木杖",       "青岚杖",     "钢剑",     "青岚剑",   "铁盔",     "锁子甲",
                                "锁子护腿",     "铁盾",       "铁护肩",   "铁手套",   "铁靴",     "青钢盔",
                                "青钢甲",       "青钢护腿",   "青钢盾",   "青钢护肩", "青钢手套", "青钢靴"};
        // Each name takes the next slot as a single item, except the arrows, which get a stack of
        // 120. The comparison goes through std::string so that the characters are compared and not
        // two pointers.
        int slot = 0;
        for (const char* name : sample)
            bag.slots.Set(slot++, ItemSlot(Made(name), name == std::string{"箭矢"} ? 120 : 1));
        AddWornSlots(made);
        // Skills are added in the order of their templates, so a skill and its template share the
        // same index.
        for (const ScriptableSkill* known : made.skills->skillTemplates) made.skills->skills.Add(Skill(*known, 0));
        return made;
    }

    Vec2 Middle(const Object& widget) { return shooter->MiddleOf(widget); }
    // Runs the frame before drawing, so the drawing shows the state after it.
    void Step() {
        stage.Frames(1);
        shooter->Draw();
    }
    // The mouse presses on one widget, moves and lets go over the other.
    void Drag(const Object& from, const Object& to) {
        // The shooter calls back between the parts of the drag, so that the game sees the press,
        // the movement and the release in different frames. The settle afterwards gives the server
        // time to carry out the drop before a test reads its slots.
        shooter->Drag(from, to, [this] { Step(); });
        stage.Settle();
    }
    // A failed ASSERT in here returns from this helper only; the calling test goes on with its
    // next line.
    void Hover(UIInventory& bag, int slot) {
        Input::Of(client).MoveMouse({640, 700});  // off the bag first, so the last tooltip closes
        stage.Run(3.2);  // a tooltip lingers a while after the mouse leaves
        Input::Of(client).MoveMouse(Middle(*bag.content->children().at(slot)));
        // The tooltip does not open at once, so the mouse rests on the slot for 45 drawn frames
        // before it is looked for.
        for (int frame = 0; frame < 45; ++frame) Step();
        const auto* tooltip = bag.content->children().at(slot)->Get<UIShowToolTip>();
        ASSERT_TRUE(tooltip && tooltip->IsVisible());
        // A brace left in the text would mean that a placeholder of the item's description was
        // never filled in.
        EXPECT_EQ(tooltip->text.find('{'), std::string::npos) << tooltip->text;
    }
};

TEST_F(ItemShots, TheBagOfNewGoodsAndGearWithTheirTooltips) {
    UIInventory& bag = *client.FindAll<UIInventory>().front();
    bag.Show();
    Step();
    Hover(bag, 0);
    shooter->Take("items-bag-box-tooltip");
    Hover(bag, 21);
    shooter->Take("items-bag-sword-tooltip");

    // An archer of the veteran's steel, a bow in hand and arrows where a shield would be.
    bag.Hide();
    // The same wait as in Hover, so that the sword's tooltip is gone before the equipment is
    // pictured.
    Input::Of(client).MoveMouse({640, 700});
    stage.Run(3.2);
    // Each use is sent from the client's copy of the inventory and carried out by the server. Slot
    // 32, the shield of the same set, is left out because the arrows take its place.
    for (const int slot : {3, 16, 29, 30, 31, 33, 34, 35}) client.See(*hero.inventory)->CmdUseItem(slot);
    stage.Settle();
    EXPECT_EQ(hero.equipment->slots[0].item.name(), "青岚弓");
    UIEquipment& gear = *client.FindAll<UIEquipment>().front();
    gear.Show();
    for (int frame = 0; frame < 3; ++frame) Step();
    shooter->Take("items-equipment-archer");
}

// The workshop's tools as a player uses them once the bag's lock is off: the cube and the repair stone dragged onto a
// worn sword of the second stage (two of each), diamonds onto a ring, and a helm onto the decomposition slot.
TEST_F(ItemShots, TheWorkshopsToolsDraggedOntoASwordARingAndTheDecompositionSlot) {
    PlayerInventory& mine = *hero.inventory;
    mine.slots.Set(0, ItemSlot(Made("神奇魔方"), 3));
    mine.slots.Set(1, ItemSlot(Made("修复石"), 3));
    mine.slots.Set(2, ItemSlot(Made("钻石"), 5));
    mine.slots.Set(3, ItemSlot(Made("青铜戒指"), 1));
    mine.slots.Set(4, ItemSlot(Made("麻线"), 12));
    mine.slots.Set(5, ItemSlot(Made("木料"), 7));
    // Slots 0 to 34 are all filled, so this empty one leaves room for the new stack of ore that
    // the decomposition yields.
    mine.slots.Set(35, {});
    // The sword is prepared as a local copy first, and only the finished item is put into the bag.
    Item worn = Made("钢剑");
    worn.summonedHealth = 2;
    mine.slots.Set(20, ItemSlot(worn, 1));
    UIInventory& bag = *client.FindAll<UIInventory>().front();
    bag.Show();
    bag.lockToggle->SetIsOn(false);
    Step();
    // Looks the widget up again at every call, so no reference is held over a drag that may
    // rebuild the slots.
    const auto slot = [&](int index) -> const Object& { return *bag.content->children().at(index); };

    Drag(slot(0), slot(20));
    // One drag uses up two cubes, 3 - 2 = 1. The sword's modifier must then be at least 1; the
    // exact step is left open.
    EXPECT_EQ(mine.slots[0].amount, 1);
    EXPECT_GE(mine.slots[20].item.itemModifier, 1);
    Drag(slot(1), slot(20));
    EXPECT_EQ(mine.slots[1].amount, 1);
    // The repair takes one off the count set above, from 2 to 1, and costs two of the three
    // stones.
    EXPECT_EQ(mine.slots[20].item.summonedHealth, 1);
    Drag(slot(2), slot(3));
    // A ring takes a single diamond, 5 - 1 = 4, and rises to the first jewelry level.
    EXPECT_EQ(mine.slots[2].amount, 4);
    EXPECT_EQ(mine.slots[3].item.jewelryLevel(), 1);
    // Makes sure the drags above have left the helm in slot 22, since whatever lies there is about
    // to be broken up.
    ASSERT_EQ(mine.slots[22].item.name(), "铁盔");
    Drag(slot(22), *client.FindWithTag("DecompositionSlot"));
    EXPECT_EQ(mine.Count(Made("铁盔")), 0);
    EXPECT_EQ(mine.Count(Made("铁矿石")), 2);

    // Every tooltip in the list is checked by Hover, but only the last one is still open for the
    // picture, so the order decides that the diamonds are shown.
    for (const int index : {0, 1, 4, 5, 2}) Hover(bag, index);
    shooter->Take("items-bag-workshop-tooltip");
}

TEST_F(ItemShots, ARiderOnTheHorseFacingEachWay) {
    // The slot is copied, changed and put back through Set, so the change goes through the list
    // and can be synced to the client.
    ItemSlot reins = hero.inventory->slots[13];
    reins.item.summonedHealth = 200;  // woken by the healer
    hero.inventory->slots.Set(13, reins);
    client.See(*hero.inventory)->CmdUseItem(13);
    stage.Run(1);
    ASSERT_TRUE(hero.mountControl->activeMount);
    // The client's copy of the hero. Walking is ordered through it, while the goal is worked out
    // from the server's position.
    const Ref<Player> mine = client.See(hero);
    // Each goal lies three units away along one axis, so the horse faces exactly one way in each
    // pair of pictures.
    for (const auto& [name, step] : {std::pair{"right", Vec2{3, 0}}, std::pair{"down", Vec2{0, -3}},
                                     std::pair{"up", Vec2{0, 3}}, std::pair{"left", Vec2{-3, 0}}}) {
        mine->movement->Navigate(hero.position() + step, 0);
        // After 0.15 seconds the horse is still on its way, which gives the walking picture. A
        // second later it stands, still facing the same way.
        stage.Run(0.15);
        shooter->Take(std::string{"items-mounted-walk-"} + name);
        stage.Run(1);
        shooter->Take(std::string{"items-mounted-idle-"} + name);
    }

    // The mall's white deer, in place of the horse.
    client.See(*hero.inventory)->CmdUseItem(13);
    stage.Run(1.2);
    ASSERT_FALSE(hero.mountControl->activeMount);
    // Replaces the hunting bow that Enter() put in slot 14.
    hero.inventory->slots.Set(14, ItemSlot(Made("白鹿缰绳"), 1));
    ItemSlot deer = hero.inventory->slots[14];
    deer.item.summonedHealth = 240;
    hero.inventory->slots.Set(14, deer);
    client.See(*hero.inventory)->CmdUseItem(14);
    stage.Run(0.5);
    ASSERT_TRUE(hero.mountControl->activeMount);
    mine->movement->Navigate(hero.position() + Vec2{3, 0}, 0);
    stage.Run(0.15);
    shooter->Take("items-mounted-deer-walk-right");
    stage.Run(1);
    shooter->Take("items-mounted-deer-idle-right");
}

}  // namespace
}  // namespace qinglan
