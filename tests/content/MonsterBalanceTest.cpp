// The outer lands' creatures against the players who meet them: a fight is played out blow by blow through the real
// combat, skills and potions, on the clock of each side's casts and cooldowns, so that a change to a creature's
// figures, to its rank or to the players' gear shows here as a fight that is lost, won too easily or drawn out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "core/combat/Combat.h"
#include "core/combat/MonsterRankBonus.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "core/skills/effects/SkillEffect.h"
#include "core/skills/templates/AreaDamageSkill.h"
#include "core/skills/templates/DamageSkill.h"
#include "core/skills/templates/OverTimeAreaDamageSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "items/Equipment.h"
#include "items/ItemSlot.h"
#include "items/PlayerInventory.h"
#include "items/UserItems.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

std::shared_ptr<const Content> ShippedWithAnArena() {
    static const std::shared_ptr<const Content> content = LoadContent(
        GameTypes(), {.folders = {ProjectFolder() / "content"},
                      .files = {{"Arena.yaml",
                                 "name: Arena\nNetworkManager: { visRange: 50 }\nchildren:\n"
                                 "  Ground: { position: [-50, -50], NavSurface: { size: [100, 100] } }\n"}}});
    return content;
}

struct Fighter {
    Player* player;
    int slashLevel;
    double nextBlow = 0;
    double nextPotion = 0;
    int potions = 0;
};

// A warrior of the level who has spent his points two to one on strength and dexterity, wears the best the village
// sells and has raised his strike to its highest level; or, for the naked one, a new character with nothing on.
Player& Warrior(Stage& stage, int level, bool geared) {
    Player& hero = stage.server.Make<Player>("Warrior");
    hero.level->current = level;
    if (geared) {
        const int points = hero.attribute->PointsSpendable();
        hero.attribute->strength = points * 2 / 3;
        hero.attribute->dexterity = points - points * 2 / 3;
        while (hero.equipment->slots.size() < 8) hero.equipment->slots.Add({});
        const Content& content = stage.server.content();
        int slot = 0;
        for (const char* piece : {"铁剑", "皮帽", "", "", "铜盾", "", "", "皮靴"}) {
            if (*piece) hero.equipment->slots.Set(slot, ItemSlot{Item{*content.Find<ScriptableItem>(piece)}, 1});
            ++slot;
        }
        if (hero.inventory->slots.size() == 0) hero.inventory->slots.Add({});
        hero.inventory->slots.Set(0, ItemSlot{Item{*content.Find<ScriptableItem>("小红药")}, 20});
    } else {
        hero.equipment->slots.Clear();
    }
    hero.health->SetCurrent(hero.health->max());
    return hero;
}

struct Outcome {
    bool monsterDied = false;
    int alive = 0;
    double seconds = 0;
    int blows = 0;  // the first player's
    int mostPotions = 0;
    int monsterHealth = 0;
};

// One tenth of a second at a time: each player strikes as soon as his last cast is over and drinks a potion when he is
// below half; the creature casts its skills in turn, each once its cooldown is over, at the first player still
// standing. A strike around it hits the whole party, who crowd it; a burning floor catches its target for two pulses
// before he steps out. Stuns are left out: they only lengthen a fight that the table already bounds.
Outcome Fight(Stage& stage, Monster& monster, std::vector<Fighter> party, double limit) {
    const Content& content = stage.server.content();
    const auto& slash = *content.Find<DamageSkill>("Slash");
    const auto& potion = *content.Find<PotionItem>("小红药");
    std::vector<Skill> skills(monster.skills->skills.begin(), monster.skills->skills.end());
    std::vector<double> ready(skills.size(), 0);
    int last = -1;
    double castEnd = 0;
    int casting = -1;
    double nextRecovery = 1;
    constexpr double step = 0.1;
    Outcome outcome;
    const auto standing = [&] {
        return std::ranges::find_if(party, [](const Fighter& f) { return f.player->health->current() > 0; });
    };
    double t = 0;
    for (; t < limit; t += step) {
        for (Fighter& f : party) {
            if (f.player->health->current() <= 0) continue;
            Health& health = *f.player->health;
            if (health.current() * 2 < health.max() && t >= f.nextPotion && f.player->inventory->slots.size() > 0 &&
                f.player->inventory->slots[0].amount > 0) {
                potion.Use(*f.player, 0);
                f.nextPotion = t + potion.cooldown;
                ++f.potions;
            }
            if (t >= f.nextBlow) {
                slash.Hit(*f.player, f.slashLevel, monster);
                f.nextBlow = t + slash.castTime.Get(f.slashLevel);
                if (&f == &party.front()) ++outcome.blows;
            }
        }
        if (monster.health->current() <= 0) {
            outcome.monsterDied = true;
            break;
        }
        if (t >= nextRecovery) {
            monster.health->SetCurrent(monster.health->current() + monster.health->recoveryRate());
            nextRecovery += 1;
        }
        const auto target = standing();
        if (target == party.end()) break;
        if (casting >= 0 && t >= castEnd) {
            const Skill& skill = skills[casting];
            const auto& data = dynamic_cast<const DamageSkill&>(skill.data());
            if (dynamic_cast<const AreaDamageSkill*>(&data)) {
                for (Fighter& f : party) {
                    if (f.player->health->current() > 0) data.Hit(monster, skill.level, *f.player);
                }
            } else {
                const int pulses = dynamic_cast<const OverTimeAreaDamageSkill*>(&data) ? 2 : 1;
                for (int pulse = 0; pulse < pulses; ++pulse) data.Hit(monster, skill.level, *target->player);
            }
            ready[casting] = t + skill.cooldown();
            casting = -1;
        }
        if (casting < 0) {
            for (size_t i = 0; i < skills.size(); ++i) {
                const int index = static_cast<int>((last + 1 + i) % skills.size());
                if (t < ready[index]) continue;
                casting = last = index;
                castEnd = t + skills[index].castTime();
                break;
            }
        }
    }
    outcome.seconds = t;
    outcome.monsterHealth = monster.health->current();
    for (const Fighter& f : party) {
        if (f.player->health->current() > 0) ++outcome.alive;
        outcome.mostPotions = std::max(outcome.mostPotions, f.potions);
    }
    return outcome;
}

Monster& Foe(Stage& stage, const std::string& name, int level) {
    Monster& monster = stage.Spawn<Monster>(name, {40, 0});
    stage.server.Frames(1);  // its first rise draws its level and rank
    // A plain creature that happened to rise elite is measured as the common one a player mostly meets; one built
    // for the rank keeps it.
    if (monster.monsterType == MonsterType::elite && !monster.object().Get<EliteMonsterBonus>())
        monster.monsterType = MonsterType::normal;
    monster.level->current = level;
    monster.health->SetCurrent(monster.health->max());
    return monster;
}

struct Match {
    const char* monster;
    int level;
    int party;  // players of the monster's level
    double mostSeconds;  // for the party to win
    int fewestBlows;  // by the first player: no pushover
    int mostPotions;  // drunk by any one player
    double nakedSeconds;  // for it to kill a new character of level 1
};

TEST(MonsterBalance, EachNewCreatureFallsToPlayersOfItsLevelAndKillsANewcomer) {
    // The bosses are tuned to the village's gear: better gear makes them quicker, never impossible.
    for (const Match m :
         {Match{"Boar", 14, 1, 30, 10, 3, 4}, Match{"WolfKing", 12, 2, 60, 25, 10, 4},
          Match{"Skeleton", 19, 1, 30, 10, 3, 4}, Match{"SkeletonCaptain", 20, 2, 60, 25, 12, 4},
          Match{"MountainDemon", 22, 4, 150, 60, 20, 4}, Match{"RockDragon", 25, 12, 420, 150, 40, 4}}) {
        Stage stage{ShippedWithAnArena(), "Arena"};
        Monster& foe = Foe(stage, m.monster, m.level);
        std::vector<Fighter> party;
        for (int i = 0; i < m.party; ++i) party.push_back({&Warrior(stage, m.level, true), 5});
        const Outcome won = Fight(stage, foe, party, m.mostSeconds);
        std::printf("%-16s lv %2d  health %6d  party %2d: %s in %5.1f s, %3d blows, %2d potions, %d standing\n",
                    m.monster, m.level, foe.health->max(), m.party, won.monsterDied ? "won " : "lost", won.seconds,
                    won.blows, won.mostPotions, won.alive);
        EXPECT_TRUE(won.monsterDied) << m.monster << " left at " << won.monsterHealth;
        EXPECT_GE(won.alive, 1) << m.monster;
        EXPECT_GE(won.blows, m.fewestBlows) << m.monster;
        EXPECT_LE(won.mostPotions, m.mostPotions) << m.monster;

        Monster& again = Foe(stage, m.monster, m.level);
        const Outcome lost = Fight(stage, again, {{&Warrior(stage, 1, false), 1}}, m.nakedSeconds);
        std::printf("%-16s against a newcomer: %s in %4.1f s\n", m.monster, lost.alive ? "survived" : "killed",
                    lost.seconds);
        EXPECT_EQ(lost.alive, 0) << m.monster;
        EXPECT_FALSE(lost.monsterDied) << m.monster;
    }
}

// Each ranked creature carries the bonus of its rank, worked out from the level it was authored at: one that lost its
// bonus, or whose rates came from the wrong level, would be no stronger than its plain kin.
TEST(MonsterBalance, ARanksBonusRaisesHealthAsTheLevelGrows) {
    struct Rank {
        const char* monster;
        int level;
        int leastTimesBase;  // the rank's health over the authored base
    };
    for (const Rank r : {Rank{"WolfKing", 12, 4}, Rank{"SkeletonCaptain", 20, 2}, Rank{"MountainDemon", 22, 8},
                         Rank{"RockDragon", 25, 300}}) {
        Stage stage{ShippedWithAnArena(), "Arena"};
        Monster& monster = Foe(stage, r.monster, r.level);
        EXPECT_NE(monster.object().Get<MonsterRankBonus>(), nullptr) << r.monster;
        const int base = monster.health->baseHealth;
        const int atLevel = monster.health->max();
        EXPECT_GE(atLevel, r.leastTimesBase * base) << r.monster;
        monster.level->current = r.level + 5;
        const int higher = monster.health->max();
        monster.level->current = r.level - 5;
        const int lower = monster.health->max();
        EXPECT_LT(lower, atLevel) << r.monster;
        EXPECT_LT(atLevel, higher) << r.monster;
    }
}

// Left to themselves beside a player who stands his ground, the great creatures go through every skill they have: a
// skill that can never be cast, or whose mark never appears, is one that no player ever meets.
TEST(MonsterBalance, TheGreatCreaturesCastEachOfTheirSkillsAtAPlayerBesideThem) {
    struct Caster {
        const char* monster;
        int level;
        std::vector<std::string> marks;  // the effects that its skills leave
    };
    for (const Caster& c :
         {Caster{"WolfKing", 12, {"QuakeRing"}}, Caster{"MountainDemon", 22, {"BurningGroundZone", "QuakeRing"}},
          Caster{"RockDragon", 25, {"RockBreathShot", "QuakeRing"}}}) {
        Stage stage{ShippedWithAnArena(), "Arena"};
        Monster& monster = Foe(stage, c.monster, c.level);
        Player& hero = Warrior(stage, c.level, true);
        hero.object().SetPosition(monster.position() + Vec2{1.2f, 0});
        stage.Join(hero.object());
        monster.OnAggro(&hero);
        std::set<std::string> cast, seen;
        const bool all = stage.RunUntil(
            [&] {
                if (monster.skills->currentSkill >= 0)
                    cast.insert(monster.skills->skills[monster.skills->currentSkill].data().name());
                for (const SkillEffect* mark : stage.server.FindAll<SkillEffect>())
                    seen.insert(mark->object().source()->name());
                return std::ssize(cast) == monster.skills->skills.size() &&
                       std::ranges::all_of(c.marks, [&](const std::string& mark) { return seen.contains(mark); });
            },
            20);
        EXPECT_TRUE(all) << c.monster << " cast " << cast.size() << " of " << monster.skills->skills.size();
        EXPECT_LT(hero.health->current(), hero.health->max()) << c.monster;
    }
}

}  // namespace
}  // namespace qinglan
