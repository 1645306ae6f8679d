// Each class as its player sees it: the skills window with its whole book, and the mage at work in the meadow.
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/effects/TargetProjectileSkillEffect.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/SpriteSheet.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Selectable.h"
#include "support/Arrival.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/character/UISkills.h"
#include "ui/hud/CameraMMO2D.h"
#include "ui/shop/UINpcTrading.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> MeadowWithInterface() {
    static const std::shared_ptr<const Content> content = LoadContent(
        GameTypes(),
        {.folders = {ProjectFolder() / "content"},
         .files = {{"ClassStage.yaml",
                    "name: ClassStage\nNetworkManager: { visRange: 30 }\n"
                    "UIItemRarity:\n  ColorNull: \"#FFFFFF00\"\n  types: [{ rarity: 默认, color: \"#A89274\" },"
                    " { rarity: 普通, color: \"#FFFFFF\" }]\n"
                    "children:\n  World: { base: Meadow }\n  Interface: { base: Interface }\n"
                    "  Eye: { Camera: { isMain: true, size: 7 }, CameraMMO2D: { damp: 2 } }\n"
                    "  Minimap: { tag: MinimapCamera, Camera: { size: 20 }, CopyPosition: { x: true, y: true } }\n"
                    "---\nname: SheetCell\nSpriteRenderer:\n"}}});
    return content;
}

// A stretch of the meadow clear of trees, where spells are seen whole.
constexpr Vec2 clearing{42, 38};

template <class T>
T& The(Peer& peer) {
    return *peer.FindAll<T>().front();
}

// A character of the class at level 12, with its first two skills learned and the rest still to learn.
struct ClassStage {
    Stage stage{MeadowWithInterface(), "ClassStage"};
    Player& hero;
    Peer& client;
    ScreenShooter shooter;

    ClassStage(const char* playerClass, Vec2 at)
        : hero(Make(stage, playerClass, at)), client(stage.Join(hero.object())), shooter(client, {1280, 720}) {
        stage.Run(1);
        // The start screen follows a network manager of the login's kind, which this stage has not got.
        for (CanvasScaler* canvas : client.FindAll<CanvasScaler>()) {
            if (canvas->object().name == "Connection") canvas->object().SetActive(false);
        }
    }

    void LearnAll() {
        auto& skills = *hero.skills;
        for (int i = 0; i < static_cast<int>(skills.skills.size()); ++i) {
            Skill learned = skills.skills[i];
            learned.level = 1;
            skills.skills.Set(i, learned);
        }
    }

    // A slime that stands still and lasts, to be struck again and again.
    Monster& Target(Vec2 at) {
        Monster& slime = stage.Spawn<Monster>("Slime", at);
        slime.moveProbability = 0;
        slime.health->baseHealth = 1000;
        slime.health->SetCurrent(slime.health->max());
        return slime;
    }

    // A spell asked for as the server takes a request: a target, the skill and its aim. The client's own requests
    // are left out, since its default attack would take the place of a spell asked for in the same frame.
    void Cast(const char* skill, Entity& on) {
        auto& skills = static_cast<PlayerSkills&>(*hero.skills);
        const int index = skills.GetSkillIndexByName(skill);
        hero.target = Ref<Entity>{&on};
        skills.currentSkill = index;
        skills.currentSkillDirection = {1, 0};
        ASSERT_TRUE(stage.RunUntil([&] { return skills.casting && skills.currentSkill == index; }, 3)) << skill;
    }

    static Player& Make(Stage& stage, const char* playerClass, Vec2 at) {
        Player& made = stage.server.Make<Player>(playerClass, at);
        made.object().name = "青岚";
        made.level->current = 12;
        made.health->SetCurrent(made.health->max());
        made.mana->SetCurrent(made.mana->max());
        auto& skills = static_cast<PlayerSkills&>(*made.skills);
        skills.skillExperience = 120;
        for (const ScriptableSkill* known : skills.skillTemplates) {
            Skill skill(*known, 0);
            if (skills.skills.size() < 2) skill.level = std::max(skill.level, 1);
            skills.skills.Add(skill);
        }
        return made;
    }
};

TEST(ShippedClassLooks, EachClassesSkillsWindowListsItsWholeBook) {
    for (const char* playerClass : {"Warrior", "Archer", "Mage"}) {
        ClassStage at{playerClass, {8, 6}};
        UISkills& window = The<UISkills>(at.client);
        window.Show();
        at.stage.Frames(2);
        at.shooter.Take(std::string{"skills-"} + playerClass);
        const std::string text = at.shooter.list().AllText();
        for (const ScriptableSkill* skill : at.hero.skills->skillTemplates)
            EXPECT_NE(text.find(skill->skillName), std::string::npos) << playerClass << " " << skill->skillName;
    }
}

TEST(ShippedClassLooks, TheMageCastsInTheMeadow) {
    ClassStage at{"Mage", clearing};
    Camera::main(at.client)->size = 3.5f;
    auto& skills = *at.hero.skills;
    at.LearnAll();
    Monster& slime = at.Target(clearing + Vec2{3, 0});
    at.stage.Run(1);
    at.shooter.Take("mage-idle");

    at.Cast("FlameBurst", slime);
    at.stage.Run(0.5);
    at.shooter.Take("mage-casting");
    ASSERT_TRUE(at.stage.RunUntil([&] { return !skills.casting; }, 3));
    at.stage.Frames(2);
    at.shooter.Take("mage-flame-burst");
    at.stage.Run(2);

    at.Cast("MageBolt", slime);
    ASSERT_TRUE(at.stage.RunUntil([&] { return !at.client.FindAll<TargetProjectileSkillEffect>().empty(); }, 3));
    at.stage.Frames(4);
    at.shooter.Take("mage-bolt");
    at.stage.Run(2);

    at.Cast("ArcaneFocus", at.hero);
    ASSERT_TRUE(at.stage.RunUntil([&] { return !skills.casting; }, 3));
    at.stage.Run(0.3);
    at.shooter.Take("mage-arcane-focus");

    // Close up: on the way, stunned and fallen.
    Camera::main(at.client)->size = 2;
    at.hero.target = Ref<Entity>{};
    at.stage.Run(1);
    at.hero.movement->Navigate(at.hero.position() + Vec2{0, -4}, 0);
    at.stage.Run(0.4);
    at.shooter.Take("mage-walking");
    at.stage.Run(2);
    at.hero.stunTimeEnd = at.hero.now() + 3;
    at.stage.Run(0.5);
    at.shooter.Take("mage-stunned");
    at.stage.Run(3);
    at.hero.health->SetCurrent(0);
    at.stage.Run(1);
    at.shooter.Take("mage-dead");
}

// The elder's shelf: a character buys a career card with gold, as from any shop of the village.
TEST(ShippedClassLooks, TheElderSellsTheCardsScrollsAndPotionThatChangeACharacter) {
    ClassStage at{"Mage", {8, 6}};
    const Npc* elder = nullptr;
    for (const Npc* npc : at.stage.server.FindAll<Npc>()) {
        if (npc->displayName() == "村长") elder = npc;
    }
    ASSERT_TRUE(elder);
    at.hero.movement->Warp(elder->position() + Vec2{1, 0});
    AddBagSlots(at.hero);
    at.hero.SetGold(1000);
    at.hero.target = Ref<Entity>{const_cast<Npc*>(elder)};
    at.stage.Run(1);
    UINpcTrading& shop = The<UINpcTrading>(at.client);
    shop.Show();
    at.stage.Frames(2);
    ASSERT_EQ(shop.content->children().size(), 7U);
    shop.content->children()[2]->Get<Button>()->onClick.Invoke();
    at.stage.Frames(1);
    at.shooter.Take("shop-elder");
    ASSERT_TRUE(shop.buyButton->interactable);
    shop.buyButton->onClick.Invoke();
    at.stage.Settle();
    EXPECT_EQ(at.hero.gold(), 500);
    EXPECT_EQ(at.hero.inventory->Count(Item(*at.stage.server.content().Find<ScriptableItem>("术士转职书"))), 1);
}

// The warrior's and the archer's later skills, at the moment each shows best.
TEST(ShippedClassLooks, TheWarriorsAndArchersLaterSkillsInTheMeadow) {
    struct Case {
        const char* playerClass;
        const char* skill;
        float distance;
        double wait;
        const char* shot;
    };
    for (const Case& c : {Case{"Warrior", "Sweep", 1.2f, 0.55, "warrior-sweep"},
                          Case{"Warrior", "BladeRing", 1.8f, 1.0, "warrior-blade-ring"},
                          Case{"Archer", "SeekingArrow", 5, 0.9, "archer-seeking-arrow"},
                          Case{"Archer", "ArrowRain", 5, 1.8, "archer-arrow-rain"}}) {
        ClassStage at{c.playerClass, clearing};
        Camera::main(at.client)->size = 3.5f;
        at.LearnAll();
        Monster& slime = at.Target(clearing + Vec2{c.distance, 0});
        at.stage.Run(0.5);
        at.Cast(c.skill, slime);
        at.stage.Run(c.wait);
        at.shooter.Take(c.shot);
    }
}

// Every frame of the mage's sheet side by side, large enough to judge the drawing.
TEST(ShippedClassLooks, EveryFrameOfTheMageAtOnce) {
    ClassStage at{"Mage", {26, 32}};
    at.hero.movement->Warp({26, 45});  // out of the picture, and the windows with it
    for (CanvasScaler* canvas : at.client.FindAll<CanvasScaler>()) canvas->object().SetActive(false);
    const auto* sheet = at.client.content().Find<SpriteSheet>("MageSheet");
    ASSERT_TRUE(sheet);
    const Vec2 corner{12, 37};
    for (int cell = 0; cell < static_cast<int>(sheet->cells.size()); ++cell) {
        Object& shown = at.client.Make(
            "SheetCell", corner + Vec2{1.6f * static_cast<float>(cell % 10), -2.0f * static_cast<float>(cell / 10)});
        shown.Get<SpriteRenderer>()->sprite = Sprite(*sheet, cell);
    }
    Camera::main(at.client)->object().SetPosition(corner + Vec2{7.2f, -3});
    Camera::main(at.client)->object().Get<CameraMMO2D>()->SetEnabled(false);
    Camera::main(at.client)->size = 4.5f;
    at.stage.Frames(2);
    at.shooter.Take("mage-sheet");
}

}  // namespace
}  // namespace qinglan
