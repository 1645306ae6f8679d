/*
 * Runs the whole shipped interface over the village and both photographs it and works it with a
 * simulated mouse. State is set on the server's hero, the stage carries it to the client, and the
 * client's windows are then drawn, dragged on or measured. Drags go the other way: they start on
 * the client's widgets and are checked on the server's hero, except for the hotbar, which is read
 * from the client's copy. A widget must be shown and stepped before its place is used, since the
 * mouse aims at the middle of what is laid out.
 */
#include <array>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/RectTransform.h"
#include "social/quests/PlayerQuests.h"
#include "support/Arrival.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/UIShowToolTip.h"
#include "ui/character/UICharacterInfo.h"
#include "ui/character/UIEquipment.h"
#include "ui/character/UISkills.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UISkillbar.h"
#include "ui/inventory/UIInventory.h"
#include "ui/quests/UIQuestLogExtened.h"

namespace qinglan {
namespace {

// The shipped world and interface without logins: a character stands in the village with its windows to open.
std::shared_ptr<const Content> VillageWithInterface() {
    // The content folder is loaded as shipped, and one scene written in place is added to it. That
    // scene joins the village and the interface and brings its own main and minimap cameras. The
    // result is loaded once and shared by the tests.
    static const std::shared_ptr<const Content> content = LoadContent(
        GameTypes(),
        {.folders = {ProjectFolder() / "content"},
         .files = {{"HudStage.yaml",
                    "name: HudStage\nNetworkManager: { visRange: 30 }\n"
                    "UIItemRarity:\n  ColorNull: \"#FFFFFF00\"\n  types: [{ rarity: 默认, color: \"#A89274\" },"
                    " { rarity: 普通, color: \"#FFFFFF\" }]\n"
                    "children:\n  World: { base: Meadow }\n  Interface: { base: Interface }\n"
                    "  Eye: { Camera: { isMain: true, size: 7 }, CameraMMO2D: { damp: 2 } }\n"
                    "  Minimap: { tag: MinimapCamera, Camera: { size: 20 }, CopyPosition: { x: true, y: true } }\n"}}});
    return content;
}

// The first component of the type on that peer. There must be one, since front() on an empty list
// is undefined.
template <class T>
T& The(Peer& peer) {
    return *peer.FindAll<T>().front();
}

// A warrior in the village with a few things in the bag and a sword in hand, a wolf selected, and the picture of
// what its client shows.
class ShippedWindows : public testing::Test {
protected:
    // The order of these members is needed: Enter() reads the stage's content, and the client
    // joins with the hero's object. shooter stays empty until the constructor's end, so nothing
    // that draws may be called before then.
    Stage stage{VillageWithInterface(), "HudStage"};
    Player& hero = Enter();
    Peer& client = stage.Join(hero.object());
    const Vec2 size{1280, 720};
    std::unique_ptr<ScreenShooter> shooter;

    ShippedWindows() {
        Monster& wolf = stage.Spawn<Monster>("Wolf", {10, 6});
        hero.target = Ref<Entity>{&wolf};
        // The client gets a second to receive the world before its canvases are searched.
        stage.Run(1);
        // The start screen follows a network manager of the login's kind, which this stage has not got.
        for (CanvasScaler* canvas : client.FindAll<CanvasScaler>()) {
            // Left on, this canvas would be in the pictures.
            if (canvas->object().name == "Connection") canvas->object().SetActive(false);
        }
        shooter = std::make_unique<ScreenShooter>(client, size);
    }

    // The name must exist in the content, because the result of Find is dereferenced unchecked.
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }

    Player& Enter() {
        Player& made = stage.server.Make<Player>("Warrior", {8, 6});
        made.object().name = "青岚";
        // The multiplication comes first: were the maximum a whole number, 3 / 4 on its own would
        // already be 0.
        made.health->SetCurrent(made.health->max() * 3 / 4);
        made.mana->SetCurrent(made.mana->max() / 2);
        made.SetGold(12345);
        PlayerInventory& bag = *made.inventory;
        // The slots must be there before the lines below set them by index. The tests rely on
        // these places: 0 potions, 2 the cap, 3 the fangs, and 5 left empty for the split.
        AddBagSlots(made);
        bag.slots.Set(0, ItemSlot(Made("小红药"), 12));
        bag.slots.Set(1, ItemSlot(Made("草药"), 5));
        bag.slots.Set(2, ItemSlot(Made("皮帽"), 1));
        bag.slots.Set(3, ItemSlot(Made("狼牙"), 37));
        auto& worn = *made.object().Get<PlayerEquipment>();
        AddWornSlots(made);
        worn.slots.Set(0, ItemSlot(Made("木剑"), 1));
        // The skills go in at level 0 in the order of the templates. The tests look up an index by
        // name and use it for the row in the skills window too.
        for (const ScriptableSkill* known : made.skills->skillTemplates) made.skills->skills.Add(Skill(*known, 0));
        return made;
    }

    Vec2 Middle(const Object& widget) { return shooter->MiddleOf(widget); }
    void Step() {
        stage.Frames(1);
        shooter->Draw();
    }
    // The mouse presses on one widget, moves and lets go over the other.
    void Drag(const Object& from, const Object& to) {
        // Step is handed over so that frames run between pressing, moving and letting go, as the
        // client needs to notice each. Settle then gives the resulting command time to reach the
        // server and its answer time to come back.
        shooter->Drag(from, to, [this] { Step(); });
        stage.Settle();
    }
};

TEST_F(ShippedWindows, TheHeadsUpDisplayAndTheCharactersWindowsAsAPlayerSeesThem) {
    shooter->Take("hud");
    // Each panel is hidden again after its picture, so the next one is not taken with two windows
    // open.
    const auto shoot = [&](UIPanel& panel, const std::string& name) {
        panel.Show();
        stage.Frames(2);
        shooter->Take(name);
        panel.Hide();
    };
    shoot(The<UIInventory>(client), "hud-bag");
    shoot(The<UIEquipment>(client), "hud-equipment");
    shoot(The<UICharacterInfo>(client), "hud-character");
    shoot(The<UISkills>(client), "hud-skills");
    {  // at level 90 the rings show beside the character, and a worn skin can be taken off
        // The level is kept and put back at the end of the block, along with the emptied jewelry,
        // so the later pictures show the hero as before.
        const int32_t level = hero.level->current;
        const auto made = [&](std::string_view name) {
            return ItemSlot(Item(*stage.server.content().Find<ScriptableItem>(name)), 1);
        };
        hero.level->current = 90;
        hero.jewelry->Ring1 = made("青铜戒指");
        hero.jewelry->skin = made("游侠外装");
        shoot(The<UIEquipment>(client), "hud-equipment-rings");
        hero.jewelry->Ring1 = ItemSlot{};
        hero.jewelry->skin = ItemSlot{};
        hero.level->current = level;
        stage.Frames(2);
    }

    // A buff of the war cry runs; then the warrior falls and is offered the way back.
    hero.skills->AddOrRefreshBuff(Buff(*stage.server.content().Find<BuffSkill>("WarCry"), 1, hero.now()));
    stage.Run(1);
    shooter->Take("hud-buff");
    // A long row of buffs on both, to see that each row keeps to its own place.
    Entity& wolf = *hero.target.value();
    const Buff cry(*stage.server.content().Find<BuffSkill>("WarCry"), 1, hero.now());
    // Added straight to the list, because AddOrRefreshBuff would renew the running buff and not
    // add another. The one already on the hero and these eight make nine, as many as the wolf
    // gets.
    for (int i = 0; i < 8; ++i) hero.skills->buffs.Add(cry);
    for (int i = 0; i < 9; ++i) wolf.skills->buffs.Add(cry);
    stage.Run(0.2);
    shooter->Take("hud-many-buffs");
    // Both lists are emptied so that the picture of the fallen hero is not crowded by the rows.
    hero.skills->buffs.Clear();
    wolf.skills->buffs.Clear();
    stage.Run(0.2);
    hero.health->SetCurrent(0);
    stage.Run(1);
    shooter->Take("hud-dead");
    // The hero must be alive again before the bag is tried below.
    hero.Revive();
    stage.Run(1);

    // Half a second over a potion opens its tooltip beside it.
    UIInventory& bag = The<UIInventory>(client);
    bag.Show();
    Step();
    // The bag was shown and stepped first, since its slot has no settled place to point at until
    // then.
    Input::Of(client).MoveMouse(Middle(*bag.content->children().at(0)));
    // At 60 frames a second these 45 make 0.75 seconds, comfortably past the half second.
    for (int frame = 0; frame < 45; ++frame) Step();
    const auto* tooltip = bag.content->children().at(0)->Get<UIShowToolTip>();
    // Fatal, because the next line reads through the pointer.
    ASSERT_TRUE(tooltip && tooltip->IsVisible());
    EXPECT_FALSE(tooltip->text.empty());
    shooter->Take("hud-bag-tooltip");
}

TEST_F(ShippedWindows, DragsWearACapSplitPotionsAndThrowFangsAwayOnlyOnceTheLockIsOff) {
    UIInventory& bag = The<UIInventory>(client);
    UIEquipment& gear = The<UIEquipment>(client);
    // Both windows stay open together, because the first drag goes from one to the other.
    bag.Show();
    gear.Show();
    Step();
    Step();

    // Bag slot 2 holds the cap, and worn slot 1 takes it. The bag slot must be empty afterwards:
    // the cap is moved, not copied.
    Drag(*bag.content->children().at(2), *gear.content->children().at(1));
    EXPECT_EQ(hero.equipment->slots[1].item.name(), "皮帽");
    EXPECT_TRUE(hero.inventory->slots[2].isEmpty());

    // Half of the potions into an empty slot, as the split button says.
    bag.splitMode = SplitMode::half;
    Drag(*bag.content->children().at(0), *bag.content->children().at(5));
    // The stack of 12 is divided into 6 and 6, so no potion is lost or doubled.
    EXPECT_EQ(hero.inventory->slots[0].amount, 6);
    EXPECT_EQ(hero.inventory->slots[5].amount, 6);

    const Object& trash = bag.trash.dragAndDropable->object();
    Drag(*bag.content->children().at(3), trash);
    // The lock is on from the start, so this first drop changes nothing and all 37 fangs stay.
    EXPECT_EQ(hero.inventory->slots[3].amount, 37);
    bag.lockToggle->SetIsOn(false);
    Step();
    Drag(*bag.content->children().at(3), trash);
    EXPECT_TRUE(hero.inventory->slots[3].isEmpty());
    // The whole stack of 37 arrives, not half of it, although the split mode was set to half
    // above.
    EXPECT_EQ(hero.inventory->trash.value().amount, 37);
    shooter->Take("hud-bag-after-drops");
}

TEST_F(ShippedWindows, ALearnedSkillDraggedFromTheSkillsWindowLandsOnTheHotbar) {
    UISkills& window = The<UISkills>(client);
    window.Show();
    Step();
    Step();
    const UISkillbar& hotbar = The<UISkillbar>(client);
    // Looked up on the server's hero but used as a row number in the client's window, which works
    // because the rows follow the order of the skills.
    const int slash = hero.skills->GetSkillIndexByName("Slash");
    const UISkillSlot& row = *window.content->children().at(slash)->Get<UISkillSlot>();
    ASSERT_TRUE(row.dragAndDropable->dragable);
    Drag(row.dragAndDropable->object(), *hotbar.content->children().at(3));
    // The hotbar keeps the skill's name as its reference and is read from the client's copy of the
    // hero.
    EXPECT_EQ(client.See(hero)->object().Get<PlayerSkillbar>()->slots[3].reference, "Slash");

    // One not learned yet stays where it is.
    const int warCry = hero.skills->GetSkillIndexByName("WarCry");
    const UISkillSlot& unlearned = *window.content->children().at(warCry)->Get<UISkillSlot>();
    EXPECT_FALSE(unlearned.dragAndDropable->dragable);
    Drag(unlearned.dragAndDropable->object(), *hotbar.content->children().at(4));
    // Only WarCry is ruled out, so the check holds whether the slot is empty or has something else
    // in it.
    EXPECT_NE(client.See(hero)->object().Get<PlayerSkillbar>()->slots[4].reference, "WarCry");
}

// Beside the minimap the tracker must neither stand as an empty box nor grow down over the skill buttons.
TEST_F(ShippedWindows, TheQuestTrackerHoldsItsRowsUpToThreeAndThenScrolls) {
    const UIQuestLogExtened& tracker = The<UIQuestLogExtened>(client);
    // Sets the hero's quests anew and returns the panel's height once it has been laid out. Settle
    // brings the list to the client, and the steps after it let the rows and then the panel take
    // their size. A count above 4 would throw in names.at().
    const auto heightWith = [&](int count) {
        static constexpr std::array names{"清理史莱姆", "石桥探秘", "拜访药师", "每日草药"};
        hero.quests->quests.Clear();
        for (int i = 0; i < count; ++i) {
            hero.quests->quests.Add(Quest(*stage.server.content().Find<ScriptableQuest>(names.at(i))));
        }
        stage.Settle();
        Step();
        Step();
        return tracker.panelQuestsLog->Get<RectTransform>()->size().y;
    };
    const float none = heightWith(0);
    const float one = heightWith(1);
    const float three = heightWith(3);
    EXPECT_TRUE(tracker.panelQuestsLog->activeSelf()) << "it stays shown while its switch is on";
    EXPECT_LT(none, 60) << "only its title line";
    EXPECT_GT(one, none + 40);
    // Two more rows must add more than 80, so each counts for over 40 on average, in keeping with
    // the first row above.
    EXPECT_GT(three, one + 80);
    // The fourth quest must not change the height at all. It also leaves four rows in the list, so
    // the checks below look at the scrolling state.
    EXPECT_EQ(heightWith(4), three) << "past three rows the list scrolls";
    // The parent is the frame the rows scroll in. The third row's far edge may pass it by at most
    // half a unit, which allows for rounding.
    const Bounds list = tracker.contentQuestsLog->parent()->Get<RectTransform>()->rect();
    const Bounds last = tracker.contentQuestsLog->children().at(2)->Get<RectTransform>()->rect();
    EXPECT_LE(last.max.y, list.max.y + 0.5f) << "the third row is not cut off";
}

}  // namespace
}  // namespace qinglan
