// The pools keep their maximum, and a creature its speed, between reads: after every kind of change of what they
// follow from, what they give must be what summing it all from nothing gives.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/pets/Pet.h"
#include "core/pets/PetBonus.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/gem/PlayerGem.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/potence/PlayerPotence.h"
#include "items/Equipment.h"
#include "items/ScriptableItem.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The shipped world, a buff that raises both pools, which no shipped buff does, and the speed too, and a passive skill
// that makes its learner faster.
std::shared_ptr<const Content> HeartyMeadow() {
    static const std::shared_ptr<const Content> content = LoadContent(
        GameTypes(),
        {.folders = {ProjectFolder() / "content"},
         .files = {
             {"HeartyMeadow.yaml",
              "name: HeartyMeadow\nNetworkManager:\nUIItemRarity:\nchildren:\n  World: { base: Meadow }\n"
              "---\n"
              "{ kind: TargetBuffSkill, name: Heartening, skillName: 振奋, maxLevel: 2, buffTime: { baseValue: 2 },\n"
              "  intSkillBonus: [{ bonusType: 生命, intBonus: { baseValue: 40, bonusPerLevel: 10 } },\n"
              "                  { bonusType: 百分比生命, intBonus: { baseValue: 10 } },\n"
              "                  { bonusType: 魔法, intBonus: { baseValue: 25 } }],\n"
              "  floatSkillBonus: [{ bonusType: 速度, floatBonus: { baseValue: 0.5, bonusPerLevel: 0.25 } }] }\n"
              "---\n"
              "{ kind: PassiveSkill, name: Fleetness, skillName: 轻身, maxLevel: 3,\n"
              "  floatSkillBonus: [{ bonusType: 速度, floatBonus: { baseValue: 0.2, bonusPerLevel: 0.1 } }] }\n"}}});
    return content;
}

constexpr Vec2 field{42, 38};

class KeptMaximum : public testing::Test {
protected:
    Stage stage{HeartyMeadow(), "HeartyMeadow"};

    template <class T>
    const T& Template(std::string_view name) {
        const T* found = stage.server.content().Find<T>(name);
        if (!found) throw std::invalid_argument(std::string{name});
        return *found;
    }
    // The test's buff, which raises both pools and the speed, at `level`.
    void Hearten(Entity& creature, int level) {
        creature.skills->AddOrRefreshBuff(Buff{Template<BuffSkill>("Heartening"), level, creature.now()});
    }
    ItemSlot Worn(std::string_view item, int32_t level = 0) {
        Item copy(Template<ScriptableItem>(item));
        copy.itemLevel = level;
        return ItemSlot(copy, 1);
    }

    // Reads both pools before each change, so that what they keep is stale if the change goes unseen.
    void Through(const Entity& creature,
                 const std::vector<std::pair<std::string_view, std::function<void()>>>& changes) {
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            const int32_t health = creature.health->max();
            const int32_t mana = creature.mana->max();
            change();
            EXPECT_EQ(creature.health->max(), creature.health->SummedMax());
            EXPECT_EQ(creature.mana->max(), creature.mana->SummedMax());
            // A change that moved neither pool would show nothing of what is kept.
            EXPECT_TRUE(creature.health->SummedMax() != health || creature.mana->SummedMax() != mana);
        }
    }
};

TEST_F(KeptMaximum, APlayersPoolsFollowEveryChangeOfLevelPointsGearGemsTokensRingsSkillsAndBuffs) {
    Player& hero = stage.server.Make<Player>("Warrior", field);
    stage.Join(hero.object());  // a player's own client watches it, so its server's update runs and ends buffs
    for (const ScriptableSkill* known : hero.skills->skillTemplates) hero.skills->skills.Add(Skill(*known, hero.now()));
    const int toughness = hero.skills->GetSkillIndexByName("Toughness");
    ASSERT_GE(toughness, 0);
    const auto learn = [&](int32_t level) {
        Skill skill = hero.skills->skills[toughness];
        skill.level = level;
        hero.skills->skills.Set(toughness, skill);
    };
    PlayerGem& gems = *hero.object().Get<PlayerGem>();
    PlayerPotence& potence = *hero.object().Get<PlayerPotence>();
    while (hero.equipment->slots.size() < 8) hero.equipment->slots.Add({});
    while (gems.slots.size() < 2) gems.slots.Add({});
    while (potence.equipmentPotence.size() < 2) potence.equipmentPotence.Add({});
    Through(hero, {
                      {"strength spent", [&] { hero.attribute->strength = 12; }},
                      {"a level gained", [&] { hero.level->current = 95; }},
                      {"intelligence spent", [&] { hero.attribute->intelligence = 7; }},
                      {"a level lost", [&] { hero.level->current = 94; }},
                      {"a helm worn", [&] { hero.equipment->slots.Set(1, Worn("铁盔")); }},
                      {"the helm enhanced", [&] { hero.equipment->slots.Set(1, Worn("铁盔", 3)); }},
                      {"a ruby socketed", [&] { gems.slots.Set(0, Worn("红宝石")); }},
                      {"a sapphire beside it", [&] { gems.slots.Set(1, Worn("蓝宝石")); }},
                      {"a health token worn", [&] { potence.equipmentPotence.Set(0, Potence(PotenceType::生命, 3)); }},
                      {"the token raised", [&] { potence.equipmentPotence.Set(0, Potence(PotenceType::生命, 5)); }},
                      {"a mana token worn", [&] { potence.equipmentPotence.Set(1, Potence(PotenceType::魔法, 2)); }},
                      {"a level gained under the tokens", [&] { hero.level->current = 99; }},
                      {"a ring worn", [&] { hero.jewelry->Ring1 = Worn("青铜戒指", 123456); }},
                      {"a second ring worn", [&] { hero.jewelry->Ring2 = Worn("翡翠戒指", 654321); }},
                      {"a skin worn", [&] { hero.jewelry->skin = Worn("游侠外装"); }},
                      {"a ring taken off", [&] { hero.jewelry->Ring1 = ItemSlot{}; }},
                      {"a passive learned", [&] { learn(1); }},
                      {"the passive raised", [&] { learn(3); }},
                      {"a buff given", [&] { Hearten(hero, 1); }},
                      {"the buff refreshed stronger", [&] { Hearten(hero, 2); }},
                      {"the buff run out", [&] { stage.Run(3); }},
                      {"the base raised", [&] { hero.health->baseHealth += 10; }},
                      {"the helm taken off", [&] { hero.equipment->slots.Set(1, ItemSlot{}); }},
                      {"the gems taken out", [&] { gems.slots.Clear(); }},
                      {"the tokens taken off", [&] { potence.equipmentPotence.Clear(); }},
                  });
    ASSERT_TRUE(hero.skills->buffs.empty());
}

TEST_F(KeptMaximum, AMonstersAndAPetsPoolsFollowTheirLevelRankAndGrowth) {
    Monster& captain = stage.Spawn<Monster>("SkeletonCaptain", field);
    Through(captain, {
                         {"the elite rank rolled", [&] { captain.monsterType = MonsterType::elite; }},
                         {"a level lost", [&] { captain.level->current = 15; }},
                         {"the plain rank rolled", [&] { captain.monsterType = MonsterType::normal; }},
                     });

    Pet& dog = stage.Spawn<Pet>("Dog", field + Vec2{2, 0});
    Through(dog, {
                     {"a level gained", [&] { dog.level->current = 12; }},
                     {"health growth", [&] { dog.bonus->healthGrowth = 1.5f; }},
                 });
}

TEST_F(KeptMaximum, ACreaturesSpeedFollowsItsPassivesBuffsLevelAndCasting) {
    Player& hero = stage.server.Make<Player>("Archer", field);
    stage.Join(hero.object());
    hero.level->current = 5;
    hero.skills->skills.Add(Skill(Template<ScriptableSkill>("Fleetness"), hero.now()));
    const int fleetness = hero.skills->skills.size() - 1;
    const auto train = [&](int32_t level) {
        Skill skill = hero.skills->skills[fleetness];
        skill.level = level;
        hero.skills->skills.Set(fleetness, skill);
    };
    const std::vector<std::pair<std::string_view, std::function<void()>>> changes = {
        {"a passive learned", [&] { train(1); }},
        {"the passive raised", [&] { train(3); }},
        {"a buff given", [&] { Hearten(hero, 1); }},
        {"the buff refreshed stronger", [&] { Hearten(hero, 2); }},
        {"the buff run out", [&] { stage.Run(3); }},
        {"the own speed growing with the level", [&] { hero._speed.bonusPerLevel = 0.05f; }},
        {"a level gained", [&] { hero.level->current = 20; }},
        {"the own speed raised", [&] { hero._speed.baseValue = 4; }},
        {"a cast begun", [&] { hero._state = std::string{EntityState::casting}; }},
        {"the cast over", [&] { hero._state = std::string{EntityState::idle}; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const float before = hero.speed();
        change();
        EXPECT_EQ(hero.speed(), hero.SummedSpeed());
        EXPECT_NE(hero.SummedSpeed(), before);
    }
}

// Two captains alike but for one thing: the first's pools sit out the beats on which recovering would change
// nothing, the second's keep every beat. Hurt at every point of the second, from the queue's own pass too, their
// maximum and rate moved by levels and a buff, killed and brought back (once with the mana left as it was, which only
// the health's return can wake), through short frames and long ones, both must hold the same values in every frame.
TEST_F(KeptMaximum, APoolThatSitsOutItsIdleBeatsHoldsWhatOneThatKeepsThemHolds) {
    std::array<Monster*, 2> pair{};
    for (int i = 0; i < 2; ++i) pair[i] = &stage.server.Make<Monster>("SkeletonCaptain", field + Vec2{6.f * i, 0});
    pair[1]->health->restsWhenIdle = pair[1]->mana->restsWhenIdle = false;
    for (Monster* monster : pair) stage.server.network().server.Spawn(monster->object());
    const int32_t wound = pair[0]->health->recoveryRate() * 2 + 1;
    const auto Hurt = [wound](Energy& pool) { pool.SetCurrent(pool.current() - wound); };
    const auto Each = [&](const std::function<void(Monster&)>& change) {
        for (Monster* monster : pair) change(*monster);
    };

    int fullFrames = 0;
    int deadFrames = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        if (frame % 173 == 5) Each([&](Monster& m) { Hurt(*m.health), Hurt(*m.mana); });  // each phase of the beat
        if (frame % 53 == 40) {
            const double delay = 0.3 + frame % 11 * 0.07;
            Each([&](Monster& m) { m.health->Invoke("Hurt", delay, [&m, Hurt] { Hurt(*m.health); }); });
        }
        if (frame == 700 || frame == 1300) Each([&](Monster& m) { m.level->current = frame == 700 ? 12 : 11; });
        if (frame == 2400) Each([&](Monster& m) { Hearten(m, 1); });
        if (frame == 1800 || frame == 2600) Each([&](Monster& m) { Hurt(*m.mana), m.health->SetCurrent(0); });
        if (frame == 1897) Each([&](Monster& m) { m.health->SetCurrent(m.health->max() / 2); });
        // Frames of a third of a second hold a beat and a hurt from the queue together.
        const double seconds = frame % 113 == 50 ? 1.3 : frame % 211 == 20 ? 0.6 : frame % 3 == 0 ? 0.3 : 0.02;
        stage.server.Step(seconds);

        ASSERT_EQ(pair[0]->health->current(), pair[1]->health->current()) << "frame " << frame;
        ASSERT_EQ(pair[0]->mana->current(), pair[1]->mana->current()) << "frame " << frame;
        if (pair[0]->health->current() == pair[0]->health->max()) ++fullFrames;
        if (pair[0]->health->current() == 0) ++deadFrames;
    }
    EXPECT_GT(fullFrames, 1000);  // the first had beats to sit out
    EXPECT_GT(deadFrames, 150);
}

}  // namespace
}  // namespace qinglan
