#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "app/GameTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/world/Areas.h"
#include "core/world/Portal.h"
#include "core/world/Traps.h"
#include "core/world/Zones.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/services/NpcServices.h"
#include "items/MonsterInventory.h"
#include "items/NpcStorage.h"
#include "items/PlayerEquipment.h"
#include "items/ScriptableItem.h"
#include "items/UIItemRarity.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkManager.h"
#include "platform/view/Animator.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "platform/view/widgets/Text.h"
#include "support/Arrival.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Shots.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The shipped templates and map in a scene without logins, so that a test's client can join at once.
std::shared_ptr<const Content> ShippedContentWithOpenDoors() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"},
                                  .files = {{"OpenMeadow.yaml",
                                             "name: OpenMeadow\nNetworkManager:\nUIItemRarity:\n"
                                             "children:\n  World: { base: Meadow }\n---\n"
                                             "name: Eye\nCamera: { isMain: true, size: 4 }\n"}}});
    return content;
}

// The shipped world, as a dedicated server runs it.
class ShippedWorld : public testing::Test {
protected:
    Stage stage{ShippedContent(), "Main"};
};

const Npc* NpcNamed(World& world, std::string_view name) {
    for (const Npc* npc : world.FindAll<Npc>()) {
        if (npc->displayName() == name) return npc;
    }
    return nullptr;
}

TEST_F(ShippedWorld, TheMeadowHoldsItsVillageItsMonstersAndTheirElder) {
    EXPECT_EQ(NetworkStartPosition::All(stage.server).size(), 3U);  // the square, the well, the mages' own
    EXPECT_EQ(stage.server.FindAll<Monster>().size(), 31U);
    EXPECT_EQ(stage.server.FindAll<Npc>().size(), 14U);
    EXPECT_TRUE(NpcNamed(stage.server, "村长"));
    for (const Monster* monster : stage.server.FindAll<Monster>()) {
        EXPECT_EQ(monster->health->current(), monster->health->max()) << monster->name();
        EXPECT_GE(monster->level->current, monster->minlevel) << monster->name();
    }
    stage.Run(5);
    EXPECT_EQ(stage.server.logged.lines.size(), 0U);
}

// The meadow's monsters stand in packs, and their senses overlap: a nose or a territory notices the players that
// come among them and never another monster, whose contact would be visited in every step for nothing.
TEST_F(ShippedWorld, AMonstersSensesFindThePlayersAmongItsPackAndNeverAnotherMonster) {
    stage.Frames(2);
    Monster* hunter = nullptr;
    for (Monster* monster : stage.server.FindAll<Monster>()) {
        for (const Collider* sense : monster->object().GetAllInChildren<Collider>()) {
            if (&sense->object() == &monster->object()) continue;
            sense->ForEachTouching([&](const Collider& other) {
                const Monster* owner = other.object().GetInParents<Monster>();
                EXPECT_TRUE(!owner || owner == monster) << monster->name() << "'s " << sense->name() << " touches "
                                                        << owner->name() << "'s " << other.name();
            });
        }
        if (monster->object().GetInChildren<AggroArea>() && monster->monsterType == MonsterType::normal)
            hunter = monster;
    }
    ASSERT_TRUE(hunter);
    EXPECT_FALSE(hunter->target);

    Player& hero = stage.server.Make<Player>("Warrior", hunter->position() + Vec2{1, 0});
    hero.health->SetCurrent(hero.health->max());
    stage.Frames(2);
    EXPECT_EQ(hunter->target.get(), &hero);
}

TEST_F(ShippedWorld, EveryClassKnowsItsFirstSkillFromTheStart) {
    for (const char* playerClass : {"Warrior", "Archer", "Mage"}) {
        Player& player = stage.server.Make<Player>(playerClass, {8, 6});
        LearnSkills(player);
        ASSERT_FALSE(player.skills->skills.empty()) << playerClass;
        EXPECT_GE(player.skills->skills[0].level, 1) << playerClass;
        EXPECT_FALSE(player.className.empty()) << playerClass;
    }
}

TEST_F(ShippedWorld, TheStorageKeeperOpensTheStorageInsideTheVillage) {
    const Npc* keeper = NpcNamed(stage.server, "仓库管理员");
    ASSERT_TRUE(keeper);
    Player& hero = stage.server.Make<Player>("Warrior", keeper->position() + Vec2{1, 0});
    stage.Frames(2);
    ASSERT_EQ(keeper->OffersFor(hero).size(), 1U);
    EXPECT_TRUE(keeper->OffersFor(hero)[0].As<NpcStorage>());
    EXPECT_TRUE(hero.inSafeZone);
}

// Trees, the well and the houses stand in the way; none of them may cut a place off from the others.
TEST_F(ShippedWorld, EveryPlaceCanBeWalkedToFromTheVillageSquare) {
    const Vec2 square = NetworkStartPosition::All(stage.server)[0]->position();
    std::vector<std::pair<std::string, Vec2>> places;
    for (const Ref<NetworkStartPosition>& start : NetworkStartPosition::All(stage.server))
        places.emplace_back("start", start->position());
    for (const Npc* npc : stage.server.FindAll<Npc>()) places.emplace_back(npc->displayName(), npc->position());
    for (const Monster* monster : stage.server.FindAll<Monster>())
        places.emplace_back(monster->displayName(), monster->position());
    for (const TravelPoint& destination : stage.server.Make<Player>("Warrior").transferDestinations)
        places.emplace_back(destination.name, destination.position);
    for (const NpcTeleport* teleport : stage.server.FindAll<NpcTeleport>())
        places.emplace_back(teleport->destination.name, teleport->destination.position);
    for (const GatheringPlace* gathering : stage.server.FindAll<GatheringPlace>())
        places.emplace_back(gathering->object().name, gathering->position());
    // The stone rings and where they lead stand on open ground too, so a ring is never the only way in.
    for (const Portal* portal : stage.server.FindAll<Portal>()) {
        places.emplace_back(portal->object().name, portal->object().position());
        if (portal->destination) places.emplace_back(portal->object().name + " leads", portal->destination->position());
    }
    for (const PKZone* arena : stage.server.FindAll<PKZone>()) places.emplace_back("arena", arena->object().position());
    for (const PlantZone* field : stage.server.FindAll<PlantZone>())
        places.emplace_back("field", field->object().position());
    for (const auto& [name, place] : places) {
        // Creatures stand on the mesh's edge at worst: a step beside them must be reachable.
        const std::optional<Vec2> near = Navigation::Of(stage.server).Sample(place, 1);
        ASSERT_TRUE(near) << name;
        EXPECT_EQ(Navigation::Of(stage.server).FindPath(square, *near).status, PathStatus::Complete) << name;
    }
}

// Each ring carries a player of its level to its destination, which lies outside every ring: else the two ends of a
// pair would throw him back and forth.
TEST_F(ShippedWorld, EveryStoneRingCarriesAPlayerOfItsLevelBesideItsPartner) {
    const std::vector<Portal*> portals = stage.server.FindAll<Portal>();
    ASSERT_EQ(portals.size(), 4U);
    for (const Portal* portal : portals) {
        ASSERT_TRUE(portal->destination) << portal->object().name;
        const Vec2 destination = portal->destination->position();
        for (const Portal* other : portals)
            EXPECT_GT(Distance(other->object().position(), destination), 1.5f) << portal->object().name;

        Player& hero = stage.Spawn<Player>("Warrior", portal->object().position() + Vec2{0, -3});
        hero.level->current = portal->requiredLevel;
        stage.Frames(2);
        hero.movement->Warp(portal->object().position());
        stage.Frames(3);
        EXPECT_LT(Distance(hero.position(), destination), 1.0f) << portal->object().name;
        hero.object().Destroy();
        stage.Frames(1);
    }
}

// Every trap of the ruin, the still ones, the spikes that rise and sink and the rolling logs, hurts a player who
// stands in its way for one of its turns; in the arena players may fight each other, in the village not.
TEST_F(ShippedWorld, TheRuinsTrapsHurtAndOnlyTheArenaLetsPlayersFightEachOther) {
    std::set<std::string> kinds;
    for (const Trap* trap : stage.server.FindAll<Trap>()) {
        kinds.insert(trap->type().name);
        const Vec2 spot = trap->object().position();
        Player& hero = stage.server.Make<Player>("Warrior", spot + Vec2{-3, 0});
        hero.health->SetCurrent(hero.health->max());
        stage.Frames(2);
        hero.movement->Warp(spot);
        EXPECT_TRUE(stage.RunUntil([&] { return hero.health->current() < hero.health->max(); }, 6))
            << trap->type().name << " at " << fmt::format("{}", spot);
        hero.object().Destroy();
        stage.Frames(1);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"Trap", "TrapOpen", "TrapX", "TrapY"}));

    const std::vector<PKZone*> arenas = stage.server.FindAll<PKZone>();
    ASSERT_EQ(arenas.size(), 1U);
    const Vec2 ring = arenas[0]->object().position();
    const Vec2 square = NetworkStartPosition::All(stage.server)[0]->position();
    Player& red = stage.server.Make<Player>("Warrior", ring);
    Player& blue = stage.server.Make<Player>("Archer", ring + Vec2{1, 0});
    Player& green = stage.server.Make<Player>("Warrior", square);
    Player& white = stage.server.Make<Player>("Archer", square + Vec2{1, 0});
    for (Player* player : {&red, &blue, &green, &white}) player->health->SetCurrent(player->health->max());
    stage.Frames(2);
    EXPECT_TRUE(red.inPKZone);
    EXPECT_FALSE(red.inSafeZone);
    EXPECT_TRUE(red.CanAttack(blue));
    EXPECT_TRUE(green.inSafeZone);
    EXPECT_FALSE(green.CanAttack(white));
}

TEST_F(ShippedWorld, EveryItemAndSkillHasAnIconAndEveryMonsterDropsSomething) {
    for (const ScriptableItem* item : ScriptableItem::All(stage.server.content())) {
        EXPECT_TRUE(item->image) << item->name();
    }
    for (const ScriptableSkill* skill : stage.server.content().All<ScriptableSkill>()) {
        EXPECT_TRUE(skill->image) << skill->name();
    }
    for (const Monster* monster : stage.server.FindAll<Monster>()) {
        const MonsterInventory& loot = *monster->object().Get<MonsterInventory>();
        EXPECT_FALSE(loot.dropChances.empty()) << monster->name();
        for (const ItemDropChance& drop : loot.dropChances) {
            ASSERT_TRUE(drop.item) << monster->name();
            EXPECT_GT(drop.probability, 0) << drop.item->name();
        }
    }
}

// What a player sees of a slime: it idles, dies, leaves a chest while it has loot, and the chest opens while the
// player looks into it.
// What a player reads over each item and skill: its own picture, and a text in Chinese with every blank filled.
TEST_F(ShippedWorld, EveryItemAndSkillHasItsOwnIconAndAFilledInChineseTooltip) {
    const auto readable = [](const std::string& tip) {
        return tip.find('{') == std::string::npos && tip.find('}') == std::string::npos &&
               std::ranges::any_of(tip, [](char c) { return static_cast<unsigned char>(c) >= 0xE4; });
    };
    const UIItemRarity* rarities = stage.server.FindAll<UIItemRarity>().front();
    std::map<std::string, std::string> itemIcons;
    for (const ScriptableItem* item : ScriptableItem::All(stage.server.content())) {
        const std::string tip = Item{*item}.ToolTip(rarities);
        EXPECT_TRUE(readable(tip)) << item->name() << ": " << tip;
        const auto [seen, fresh] = itemIcons.emplace(item->image.path(), item->name());
        EXPECT_TRUE(fresh) << item->name() << " and " << seen->second << " share " << seen->first;
    }
    std::map<std::string, std::string> skillIcons;
    for (const ScriptableSkill* skill : stage.server.content().All<ScriptableSkill>()) {
        const std::string tip = skill->ToolTip(1, true);
        EXPECT_TRUE(readable(tip)) << skill->name() << ": " << tip;
        const auto [seen, fresh] = skillIcons.emplace(skill->image.path(), skill->name());
        EXPECT_TRUE(fresh) << skill->name() << " and " << seen->second << " share " << seen->first;
    }
}

TEST(ShippedLook, ADeadSlimeLeavesAChestThatOpensWhileItsLootIsLookedInto) {
    Stage stage{ShippedContentWithOpenDoors(), "OpenMeadow"};
    Monster* slime = nullptr;
    for (Monster* monster : stage.server.FindAll<Monster>()) {
        if (monster->displayName() == "史莱姆") slime = monster;
    }
    ASSERT_TRUE(slime);
    Player& hero = stage.server.Make<Player>("Archer", slime->position() + Vec2{3, 0});
    hero.health->SetCurrent(hero.health->max());
    Peer& client = stage.Join(hero.object());
    stage.Settle();
    const Ref<Monster> seen = client.See(*slime);
    ASSERT_TRUE(seen);
    const Object& chest = *seen->object().Find("Chest");
    EXPECT_FALSE(chest.Get<SpriteRenderer>()->enabled());
    EXPECT_TRUE(seen->object().Get<SpriteRenderer>()->sprite);
    EXPECT_NE(seen->animator->currentState(), "Dead");

    slime->SetAttackedBy(&hero);
    slime->health->SetCurrent(0);
    slime->SetGold(std::max<int64_t>(slime->gold(), 1));  // gold alone is loot, whatever the roll gave
    stage.Settle();
    EXPECT_EQ(seen->animator->currentState(), "Dead");
    EXPECT_TRUE(chest.Get<SpriteRenderer>()->enabled());
    EXPECT_EQ(chest.Get<Animator>()->currentState(), "Closed");

    hero.target = slime;
    client.Service<LootPanelState>().open = true;
    stage.Settle();
    EXPECT_EQ(chest.Get<Animator>()->currentState(), "Open");
    EXPECT_EQ(chest.Get<SpriteRenderer>()->sprite.name(), "open");
}

// Each hit rises above the one who took it as a number, and a dodge as a word without its markup; both fade and go.
TEST(ShippedLook, AHitRisesAsANumberAndADodgeAsAWordAndBothFadeAway) {
    Stage stage{ShippedContentWithOpenDoors(), "OpenMeadow"};
    Monster* slime = stage.server.FindAll<Monster>().front();
    Player& hero = stage.server.Make<Player>("Warrior", slime->position() + Vec2{2, 0});
    hero.health->SetCurrent(hero.health->max());
    Peer& client = stage.Join(hero.object());
    stage.Settle();
    const Ref<Monster> seen = client.See(*slime);
    ASSERT_TRUE(seen);

    slime->combat->RpcOnReceivedDamaged(17, DamageType::Normal);
    hero.combat->RpcOnReceivedDamaged(0, DamageType::Miss);
    stage.Run(0.2);
    std::map<std::string, const TextLabel*> popups;
    for (const TextLabel* label : client.FindAll<TextLabel>()) {
        if (label->object().name == "DamagePopup") popups[label->text] = label;
    }
    ASSERT_TRUE(popups.contains("17") && popups.contains("<i>闪避！</i>"));
    EXPECT_GT(popups["17"]->position().y, seen->position().y - 1);
    EXPECT_TRUE(popups["<i>闪避！</i>"]->richText);
    client.Make("Eye", (seen->position() + hero.position()) * 0.5f);
    ScreenShooter shooter{client, {1280, 720}};
    shooter.Take("world-damage-popups");
    for (const DrawCommand& command : shooter.list().commands()) {
        const auto* glyphs = std::get_if<DrawGlyphs>(&command);
        if (glyphs) {
            EXPECT_EQ(glyphs->text.find('<'), std::string::npos) << glyphs->text;
        }
    }

    stage.Run(1.5);
    for (const TextLabel* label : client.FindAll<TextLabel>()) EXPECT_NE(label->object().name, "DamagePopup");
}

// A newcomer walking up to the elder thinks aloud that the elder has something to say.
TEST(ShippedLook, WalkingUpToTheElderMakesThePlayerThinkAloud) {
    Stage stage{ShippedContentWithOpenDoors(), "OpenMeadow"};
    const Npc* elder = NpcNamed(stage.server, "村长");
    ASSERT_TRUE(elder);
    Player& hero = stage.server.Make<Player>("Warrior", elder->position() + Vec2{6, 0});
    hero.health->SetCurrent(hero.health->max());
    Peer& client = stage.Join(hero.object());
    stage.Settle();
    // A bubble is named after the one who speaks it.
    const std::string speaker = "_" + std::to_string(hero.netId());
    const auto bubbles = [&] {
        return std::ranges::count_if(client.FindAllWithTag("ChatBubble"),
                                     [&](const Object* bubble) { return bubble->name.ends_with(speaker); });
    };
    EXPECT_EQ(bubbles(), 0);
    hero.object().SetPosition(elder->position() + Vec2{1.5f, 0});
    stage.Run(0.5);
    EXPECT_EQ(bubbles(), 1);
}

TEST(ShippedLook, TheElderSaysOneOfHisLinesByHimselfWithinHalfAMinute) {
    Stage stage{ShippedContentWithOpenDoors(), "OpenMeadow"};
    const Npc* elder = NpcNamed(stage.server, "村长");
    ASSERT_TRUE(elder);
    Player& hero = stage.server.Make<Player>("Warrior", elder->position() + Vec2{6, 0});
    Peer& client = stage.Join(hero.object());
    stage.Settle();
    const std::string speaker = "_" + std::to_string(elder->netId());
    const auto said = [&] {
        for (Object* bubble : client.FindAllWithTag("ChatBubble")) {
            if (!bubble->name.ends_with(speaker)) continue;
            const Text* line = bubble->GetInChildren<Text>();
            for (const std::string& message : elder->messages) {
                if (line && line->text.find(message) != std::string::npos) return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(said());
    bool spoke = false;
    for (float waited = 0; waited <= elder->messageMaxTime + 0.5f && !spoke; waited += 0.25f) {
        stage.Run(0.25);
        spoke = said();
    }
    EXPECT_TRUE(spoke);
}

// A worn shield is drawn over its bearer, frame for frame, and turns with him; taken off, it is gone.
TEST(ShippedLook, AWornShieldFollowsItsBearersEveryFrameAndTurn) {
    Stage stage{ShippedContentWithOpenDoors(), "OpenMeadow"};
    Player& hero = stage.server.Make<Player>("Warrior", {12, 9});
    hero.health->SetCurrent(hero.health->max());
    auto& worn = *hero.object().Get<PlayerEquipment>();
    AddWornSlots(hero);
    worn.slots.Set(4, ItemSlot(Item{*stage.server.content().Find<ScriptableItem>("铜盾")}, 1));
    Peer& client = stage.Join(hero.object());
    client.Make("Eye", hero.position() + Vec2{0, 0.6f});
    stage.Settle();
    const Ref<Player> seen = client.See(hero);
    ASSERT_TRUE(seen);
    const auto& figure = *seen->object().Get<SpriteRenderer>();
    const auto& shield = *seen->object().Find("Shield")->Get<SpriteRenderer>();
    ScreenShooter shooter{client, {640, 360}};
    for (const auto& [name, look] :
         {std::pair{"down", Vec2{0, -1}}, {"up", Vec2{0, 1}}, {"right", Vec2{1, 0}}, {"left", Vec2{-1, 0}}}) {
        seen->lookDirection = look;
        stage.Frames(2);
        ASSERT_TRUE(shield.sprite) << name;
        EXPECT_EQ(shield.sprite.name(), figure.sprite.name()) << name;
        EXPECT_EQ(shield.flipX, figure.flipX) << name;
        shooter.Take(std::string("world-shield-") + name);
    }
    worn.slots.Set(4, {});
    stage.Settle();
    EXPECT_FALSE(shield.sprite);
}

// A slime looks where it goes: its face turned to the right, the same mirrored to the left, its back when it heads
// away, and its face again when it comes.
TEST(ShippedLook, ASlimeTurnsItsFaceTheWayItLooks) {
    Stage stage{ShippedContentWithOpenDoors(), "OpenMeadow"};
    Monster* slime = stage.server.FindAll<Monster>().front();
    // It stands still, so that only the look turns it, whichever way the world's draws fall.
    slime->moveProbability = 0;
    if (slime->movement) slime->movement->Reset();
    Player& hero = stage.server.Make<Player>("Warrior", slime->position() + Vec2{0, -3});
    hero.health->SetCurrent(hero.health->max());
    Peer& client = stage.Join(hero.object());
    stage.Settle();
    const Ref<Monster> seen = client.See(*slime);
    ASSERT_TRUE(seen);
    client.Make("Eye", seen->position());
    ScreenShooter shooter{client, {640, 360}};
    const auto& body = *seen->object().Get<SpriteRenderer>();
    for (const auto& [name, look, cell, mirrored] : {std::tuple{"right", Vec2{1, 0}, "idle-right", false},
                                                     {"left", Vec2{-1, 0}, "idle-right", true},
                                                     {"up", Vec2{0, 1}, "idle-up", false},
                                                     {"down", Vec2{0, -1}, "idle", false}}) {
        seen->lookDirection = look;
        stage.Frames(2);
        const std::string shown = body.sprite.name();
        EXPECT_TRUE(shown == std::string(cell) + "-0" || shown == std::string(cell) + "-1") << name << ": " << shown;
        EXPECT_EQ(body.flipX, mirrored) << name;
        shooter.Take(std::string("world-slime-") + name);
    }
}

}  // namespace
}  // namespace qinglan
