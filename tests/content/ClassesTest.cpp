// The three classes as the shipped world runs them: the mage's magic, one cast of every kind of skill the classes
// learn later, and the items that change a character's class or career, kept across a save and a load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/GameTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "items/UsableItem.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/nav/Navigation.h"
#include "support/Logins.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The shipped world without logins, so that a test's client joins at once.
std::shared_ptr<const Content> OpenMeadow() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"},
                                  .files = {{"OpenMeadow.yaml",
                                             "name: OpenMeadow\nNetworkManager:\nUIItemRarity:\n"
                                             "children:\n  World: { base: Meadow }\n"}}});
    return content;
}

// An open stretch of the meadow, outside the village where nobody strikes, clear of trees and of its own creatures.
constexpr Vec2 field{42, 38};

class Meadow {
public:
    Stage stage{OpenMeadow(), "OpenMeadow"};

    // A character as it is loaded: a record of each of its class's skills, those named learned at level one.
    Player& Hero(const char* playerClass, Vec2 at, std::initializer_list<std::string_view> learned = {}) {
        Player& hero = stage.server.Make<Player>(playerClass, at);
        for (const ScriptableSkill* known : hero.skills->skillTemplates) {
            Skill skill(*known, hero.now());
            for (std::string_view name : learned) {
                if (known->name() == name) skill.level = 1;
            }
            hero.skills->skills.Add(skill);
        }
        hero.health->SetCurrent(hero.health->max());
        hero.mana->SetCurrent(hero.mana->max());
        return hero;
    }

    // A slime that stands still, so that no hit on it misses a moving target.
    Monster& Slime(Vec2 at) {
        Monster& slime = stage.Spawn<Monster>("Slime", at);
        slime.moveProbability = 0;
        return slime;
    }

    // The caster's client asks for the skill, aimed along `direction`, as the skill bar does.
    void Cast(Player& caster, std::string_view skill, Vec2 direction = {1, 0}) {
        if (!client) client = &stage.Join(caster.object());
        stage.Settle();
        const int index = caster.skills->GetSkillIndexByName(skill);
        ASSERT_GE(index, 0) << skill;
        client->See(*static_cast<PlayerSkills*>(caster.skills.get()))->CmdUse(index, direction, caster.position());
    }

    Peer* client = nullptr;
};

int32_t Lost(const Entity& victim) {
    return victim.health->max() - victim.health->current();
}

TEST(ShippedClasses, AMagesBoltIsRolledFromItsMagicAttackAndNotItsPhysical) {
    Meadow meadow;
    ASSERT_TRUE(Navigation::Of(meadow.stage.server).Sample(field, 0.5f));
    Player& mage = meadow.Hero("Mage", field);
    EXPECT_TRUE(mage.combat->magicDamage);
    // The roll is near its top at full proficiency, so each hit is the strength that made it, give or take one.
    mage.combat->baseWeaponProficiency = 99;
    const int32_t bolt = 7;

    struct Case {
        int32_t patk, matk;
    };
    for (const Case& c : {Case{0, 40}, Case{40, 0}}) {
        mage.combat->basePATK = c.patk;
        mage.combat->baseMATK = c.matk;
        Monster& slime = meadow.Slime(field + Vec2{4, 0});
        mage.target = Ref<Entity>{&slime};
        meadow.Cast(mage, "MageBolt");
        ASSERT_TRUE(meadow.stage.RunUntil([&] { return Lost(slime) > 0; }, 5)) << c.matk;
        const int32_t strength = mage.combat->ATK() + mage.combat->MATK() + bolt;
        EXPECT_LE(Lost(slime), strength) << c.matk;
        EXPECT_GE(Lost(slime), strength - 1 - slime.combat->defense()) << c.matk;
        meadow.stage.Run(1);
    }
}

// A spell asked for while the bolt still flies is not lost: it goes next, with its own cast and checks. One asked for
// during a cast that was then cut short has lost its moment.
TEST(ShippedClasses, ASpellAskedForDuringACastGoesNextUnlessThatCastIsCutShort) {
    Meadow meadow;
    Player& mage = meadow.Hero("Mage", field, {"Mend"});
    Monster& slime = meadow.Slime(field + Vec2{4, 0});
    mage.target = Ref<Entity>{&slime};
    const int bolt = mage.skills->GetSkillIndexByName("MageBolt");
    const int mend = mage.skills->GetSkillIndexByName("Mend");
    meadow.Cast(mage, "MageBolt");
    ASSERT_TRUE(meadow.stage.RunUntil([&] { return mage.state() == EntityState::casting; }, 2));
    meadow.Cast(mage, "Mend");
    meadow.stage.Frames(3);
    EXPECT_EQ(mage.skills->currentSkill, bolt);  // the bolt runs its course first
    ASSERT_TRUE(meadow.stage.RunUntil([&] { return mage.skills->currentSkill == mend; }, 5));

    ASSERT_TRUE(meadow.stage.RunUntil(
        [&] { return mage.state() == EntityState::idle && mage.skills->skills[bolt].IsReady(mage.now()); }, 10));
    ASSERT_TRUE(meadow.stage.RunUntil([&] { return mage.skills->skills[mend].IsReady(mage.now()); }, 30));
    mage.target = Ref<Entity>{&slime};
    meadow.Cast(mage, "MageBolt");
    ASSERT_TRUE(meadow.stage.RunUntil([&] { return mage.state() == EntityState::casting; }, 2));
    meadow.Cast(mage, "Mend");
    meadow.stage.Frames(3);
    ASSERT_EQ(mage.skills->currentSkill, bolt);
    mage.skills->CancelCast();
    meadow.stage.Run(3);
    EXPECT_NE(mage.skills->currentSkill, mend);
    EXPECT_TRUE(mage.skills->skills[mend].IsReady(mage.now()));
}

// One cast of each kind, by the class that learns it: what it does to whom, and to whom it does nothing.
TEST(ShippedClasses, EveryKindOfSkillTheClassesLearnDoesWhatItsTooltipSays) {
    struct Case {
        const char* playerClass;
        const char* skill;
        std::function<std::function<void()>(Meadow&, Player&)> setUp;  // returns the check, run once it has had time
        double seconds;
    };
    const auto wounded = [](Meadow& meadow, Vec2 at, int32_t by) -> Player& {
        Player& ally = meadow.Hero("Warrior", at);
        ally.health->SetCurrent(ally.health->max() - by);
        return ally;
    };
    const std::vector<Case> cases = {
        {"Mage", "Mend",
         [&](Meadow& meadow, Player& mage) -> std::function<void()> {
             Player& ally = wounded(meadow, field + Vec2{2, 0}, 100);
             mage.target = Ref<Entity>{&ally};
             return [&ally] { EXPECT_EQ(Lost(ally), 100 - 45); };
         },
         2},
        {"Mage", "HealingCircle",
         [&](Meadow& meadow, Player& mage) -> std::function<void()> {
             mage.health->SetCurrent(10);
             Player& near = wounded(meadow, field + Vec2{2, 0}, 100);
             Player& far = wounded(meadow, field + Vec2{6, 0}, 100);
             return [&mage, &near, &far] {
                 EXPECT_GE(mage.health->current(), 10 + 60);
                 EXPECT_EQ(Lost(near), 100 - 60);
                 EXPECT_EQ(Lost(far), 100);
             };
         },
         2.5},
        {"Mage", "ArcaneFocus",
         [&](Meadow& meadow, Player& mage) -> std::function<void()> {
             Player& ally = meadow.Hero("Mage", field + Vec2{2, 0});
             const int32_t matk = ally.combat->MATK(), defense = ally.combat->defense();
             mage.target = Ref<Entity>{&ally};
             return [&ally, matk, defense] {
                 EXPECT_NE(ally.skills->GetBuffIndexByName("ArcaneFocus"), -1);
                 EXPECT_GT(ally.combat->MATK(), matk);
                 EXPECT_EQ(ally.combat->defense(), defense + 4);
             };
         },
         1.5},
        {"Mage", "FlameBurst",
         [&](Meadow& meadow, Player& mage) -> std::function<void()> {
             Monster& aimed = meadow.Slime(field + Vec2{5, 0});
             Monster& beside = meadow.Slime(field + Vec2{5, 1});
             Monster& away = meadow.Slime(field + Vec2{5, 4});
             mage.target = Ref<Entity>{&aimed};
             return [&aimed, &beside, &away] {
                 EXPECT_GT(Lost(aimed), 0);
                 EXPECT_GT(Lost(beside), 0);
                 EXPECT_EQ(Lost(away), 0);
             };
         },
         2},
        {"Warrior", "Sweep",
         [&](Meadow& meadow, Player&) -> std::function<void()> {
             Monster& ahead = meadow.Slime(field + Vec2{1.2f, 0});
             Monster& behind = meadow.Slime(field + Vec2{-1.2f, 0});
             return [&ahead, &behind] {
                 EXPECT_GT(Lost(ahead), 0);
                 EXPECT_EQ(Lost(behind), 0);
             };
         },
         1.5},
        {"Warrior", "BladeRing",
         [&](Meadow& meadow, Player&) -> std::function<void()> {
             Monster& close = meadow.Slime(field + Vec2{0, 1.6f});
             Monster& far = meadow.Slime(field + Vec2{0, -6});
             return [&close, &far] {
                 EXPECT_GT(Lost(close), 0);
                 EXPECT_EQ(Lost(far), 0);
             };
         },
         3.5},
        {"Archer", "SeekingArrow",
         [&](Meadow& meadow, Player& archer) -> std::function<void()> {
             Monster& prey = meadow.Slime(field + Vec2{6, 0});
             archer.target = Ref<Entity>{&prey};
             return [&prey] { EXPECT_GT(Lost(prey), 0); };
         },
         2.5},
        {"Archer", "ArrowRain",
         [&](Meadow& meadow, Player& archer) -> std::function<void()> {
             Monster& prey = meadow.Slime(field + Vec2{5, 0});
             prey.health->baseHealth = 1000;
             prey.health->SetCurrent(prey.health->max());
             archer.target = Ref<Entity>{&prey};
             auto hits = std::make_shared<int>(0);
             prey.combat->onServerReceivedDamage.AddListener([hits](Entity*, int32_t) { ++*hits; });
             return [&prey, hits] {
                 EXPECT_GT(Lost(prey), 0);
                 EXPECT_GE(*hits, 2) << "a zone strikes pulse after pulse";
             };
         },
         4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        Meadow meadow;
        Player& caster = meadow.Hero(c.playerClass, field, {c.skill});
        const std::function<void()> check = c.setUp(meadow, caster);
        const int32_t mana = caster.mana->current();
        meadow.Cast(caster, c.skill);
        meadow.stage.Run(c.seconds);
        check();
        EXPECT_LT(caster.mana->current(), mana) << "every skill after the first costs mana";
    }
}

TEST(ShippedClasses, EachClassesPassiveHoldsWhileItIsLearned) {
    Meadow meadow;
    struct Case {
        const char* playerClass;
        const char* skill;
        std::function<float(const Player&)> stat;
    };
    for (const Case& c : {
             Case{"Warrior", "Toughness", [](const Player& p) { return static_cast<float>(p.health->max()); }},
             Case{"Archer", "EagleEye", [](const Player& p) { return p.combat->criticalChance(); }},
             Case{"Mage", "Meditation", [](const Player& p) { return static_cast<float>(p.combat->MATK()); }},
         }) {
        const Player& without = meadow.Hero(c.playerClass, field);
        const Player& with = meadow.Hero(c.playerClass, field + Vec2{0, 2}, {c.skill});
        EXPECT_GT(c.stat(with), c.stat(without)) << c.skill;
    }
}

// A tooltip is read at every level that the skills window shows, from the first to the last; a placeholder that
// nothing fills would show its braces to the player.
TEST(ShippedClasses, EverySkillsTooltipIsFilledInAtEveryLevel) {
    const Content& content = *ShippedContent();
    for (const ScriptableSkill* skill : content.All<ScriptableSkill>()) {
        if (skill->toolTip.empty()) continue;  // a monster's, never shown
        for (int level = 1; level <= skill->maxLevel; ++level) {
            const std::string tip = skill->ToolTip(level, true);
            EXPECT_EQ(tip.find('{'), std::string::npos) << skill->name() << " " << level << ": " << tip;
        }
    }
}

// The store keeps a class and a career as names and numbers: what a scroll and a card change comes back on the
// next login, with the new class's body, skills and start.
TEST(ShippedClasses, AClassScrollAndACareerCardOutlastALogout) {
    Stage stage{ShippedContent(), "Main"};
    auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
    Database& database = *Database::singleton(stage.server);
    ASSERT_EQ(manager.playerClasses.size(), 3U);
    Player& mage = manager.CreateCharacter(manager.playerClasses[2], "Mei", "walter");
    EXPECT_EQ(mage.position(), (Vec2{14, 9})) << "a new mage begins at its own start";
    EXPECT_EQ(mage.career, 2);
    mage.object().Destroy();
    for (int i = 0; i < 8; ++i) {  // the draw among the other starts never lands on the mages' own
        Player& archer = manager.CreateCharacter(manager.playerClasses[1], "Kai", "walter");
        EXPECT_NE(archer.position(), (Vec2{14, 9}));
        archer.object().Destroy();
    }

    Player& ann = manager.CreateCharacter(manager.playerClasses[0], "Ann", "walter");
    EXPECT_EQ(ann.className, "Warrior");
    ann.level->current = 31;
    auto& gear = *ann.object().Get<PlayerEquipment>();
    for (int slot = 0; slot < static_cast<int>(gear.slots.size()); ++slot) gear.slots.Set(slot, {});
    auto& bag = *ann.object().Get<PlayerInventory>();
    const auto use = [&](const char* itemName) {
        const ScriptableItem* item = stage.server.content().Find<ScriptableItem>(itemName);
        ASSERT_TRUE(item) << itemName;
        bag.slots.Set(1, ItemSlot(Item(*item), 1));
        const auto& usable = dynamic_cast<const UsableItem&>(*item);
        ASSERT_TRUE(usable.CanUse(ann, 1)) << itemName;
        usable.Use(ann, 1);
        EXPECT_EQ(bag.slots[1].amount, 0) << itemName;
    };
    use("术士转职书");
    use("法师转生卷轴");
    database.CharacterSave(ann, false);
    ann.object().Destroy();
    stage.Frames(1);

    Player* back = database.CharacterLoad("Ann", manager.playerClasses, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className, "Mage");
    EXPECT_EQ(back->career, 2);
    EXPECT_EQ(back->level->current, 26);
    EXPECT_TRUE(back->combat->magicDamage);
    EXPECT_EQ(back->skills->skillTemplates.front()->name(), "MageBolt");
}

// A new class takes hold on the next login, and an operator's kick ends a player's visit: both save the player first
// and close his link, from the command his own client sent.
TEST(ShippedClasses, ARebirthScrollAndAnOperatorsKickSaveThePlayerAndCloseHisLink) {
    Stage stage{ShippedContent(), "Main"};
    auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
    Database& database = *Database::singleton(stage.server);
    const auto online = [&](const std::string& name) { return Player::onlinePlayers(stage.server).contains(name); };
    const auto useFromBag = [&](const LoggedIn& in, const char* itemName) {
        const ScriptableItem* item = stage.server.content().Find<ScriptableItem>(itemName);
        ASSERT_TRUE(item) << itemName;
        auto& bag = *in.player.object().Get<PlayerInventory>();
        bag.slots.Set(1, ItemSlot(Item(*item), 1));
        stage.Settle();
        in.client.See(bag)->CmdUseItem(1);
        stage.Settle();
        stage.Settle();
    };

    const LoggedIn ann = LogIn(stage, "ann", "Ann");
    ann.player.level->current = 31;
    ann.player.lastCombatTime = stage.server.now() - 100;  // out of combat: no wait before the link closes
    auto& gear = *ann.player.object().Get<PlayerEquipment>();
    for (int slot = 0; slot < static_cast<int>(gear.slots.size()); ++slot) gear.slots.Set(slot, {});
    useFromBag(ann, "法师转生卷轴");
    EXPECT_FALSE(online("Ann"));
    EXPECT_EQ(ann.client.network().client.localPlayer(), nullptr);
    stage.Remove(ann.client);
    const LoggedIn again = LogIn(stage, "ann", "Ann");
    EXPECT_EQ(again.player.className, "Mage");
    EXPECT_EQ(again.player.level->current, 26);
    EXPECT_EQ(again.player.skills->skillTemplates.front()->name(), "MageBolt");

    const LoggedIn bob = LogIn(stage, "bob", "Bob");
    const LoggedIn cai = LogIn(stage, "cai", "Cai");
    cai.player.SetGold(777);
    cai.player.lastCombatTime = stage.server.now() - 100;
    bob.player.target = Ref<Entity>{&cai.player};
    useFromBag(bob, "踢出令");
    EXPECT_FALSE(online("Cai"));
    EXPECT_TRUE(online("Bob")) << "the operator stays";
    EXPECT_TRUE(online("Ann"));
    Player* kept = database.CharacterLoad("Cai", manager.playerClasses, false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->gold(), 777);
}

}  // namespace
}  // namespace qinglan
