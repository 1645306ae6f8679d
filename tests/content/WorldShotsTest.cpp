#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/SpriteSheet.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The shipped world without logins, and an eye to look through from wherever a test puts it.
std::shared_ptr<const Content> MeadowToLookAt() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"},
                                  .files = {{"LookAround.yaml",
                                             "name: LookAround\nNetworkManager: { visRange: 30 }\n"
                                             "UIItemRarity:\nchildren:\n  World: { base: Meadow }\n---\n"
                                             "name: Eye\nCamera: { isMain: true, size: 7 }\n"}}});
    return content;
}

// Every picture on the screen comes from a file of the content: a missing one would leave a hole in the world.
void ExpectEveryPictureFound(const DrawList& list, const Content& content, size_t atLeast) {
    size_t pictures = 0;
    for (const DrawCommand& command : list.commands()) {
        const auto* picture = std::get_if<DrawPicture>(&command);
        if (!picture) continue;
        ++pictures;
        EXPECT_TRUE(content.FindFile(picture->sprite.path())) << picture->sprite.path();
    }
    EXPECT_GE(pictures, atLeast);
}

bool Shows(const DrawList& list, std::string_view sheetName) {
    return std::ranges::any_of(list.commands(), [&](const DrawCommand& command) {
        const auto* picture = std::get_if<DrawPicture>(&command);
        return picture && picture->sprite.sheet() && picture->sprite.sheet()->name() == sheetName;
    });
}

TEST(WorldShots, TheVillageTheFieldAndTheWolvesWoodsAsAPlayerSeesThem) {
    Stage stage{MeadowToLookAt(), "LookAround"};
    Player& hero = stage.server.Make<Player>("Warrior", {8, 6});
    hero.health->SetCurrent(hero.health->max());
    Peer& client = stage.Join(hero.object());
    Object& eye = client.Make("Eye", {8, 6});  // where a new character first stands
    stage.Run(1);
    ScreenShooter shooter{client, {1280, 720}};

    // A screen of ground is some 25 by 14 cells, each drawn by up to five layers, with trees and houses on top.
    shooter.Take("world-village");
    ExpectEveryPictureFound(shooter.list(), client.content(), 25 * 14);
    for (const char* sheet : {"WarriorSheet", "ElderSheet", "StorageKeeperSheet", "CottageSheet", "WellSheet"})
        EXPECT_TRUE(Shows(shooter.list(), sheet)) << sheet;
    // A wide phone sees farther to the sides, past the map's edge: thickets, not the void.
    shooter.Resize({2340, 1080});
    shooter.Take("world-village-wide");
    shooter.Resize({1280, 720});

    // Everybody the village has to talk to, in one view, each told apart at a glance.
    eye.SetPosition({13, 8});
    stage.Run(1);
    shooter.Take("world-village-folk");
    for (const char* sheet : {"GuildManagerSheet", "RankKeeperSheet", "HunterSheet", "HerbalistSheet"})
        EXPECT_TRUE(Shows(shooter.list(), sheet)) << sheet;

    hero.object().SetPosition({33, 15});
    eye.SetPosition({36, 14});
    // One slime lies dead by the road, its chest beside it.
    Monster* slime = nullptr;
    for (Monster* monster : stage.server.FindAll<Monster>()) {
        if (!slime || Distance(monster->position(), {33, 17}) < Distance(slime->position(), {33, 17})) slime = monster;
    }
    ASSERT_TRUE(slime && Distance(slime->position(), {33, 17}) < 3);
    slime->SetAttackedBy(&hero);
    slime->health->SetCurrent(0);
    slime->SetGold(std::max<int64_t>(slime->gold(), 1));
    stage.Run(1);
    shooter.Take("world-field");
    ExpectEveryPictureFound(shooter.list(), client.content(), 25 * 14);
    for (const char* sheet : {"SlimeSheet", "ChestSheet", "TreeSheet"})
        EXPECT_TRUE(Shows(shooter.list(), sheet)) << sheet;

    hero.object().SetPosition({56, 24});
    eye.SetPosition({60, 22});
    stage.Run(1);
    shooter.Take("world-woods");
    ExpectEveryPictureFound(shooter.list(), client.content(), 25 * 14);
    for (const char* sheet : {"WolfSheet", "BridgeSheet", "BoulderSheet"})
        EXPECT_TRUE(Shows(shooter.list(), sheet)) << sheet;
}

// Beyond the meadow: each land of the north and east, where its creatures and its scenery stand.
TEST(WorldShots, TheOuterLandsAsAPlayerSeesThem) {
    Stage stage{MeadowToLookAt(), "LookAround"};
    Player& hero = stage.server.Make<Player>("Warrior", {8, 6});
    hero.health->SetCurrent(hero.health->max());
    Peer& client = stage.Join(hero.object());
    Object& eye = client.Make("Eye", {8, 6});
    ScreenShooter shooter{client, {1280, 720}};
    struct Land {
        const char* shot;
        Vec2 place;
        std::vector<const char*> sheets;
    };
    const Land lands[] = {
        {"world-village-rings", {4, 12}, {"PortalSheet", "CottageSheet"}},
        {"world-north-fields", {11, 24}, {"FieldSheet", "SignpostSheet"}},
        {"world-forest", {22, 71}, {"TreeSheet", "WolfKingSheet"}},
        {"world-lake", {52, 70}, {"FishingSpotSheet", "TreeSheet"}},
        {"world-highlands", {100, 72}, {"OutlandsSheet"}},
        {"world-crag", {126, 81}, {"OutlandsSheet"}},
        {"world-quarry", {95, 37}, {"OutlandsSheet", "CratesSheet"}},
        {"world-arena", {118, 36}, {"PortalSheet", "LanternSheet"}},
        {"world-ruin-corridor", {98, 11.5f}, {"TrapSheet"}},
        {"world-ruin-hall", {124, 11}, {"OutlandsSheet"}},
    };
    for (const Land& land : lands) {
        hero.object().SetPosition(land.place + Vec2{-2, -1});
        eye.SetPosition(land.place);
        stage.Run(1);
        shooter.Take(land.shot);
        ExpectEveryPictureFound(shooter.list(), client.content(), 25 * 14);
        for (const char* sheet : land.sheets) EXPECT_TRUE(Shows(shooter.list(), sheet)) << land.shot << " " << sheet;
    }
}

// The outer lands' creatures side by side on open ground, alive and then dead: each must read at a glance, its rank's
// tint included, and its corpse must still look like it.
TEST(WorldShots, TheOuterLandsCreaturesAliveAndDead) {
    const auto content = LoadContent(
        GameTypes(), {.folders = {ProjectFolder() / "content"},
                      .files = {{"Pen.yaml",
                                 "name: Pen\nNetworkManager: { visRange: 40 }\nUIItemRarity:\n"
                                 "children:\n  Grass: { position: [-20, -10], NavSurface: { size: [40, 20] } }\n"
                                 "---\nname: Eye\nCamera: { isMain: true, size: 5 }\n"}}});
    Stage stage{content, "Pen"};
    Player& hero = stage.server.Make<Player>("Warrior", {0, -30});
    Peer& client = stage.Join(hero.object());
    client.Make("Eye", {0, 1.2f});
    const std::vector<std::pair<const char*, Vec2>> pen = {
        {"Boar", {-7.5f, 2}},           {"WolfKing", {-3.5f, 2}},       {"Skeleton", {0, 2}},
        {"SkeletonCaptain", {2.5f, 2}}, {"MountainDemon", {-5, -2.5f}}, {"RockDragon", {3, -2.5f}}};
    std::vector<Monster*> monsters;
    for (const auto& [name, at] : pen) {
        Monster& monster = stage.Spawn<Monster>(name, at);
        monster.moveProbability = 0;
        monsters.push_back(&monster);
    }
    stage.Run(1);
    // The wolf king and the demon turn left: the figures drawn looking right are mirrored.
    for (Monster* turned : {monsters[1], monsters[4]}) client.See(*turned)->lookDirection = {-1, 0};
    // What their skills leave, drawn where the view has room.
    client.Make("BurningGroundZone", {7, 3});
    client.Make("QuakeRing", {8, -3});
    client.Make("RockBreathShot", {6, 0});
    stage.Run(0.1);
    ScreenShooter shooter{client, {1280, 720}};
    shooter.Take("monsters-alive");
    ExpectEveryPictureFound(shooter.list(), client.content(), pen.size());
    for (const char* sheet : {"BoarSheet", "WolfKingSheet", "SkeletonSheet", "SkeletonCaptainSheet",
                              "MountainDemonSheet", "RockDragonSheet"})
        EXPECT_TRUE(Shows(shooter.list(), sheet)) << sheet;

    for (Monster* monster : monsters) {
        monster->SetAttackedBy(&hero);
        monster->health->SetCurrent(0);
    }
    stage.Run(1);
    shooter.Take("monsters-dead");
    EXPECT_TRUE(Shows(shooter.list(), "ChestSheet"));
}

}  // namespace
}  // namespace qinglan
