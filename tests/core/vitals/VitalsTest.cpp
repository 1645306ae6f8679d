/*
 * Checks the pools of health, mana and experience on objects built from a small block of content.
 * Charm and Amulet feed bonuses into the pools, and Counter listens for the events that the
 * content wires to it, so a test can write a value and then read both the pool and the number of
 * events. The expected numbers follow from that block and change with it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/scene/Fields.h"
#include "support/Allocations.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

// A source of bonuses for both pools. The flat part counts for health and mana, while the
// percentage and the recovery are given for health only, which is why Mana on the same object ends
// at an even 100.
class Charm : public Component, public IHealthBonus, public IManaBonus {
public:
    int32_t flat = 0;
    float percent = 0;
    int32_t recovery = 0;

    void Describe(Fields& f) override {
        f.value("flat", flat);
        f.value("percent", percent);
        f.value("recovery", recovery);
    }
    int32_t GetHealthBonus() const override { return flat; }
    float GetHealthBonusPercent() const override { return percent; }
    int32_t GetHealthRecoveryBonus() const override { return recovery; }
    int32_t GetManaBonus() const override { return flat; }
    void TellOnChange(Energy& pool) override { told.push_back(&pool); }

    // The pools that registered through TellOnChange are told after the new value is in place; a
    // direct write to flat tells none. They are not owned here, so they must still exist when this
    // runs.
    void SetFlat(int32_t value) {
        flat = value;
        for (Energy* pool : told) pool->SourceChanged();
    }

private:
    std::vector<Energy*> told;
};

class Amulet : public Charm {};

class Counter : public Component {
public:
    int emptied = 0;
    int levelsGained = 0;

    void Describe(Fields& f) override {
        f.listener("Emptied", &Counter::Emptied);
        f.listener("LevelUp", &Counter::LevelUp);
    }
    void Emptied() { ++emptied; }
    void LevelUp() { ++levelsGained; }
};

class Hero : public Experience {
public:
    int64_t ExperienceFormula(int level) const override { return int64_t{5} * level * (level + 1) * (level - 1) + 100; }
};

std::shared_ptr<const Content> VitalsContent() {
    const TypeRegistry types = TypeRegistry{}.Add<Health, Mana, Charm, Amulet, Counter, Level, Hero>();
    return ContentOf(types, R"(
name: Body
Counter:
Health: { baseHealth: 100, onEmpty: [Counter.Emptied] }
Mana:
Charm: { flat: 20, percent: 10 }
Amulet: { flat: 30, percent: 5.5 }
---
name: Plain
Health:
Mana:
---
name: Climber
Counter:
Health:
Level: { max: 10 }
Hero: { onLevelUp: [Counter.LevelUp] }
)");
}

class Vitals : public testing::Test {
protected:
    TestWorld world{VitalsContent()};
};

TEST_F(Vitals, TheMaximumAddsFlatBonusesThenTheirPercentOfTheSum) {
    Health& health = *world.Make("Body").Get<Health>();
    // The base of 100 gains 20 and 30, and the percentages 10 and 5.5 are added together before
    // they apply to the whole 150.
    EXPECT_EQ(health.max(), 150 + 23);  // trunc(1.5 × 15.5)
    EXPECT_EQ(world.Make("Body").Get<Mana>()->max(), 100);

    Object& plain = world.Make("Plain");
    EXPECT_EQ(plain.Get<Health>()->max(), 50);
    EXPECT_EQ(plain.Get<Health>()->recoveryRate(), 1);
    EXPECT_EQ(plain.Get<Mana>()->max(), 50);
}

TEST_F(Vitals, WritesAreKeptWithinTheMaximumAndAFallToZeroIsToldOnce) {
    Object& body = world.Make("Body");
    Health& health = *body.Get<Health>();
    const Counter& counter = *body.Get<Counter>();

    health.SetCurrent(-5);
    EXPECT_EQ(health.current(), 0);
    EXPECT_EQ(counter.emptied, 0);  // it was 0 already

    health.SetCurrent(health.max() + 100);
    EXPECT_EQ(health.current(), 173);
    // The event belongs to the step from above zero to zero, so the 1 has to come first, and the
    // second zero after it tells nothing.
    health.SetCurrent(1);
    health.SetCurrent(0);
    health.SetCurrent(0);
    EXPECT_EQ(counter.emptied, 1);
}

TEST_F(Vitals, AShrunkenMaximumCapsWhatIsRead) {
    Object& body = world.Make("Body");
    Health& health = *body.Get<Health>();
    // 170 lies under the old maximum of 173 and over the new one of 103, so a read without the cap
    // would show.
    health.SetCurrent(170);
    body.Get<Amulet>()->SetFlat(-30);  // the maximum drops to 90 + trunc(0.9 × 15.5)
    EXPECT_EQ(health.current(), 103);
    EXPECT_FLOAT_EQ(health.Percent(), 1);

    Mana& mana = *body.Get<Mana>();
    mana.baseMana = -100;
    EXPECT_EQ(mana.max(), -110);
    EXPECT_EQ(mana.current(), -110);
    EXPECT_FLOAT_EQ(world.Make("Plain").Get<Mana>()->Percent(), 0);
}

TEST_F(Vitals, ExperienceCarriesLevelsAndNeverCostsOne) {
    Object& climber = world.Make("Climber");
    Hero& experience = *climber.Get<Hero>();
    Level& level = *climber.Get<Level>();

    // 250 pays 100 for level 1 and 130 for level 2. The 20 left do not reach the 220 of level 3,
    // so the carry stops after two levels.
    experience.SetCurrent(250);
    EXPECT_EQ(level.current, 3);
    EXPECT_EQ(experience.current(), 20);
    EXPECT_EQ(climber.Get<Counter>()->levelsGained, 2);

    experience.SetCurrent(-30);
    EXPECT_EQ(level.current, 3);
    EXPECT_EQ(experience.current(), 0);
    EXPECT_FLOAT_EQ(experience.Percent(), 0);

    level.current = 10;
    experience.SetCurrent(5'000);
    experience.SetCurrent(15'000);
    EXPECT_EQ(level.current, 10);
    EXPECT_EQ(experience.current(), 5'050);  // the bar stays full, and the rest is lost
}

TEST_F(Vitals, ReadingAndRecoveringAllocateNothing) {
    Object& body = world.Make("Body");
    Health& health = *body.Get<Health>();
    health.SetCurrent(10);
    (void)health.max();  // the bonus sources are gathered on first use

    const AllocationCount allocations;
    const auto witness = std::make_unique<int>(1);  // the count sees what is allocated
    ASSERT_EQ(allocations.count(), 1);
    health.SetCurrent(health.current() + health.recoveryRate());
    EXPECT_GT(health.Percent(), 0);
    EXPECT_EQ(allocations.count(), 1);
}

TEST(ExperienceBalance, RewardsShrinkWithTheDistanceBetweenLevels) {
    struct Case {
        int difference;
        int expected;
    };
    for (const Case& c : {Case{0, 100}, Case{4, 100}, Case{5, 100}, Case{6, 98}, Case{10, 90}, Case{11, 86},
                          Case{15, 70}, Case{16, 64}, Case{20, 40}, Case{21, 32}, Case{25, 0}, Case{26, 0}}) {
        // Both directions must agree. The share lost per level grows in bands of five: nothing up
        // to 5 apart, then 2, 4, 6 and 8 percent a level, so 11 apart gives 100 − 5 × 2 − 4 = 86.
        EXPECT_EQ(Experience::BalanceExperienceReward(100, 30, 30 + c.difference, 5), c.expected) << c.difference;
        EXPECT_EQ(Experience::BalanceExperienceReward(100, 30 + c.difference, 30, 5), c.expected) << -c.difference;
    }
    EXPECT_EQ(Experience::BalanceExperienceReward(25, 1, 7, 5), 24);  // 24.5 goes to the even neighbour
}

}  // namespace
}  // namespace qinglan
