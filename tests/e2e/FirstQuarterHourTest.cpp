// A new character's first quarter of an hour on the shipped world, for every class the game offers: made in the
// lobby, then led by the village's errands from the first slime through loot, a worn cap, a shop, a new skill, the
// quarry, the smith's crafting and his bench, to the wolves. Everything is done the way a client does it, by its
// commands over the stage's connection on the stage's clock, and every step is checked on the server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "e2e/NewcomerPlay.h"
#include "platform/scene/content/ContentNode.h"
#include "support/Places.h"

namespace qinglan {
namespace {

// The classes that the lobby offers, in its order, as the main scene lists them: a class added there is played too.
std::vector<std::string> OfferedClasses() {
    const std::filesystem::path path = ProjectFolder() / "content" / "scenes" / "Main.yaml";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    ContentProblems problems;
    const std::vector<ContentNode> documents = ParseYaml(path.string(), text.str(), problems);
    std::vector<std::string> classes;
    for (const ContentNode& document : documents) {
        const ContentNode* manager = document.Find("NetworkManagerMMO");
        const ContentNode* listed = manager ? manager->Find("playerClasses") : nullptr;
        if (!listed) continue;
        for (const ContentNode& entry : listed->children) classes.push_back(entry.text);
    }
    return classes;
}

class FirstQuarterHour : public testing::TestWithParam<std::string> {};

TEST_P(FirstQuarterHour, TheVillageErrandsLeadANewcomerFromTheFirstSlimeToTheWolves) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::vector<std::string> classes = OfferedClasses();
    const auto found = std::ranges::find(classes, GetParam());
    ASSERT_NE(found, classes.end());
    Play play(static_cast<int>(found - classes.begin()));
    ASSERT_TRUE(play.me && play.mine) << "the character made in the lobby enters the world";
    Player& me = *play.me;
    EXPECT_EQ(play.madeClass, GetParam());
    const Vec2 meadow{30, 6};  // the slimes' ground, just outside the east gate

    // The hunter's first errand: three slimes.
    ASSERT_TRUE(play.Accept("猎人", "清理史莱姆")) << play.State();
    ASSERT_TRUE(play.Hunt("史莱姆", meadow, [&] { return play.Held("清理史莱姆")->progress >= 3; })) << play.State();
    ASSERT_TRUE(play.HandIn("猎人", "清理史莱姆")) << play.State();
    EXPECT_GE(play.Count("小红药"), 3);

    // Loot: three jellies from their chests; the hunter pays with a cap, worn at once.
    ASSERT_TRUE(play.Accept("猎人", "史莱姆凝胶")) << play.State();
    ASSERT_TRUE(play.Hunt("史莱姆", meadow, [&] { return play.Count("史莱姆凝胶") >= 3; })) << play.State();
    ASSERT_TRUE(play.HandIn("猎人", "史莱姆凝胶")) << play.State();
    ASSERT_EQ(play.Count("皮帽"), 1);
    ASSERT_TRUE(play.Wear("皮帽"));

    // The stone bridge east over the meadow, then the herbalist.
    ASSERT_TRUE(play.Accept("猎人", "石桥探秘")) << play.State();
    ASSERT_TRUE(play.WalkTo({53, 23.5f}, 1)) << play.State();
    ASSERT_TRUE(play.Until([&] { return play.Held("石桥探秘")->progress == 1; }, 2));
    ASSERT_TRUE(play.HandIn("猎人", "石桥探秘")) << play.State();
    ASSERT_TRUE(play.Accept("猎人", "拜访药师")) << play.State();
    ASSERT_TRUE(play.HandIn("药师", "拜访药师")) << play.State();
    ASSERT_TRUE(play.Accept("药师", "药师的委托")) << play.State();
    ASSERT_GE(me.gold(), 100);
    ASSERT_TRUE(play.HandIn("药师", "药师的委托", 1)) << play.State();
    EXPECT_EQ(play.Count("皮靴"), 1);
    ASSERT_TRUE(play.Wear("皮靴"));

    // A shop: two blue potions from the grocer.
    ASSERT_TRUE(play.Accept("药师", "采购药水")) << play.State();
    ASSERT_TRUE(play.TalkTo("杂货商")) << play.State();
    const auto& grocer = *play.Villager("杂货商").object().Get<NpcTrading>();
    const auto blue = std::ranges::find_if(grocer.saleItems, [](const auto& item) { return item->name() == "小蓝药"; });
    ASSERT_NE(blue, grocer.saleItems.end());
    const int64_t goldBeforeShop = me.gold();
    ASSERT_TRUE(play.Clicking(
        [&] {
            play.mine->object().Get<PlayerNpcTrading>()->CmdBuyItem(static_cast<int>(blue - grocer.saleItems.begin()),
                                                                    2);
        },
        [&] { return play.Count("小蓝药") >= 2; }))
        << play.State();
    EXPECT_EQ(me.gold(), goldBeforeShop - 2 * (*blue)->buyPrice);
    ASSERT_TRUE(play.HandIn("药师", "采购药水")) << play.State();

    // A skill: seven more slimes, and then the class's first skill still to learn, paid with the skill experience
    // of the kills so far.
    ASSERT_TRUE(play.Accept("猎人", "练习新招")) << play.State();
    ASSERT_TRUE(play.Hunt("史莱姆", meadow, [&] { return play.Held("练习新招")->progress >= 7; })) << play.State();
    auto& skills = static_cast<PlayerSkills&>(*me.skills);
    int learned = -1;
    for (int i = 0; i < static_cast<int>(skills.skills.size()); ++i) {
        if (skills.skills[i].level == 0) {
            learned = i;
            break;
        }
    }
    ASSERT_GE(learned, 0) << "the class has a skill to learn";
    ASSERT_TRUE(play.Until([&] { return skills.CanUpgrade(skills.skills[learned]); }, 2))
        << "level " << me.level->current << ", skill experience " << skills.skillExperience;
    play.skills().CmdUpgrade(learned);
    ASSERT_TRUE(play.Until([&] { return skills.skills[learned].level == 1; }, 2));
    ASSERT_TRUE(play.HandIn("猎人", "练习新招")) << play.State();
    ASSERT_EQ(play.Count("铁镐"), 1);

    // Mining: the pickaxe in the weapon's place, and copper out of the veins by the quarry.
    ASSERT_TRUE(play.Accept("猎人", "东门矿场")) << play.State();
    const auto& worn = *me.object().Get<PlayerEquipment>();
    const std::string weapon = worn.slots[0].item.name();
    ASSERT_TRUE(play.Wear("铁镐"));
    std::vector<GatheringPlace*> veins;
    for (GatheringPlace* place : play.stage.server.FindAll<GatheringPlace>()) {
        if (place->entitieName == "铜矿脉") veins.push_back(place);
    }
    ASSERT_FALSE(veins.empty());
    ASSERT_TRUE(play.WalkTo({22, 11.2f}, 1)) << play.State();  // through the east gate
    for (size_t next = 0; play.Count("铜矿石") < 3; ++next) {
        ASSERT_LT(next, veins.size() * 2) << "the veins gave too little";
        GatheringPlace& vein = *veins[next % veins.size()];
        ASSERT_TRUE(play.WalkTo(vein.position() - Vec2{0, 0.9f}, 0.3f)) << play.State();
        if (!play.Until([&] { return me.gathering->place() == &vein; }, 2)) continue;
        // Mines on while the vein gives, as the gathering window does.
        (void)play.Until(
            [&] {
                if (!vein.hasTimesLeft() || play.Count("铜矿石") >= 3) return true;
                if (me.state() == EntityState::idle && !me.gathering->requestPending) {
                    play.mine->gathering->CmdGatheringStart();
                }
                return false;
            },
            40);
    }
    ASSERT_TRUE(play.HandIn("矿工", "东门矿场")) << play.State();
    EXPECT_EQ(play.Count("萝卜种子"), 3);

    // Crafting: the smith hands over the ore and the jelly, and the crafting window makes the shield.
    ASSERT_TRUE(play.Wear(weapon)) << "the weapon back in hand";
    ASSERT_TRUE(play.Accept("矿工", "铁匠的手艺")) << play.State();
    ASSERT_TRUE(play.HandIn("铁匠", "铁匠的手艺")) << play.State();
    ASSERT_TRUE(play.Accept("铁匠", "强化铜盾")) << play.State();
    ASSERT_GE(play.Count("铜矿石"), 3);
    ASSERT_GE(play.Count("史莱姆凝胶"), 2);
    play.mine->crafting->CmdCraft("铜盾配方", {play.BagIndex("铜矿石"), play.BagIndex("史莱姆凝胶"), -1, -1, -1, -1});
    // Made equipment comes out with a rarity of its own, so it is found by its name.
    ASSERT_TRUE(play.Until([&] { return play.BagIndex("铜盾") >= 0; }, 10)) << "a sure recipe; " << play.State();

    // Enhancement at the smith's bench, with a stone bought from him; a failed try costs a stone and is tried again.
    const auto& smith = *play.Villager("铁匠").object().Get<NpcTrading>();
    const auto stone = std::ranges::find_if(smith.saleItems, [](const auto& item) { return item->name() == "强化石"; });
    ASSERT_NE(stone, smith.saleItems.end());
    const int shield = play.BagIndex("铜盾");
    for (int attempt = 0; me.inventory->slots[shield].item.itemLevel < 1; ++attempt) {
        ASSERT_LT(attempt, 5) << "nine in ten succeed; " << play.State();
        if (play.Count("强化石") == 0) {
            ASSERT_TRUE(play.Clicking(
                [&] {
                    play.mine->object().Get<PlayerNpcTrading>()->CmdBuyItem(
                        static_cast<int>(stone - smith.saleItems.begin()), 1);
                },
                [&] { return play.Count("强化石") > 0; }))
                << play.State();
        }
        // The bench holds the stones in their bag slot, locked, so they are counted there.
        const int stoneSlot = play.BagIndex("强化石");
        const int stones = me.inventory->slots[stoneSlot].amount;
        const auto spent = [&] { return me.inventory->slots[stoneSlot].amount < stones; };
        play.mine->upgrade->CmdSwapInventoryUpgrade(shield, PlayerUpgrade::equipmentEntry);
        play.mine->upgrade->CmdSwapInventoryUpgrade(stoneSlot, PlayerUpgrade::stoneEntry);
        ASSERT_TRUE(play.Until([&] { return me.upgrade->CanUpgrade(); }, 2)) << play.State();
        ASSERT_TRUE(play.Clicking([&] { play.mine->upgrade->CmdUpgrade(); },
                                  [&] { return me.upgrade->upgradePending || spent(); }));
        ASSERT_TRUE(play.Until(spent, 5)) << play.State();
        play.mine->upgrade->CmdClearUpgradeIndices();
        play.stage.Settle();
    }
    EXPECT_EQ(me.inventory->slots[shield].item.itemLevel, 1);
    ASSERT_TRUE(play.Wear("铜盾"));
    ASSERT_TRUE(play.HandIn("猎人", "强化铜盾")) << play.State();

    // The wolves, out on the eastern meadow.
    ASSERT_TRUE(play.Accept("猎人", "狼群出没")) << play.State();
    ASSERT_TRUE(play.Hunt(
        "灰狼", {58, 11}, [&] { return play.Held("狼群出没")->progress >= 2; }, learned))
        << play.State();
    ASSERT_TRUE(play.HandIn("猎人", "狼群出没")) << play.State();

    // What it all came to.
    EXPECT_EQ(worn.slots[0].item.name(), weapon);
    for (const char* piece : {"皮帽", "皮靴", "铜盾"}) EXPECT_TRUE(play.Worn(piece)) << piece;
    EXPECT_LE(play.deaths, 1);
    EXPECT_LE(play.played(), 15 * 60) << "simulated seconds";
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s: %.0f s of play, %d death(s), level %d, %.1f s of wall time\n", GetParam().c_str(), play.played(),
                play.deaths, static_cast<int>(me.level->current), wall);
}

INSTANTIATE_TEST_SUITE_P(Classes, FirstQuarterHour, testing::ValuesIn(OfferedClasses()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qinglan
