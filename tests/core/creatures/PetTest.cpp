/*
 * Checks pets and mounts on a simulated server with a joined client. Commands go out through the
 * client's copy of the pet control, the stage runs until they arrive, and results are mostly read
 * from the server's objects. Summoning copies stored values from the keeper into a new pet; death,
 * levelling and sending it back write them into the keeper again, so cases tend to set the keeper
 * first and read it last. The mount cases follow a mount's state into its bag slot in the same
 * way.
 */
#include <gtest/gtest.h>

#include "core/combat/Combat.h"
#include "core/creatures/CreatureWorld.h"
#include "core/pets/PetBonus.h"
#include "core/pets/PetExperience.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"

namespace qinglan::creatures {
namespace {

// Members are initialised from top to bottom, and each one after the stage is built from those
// above it, so their order must stay. The server's side is keeper; a player's requests go through
// ownKeeper.
class PetTest : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Field"};
    Hero& hero = stage.server.Make<Hero>("Hero", {0, 0});
    Peer& client = stage.Join(hero.object());
    PlayerPetControl& keeper = *hero.petControl;
    Ref<PlayerPetControl> ownKeeper = client.See(keeper);

    void SetUp() override {
        hero.level->current = 20;
        stage.Run(1.1);  // past the first risky-action pause
    }

    // Needs a state in which summoning is allowed: the pet is dereferenced right after the check,
    // which records a failure but does not stop the test.
    Pet& Summon() {
        ownKeeper->CmdSummonPet();
        stage.Settle();
        EXPECT_TRUE(keeper.activePet);
        return *keeper.activePet;
    }
};

TEST(PetFormulas, ExperienceAndBonusesGrowWithTheLevel) {
    const PetExperience curve;
    // The three values fit level³ + 20 - level: 1 + 19, 8 + 18 and 1000 + 10.
    EXPECT_EQ(curve.ExperienceFormula(1), 20);
    EXPECT_EQ(curve.ExperienceFormula(2), 26);
    EXPECT_EQ(curve.ExperienceFormula(10), 1010);

    Stage stage{CreatureContent(), "Field"};
    PetBonus& bonus = *stage.server.Make<Pet>("Puppy").bonus;
    // The rows fit these rules, with fractions cut off: percent is 15 + level / 5 (4 gives 15, 10
    // gives 17), health is 18 × level, attack is 1.2 × level (4.8 becomes 4) and the critical
    // chance is level² / 30000.
    struct Case {
        int level;
        float percent;
        int health;
        int attack;
        float chance;
    };
    for (const Case& c : {Case{4, 15, 72, 4, 16.0f / 30000}, Case{10, 17, 180, 12, 100.0f / 30000},
                          Case{100, 35, 1800, 120, 10000.0f / 30000}}) {
        // No frame runs between this and the reads, so the getters must work from the current
        // level, not from a stored result.
        bonus.level->current = c.level;
        EXPECT_EQ(bonus.GetATKBonusPercent(), c.percent) << c.level;
        EXPECT_EQ(bonus.GetDefenseBonusPercent(), c.percent) << c.level;
        EXPECT_EQ(bonus.GetHealthBonusPercent(), c.percent) << c.level;
        EXPECT_EQ(bonus.GetHealthBonus(), c.health) << c.level;
        EXPECT_EQ(bonus.GetATKBonus(), c.attack) << c.level;
        EXPECT_EQ(bonus.GetMATKBonus(), c.attack) << c.level;
        EXPECT_EQ(bonus.GetCriticalChanceBonus(), c.chance) << c.level;
        EXPECT_EQ(bonus.GetDodgeBonus(), c.level);
        EXPECT_EQ(bonus.GetStunChanceBonus(), 0);
        EXPECT_EQ(bonus.GetManaBonus(), 0);
    }
}

TEST_F(PetTest, ASummonedPetIsNamedAfterItsOwnerAndTakesTheKeepersValues) {
    keeper.petLevel = 10;
    keeper.petHealth = 0;  // it died last time
    keeper.petExperience = 7;
    keeper.petATKGrowth = 0.5f;
    Pet& pet = Summon();
    EXPECT_EQ(pet.name(), hero.name() + "的宠物");
    EXPECT_TRUE(keeper.petName.empty());
    EXPECT_EQ(pet.owner.get(), &hero);
    EXPECT_EQ(pet.level->current, 10);
    EXPECT_EQ(pet.bonus->atkGrowth, 0.5f);
    EXPECT_EQ(pet.experience->current(), 7);
    // A stored health of 0 would bring back a corpse, so the pet starts with a tenth of its
    // maximum instead.
    EXPECT_EQ(pet.health->current(), pet.health->max() / 10);
    EXPECT_TRUE(client.See(pet));
    EXPECT_TRUE(client.See(pet)->isOwned());

    // Sent back, it leaves its values in the keeper.
    pet.health->SetCurrent(33);
    ownKeeper->CmdUnsummon();
    stage.Settle();
    EXPECT_FALSE(keeper.activePet);
    EXPECT_EQ(keeper.petHealth, 33);
}

TEST_F(PetTest, SummoningIsRefusedWhileAnyConditionFails) {
    struct Case {
        const char* why;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"risky action", [&] { hero.nextRiskyActionTime = stage.server.now() + 5; }},
        {"reviving", [&] { keeper.reviveTimeEnd = stage.server.now() + 5; }},
        {"too strong", [&] { keeper.petLevel = 21; }},
        {"busy", [&] { hero.SetState("CASTING"); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        ownKeeper->CmdSummonPet();
        stage.Settle();
        EXPECT_FALSE(keeper.activePet) << c.why;
        // Whatever a row changed is put back, or the next refusal could come from the row before.
        // The Summon after the loop proves that the restored state does allow a pet.
        hero.nextRiskyActionTime = 0;
        keeper.reviveTimeEnd = 0;
        keeper.petLevel = 1;
        hero.SetState("IDLE");
    }
    Summon();
}

TEST_F(PetTest, ADeadPetIsRemovedSoonAndBlocksSummoningForItsLevelInSeconds) {
    // The block lasts one second per pet level, here 30, and the owner must be at least as high
    // for the pet to come out.
    hero.level->current = 30;
    keeper.petLevel = 30;
    Pet& pet = Summon();
    // The pet is destroyed during the test; the Ref then turns false, while the plain reference
    // must not be used any more.
    const Ref<Pet> link{&pet};
    pet.health->SetCurrent(0);
    // No frame has run since the health reached 0, so this is the moment of death, and SetCurrent
    // itself has set the revive time.
    const double died = stage.server.now();
    EXPECT_DOUBLE_EQ(keeper.reviveTimeEnd, died + 30);
    // The body stays for about 2 seconds: it is there after 1.9 and gone after 2.1.
    stage.Run(1.9);
    EXPECT_TRUE(link);
    stage.Run(0.2);
    EXPECT_FALSE(link);
    EXPECT_EQ(keeper.petHealth, 0);

    ownKeeper->CmdSummonPet();
    stage.Settle();
    EXPECT_FALSE(keeper.activePet);
    // Run takes a span, not a time, so the rest is worked out from the clock, to end just past the
    // block.
    stage.Run(died + 30.1 - stage.server.now());
    Summon();
}

TEST_F(PetTest, APetWhoseOwnerIsGoneRemovesItself) {
    const Ref<Pet> pet{&Summon()};
    hero.object().Destroy();
    stage.Frames(3);
    EXPECT_FALSE(pet);
}

TEST_F(PetTest, ALevelAboveTheOwnersIsUndoneWithSomeOfItsGrowth) {
    keeper.petLevel = 20;
    Pet& pet = Summon();
    // Up: +0.15 + 0.15 × {0, 0.5, 1}; then down: 0.15 each, the least that may be taken.
    stage.server.draws->values = {0, 0.5f, 1, 0, 0, 0};
    pet.experience->SetCurrent(pet.experience->max());
    EXPECT_EQ(pet.level->current, 20);
    // Growth starts at 0.2 for each: health 0.2 + 0.15 - 0.15 = 0.2, attack 0.2 + 0.225 - 0.15 =
    // 0.275, defence 0.2 + 0.3 - 0.15 = 0.35.
    EXPECT_FLOAT_EQ(pet.bonus->healthGrowth, 0.2f);
    EXPECT_FLOAT_EQ(pet.bonus->atkGrowth, 0.275f);
    EXPECT_FLOAT_EQ(pet.bonus->defenceGrowth, 0.35f);
    EXPECT_EQ(keeper.petLevel, 20);
    EXPECT_FLOAT_EQ(keeper.petDefenceGrowth, 0.35f);
}

TEST_F(PetTest, TrainingLowersTheStoredPetByOneLevel) {
    ownKeeper->CmdPetTraining();
    stage.Settle();
    EXPECT_EQ(keeper.petLevel, 1);

    keeper.petLevel = 5;
    keeper.petHealthGrowth = 1;
    keeper.petATKGrowth = 1;
    keeper.petDefenceGrowth = 1;
    stage.server.draws->values = {0, 0.5f, 1};
    ownKeeper->CmdPetTraining();
    stage.Settle();
    EXPECT_EQ(keeper.petLevel, 4);
    // Training takes 0.15 + 0.05 × draw from a growth: 0.15, 0.175 and 0.2 for draws of 0, 0.5 and
    // 1.
    EXPECT_FLOAT_EQ(keeper.petHealthGrowth, 0.85f);
    EXPECT_FLOAT_EQ(keeper.petATKGrowth, 0.825f);
    EXPECT_FLOAT_EQ(keeper.petDefenceGrowth, 0.8f);

    // With the pet out, training is refused and the level stays at 4.
    Summon();
    ownKeeper->CmdPetTraining();
    stage.Settle();
    EXPECT_EQ(keeper.petLevel, 4);
}

TEST_F(PetTest, APetLearnsAsMuchFromItsOwnKillsAsFromItsOwnersAndOnlyFromMonsters) {
    Pet& pet = Summon();
    Monster& slime = stage.Spawn<Monster>("Slime", {5, 5});
    slime.level->current = 1;
    slime.monsterType = MonsterType::normal;
    hero.combat->onKilledEnemy.Invoke(&slime);
    EXPECT_EQ(pet.experience->current(), 14);
    pet.combat->onKilledEnemy.Invoke(&slime);
    EXPECT_EQ(pet.level->current, 2);  // 28 pays the 20 of level 1
    EXPECT_EQ(pet.experience->current(), 8);

    Hero& stranger = stage.Spawn<Hero>("Hero", {3, 3});
    hero.combat->onKilledEnemy.Invoke(&stranger);
    EXPECT_EQ(pet.experience->current(), 8);
}

TEST_F(PetTest, APetThatAttacksByItselfTakesOnWhatItsOwnerOrItHits) {
    Pet& pet = Summon();
    Monster& slime = stage.Spawn<Monster>("Slime", {5, 5});
    stage.Frames();
    pet.autoAttack = false;
    // With autoAttack off, the owner's hit leaves the pet without a target; with it on, a hit of
    // the pet's own gives it one.
    hero.combat->onDamageDealtTo.Invoke(&slime);
    EXPECT_FALSE(pet.target);
    pet.autoAttack = true;
    pet.combat->onDamageDealtTo.Invoke(&slime);
    EXPECT_EQ(pet.target.get(), &slime);

    // The flags are the owner's to set.
    client.See(pet)->CmdSetAutoAttack(false);
    client.See(pet)->CmdSetDefendOwner(false);
    stage.Settle();
    EXPECT_FALSE(pet.autoAttack);
    EXPECT_FALSE(pet.defendOwner);
    // This pet has no skills, and says so while it has a live target.
    EXPECT_GT(stage.server.logged.Take("Hero的宠物 has no skills to attack with."), 0);
}

TEST_F(PetTest, APetFightsOtherPlayersOnlyInPlayerKillingZonesAndNeverItsOwner) {
    Pet& pet = Summon();
    Hero& stranger = stage.Spawn<Hero>("Hero", {3, 3});
    Monster& slime = stage.Spawn<Monster>("Slime", {5, 5});
    stage.Frames();
    EXPECT_TRUE(pet.CanAttack(slime));
    EXPECT_FALSE(pet.CanAttack(stranger));
    pet.inPKZone = stranger.inPKZone = hero.inPKZone = true;
    EXPECT_TRUE(pet.CanAttack(stranger));
    EXPECT_FALSE(pet.CanAttack(hero));

    // Defending: a rival must be more than a fifth nearer to take the pet's attention.
    pet.object().SetPosition({0, 0});
    // The slime is 5 away, so a rival has to be nearer than 5 × 0.8 = 4: at 4.1 the stranger is
    // passed over, at 3.9 he becomes the target.
    slime.object().SetPosition({0, 5});
    stranger.object().SetPosition({0, -4.1f});
    pet.OnAggro(&slime);
    pet.OnAggro(&stranger);
    EXPECT_EQ(pet.target.get(), &slime);
    stranger.object().SetPosition({0, -3.9f});
    pet.OnAggro(&stranger);
    EXPECT_EQ(pet.target.get(), &stranger);
}

class MountTest : public PetTest {
protected:
    Saddlebag& bag = *hero.object().Get<Saddlebag>();

    // Puts the hero on a mount without using the item: the slot is written by hand, with the
    // horse's health of 60. It is added after Spawn because it stores the mount's netId, which
    // ties the two together.
    Mount& Ride(bool removeItemIfDied) {
        Mount& horse = stage.server.Make<Mount>("Horse", hero.position());
        horse.owner = Ref<Player>{&hero};
        horse.health->SetCurrent(60);
        stage.server.network().server.Spawn(horse.object(), client.atServer.get());
        hero.mountControl->activeMount = Ref<Mount>{&horse};
        bag.slots.push_back(
            {.summoned = horse.netId(), .amount = 2, .summonedHealth = 60, .removeItemIfDied = removeItemIfDied});
        stage.Settle();
        return horse;
    }
};

TEST_F(MountTest, AMountStandsUnderItsRiderAndDiesWithHim) {
    Mount& horse = Ride(true);
    const Ref<Mount> link{&horse};
    hero.object().SetPosition({4, 1});
    stage.Frames();
    EXPECT_EQ(horse.position(), Vec2(4, 1));
    EXPECT_TRUE(hero.mountControl->IsMounted());

    horse.level->current = 3;
    hero.health->SetCurrent(0);
    stage.Frames();
    EXPECT_EQ(horse.state(), "DEAD");
    EXPECT_EQ(horse.health->current(), 0);
    EXPECT_FALSE(hero.mountControl->IsMounted());
    stage.Run(1.9);
    EXPECT_TRUE(link);
    stage.Run(0.2);
    EXPECT_FALSE(link);
    // Written back at death, and only then: the item is lost once.
    EXPECT_EQ(bag.slots[0].summonedHealth, 0);
    EXPECT_EQ(bag.slots[0].itemLevel, 3);
    // 2 - 1 = 1. Writing back a second time when the object goes would leave 0.
    EXPECT_EQ(bag.slots[0].amount, 1);
}

TEST_F(MountTest, ADismountedMountLeavesItsStateInItsItemWhereverItWasMoved) {
    Mount& horse = Ride(false);
    // Moves the mount's slot from index 0 to 1, so an index remembered at mounting would hit the
    // empty slot.
    bag.slots.insert(bag.slots.begin(), BagSlot{});
    horse.health->SetCurrent(45);
    horse.object().Destroy();
    stage.Frames();
    EXPECT_EQ(bag.slots[1].summonedHealth, 45);
    EXPECT_EQ(bag.slots[0].summonedHealth, 0);
}

TEST_F(MountTest, AMountWhoseRiderIsGoneRemovesItself) {
    const Ref<Mount> horse{&Ride(false)};
    // The bag goes with the rider, so no slot is left to write to when the horse goes.
    hero.object().Destroy();
    stage.Frames(3);
    EXPECT_FALSE(horse);
}

}  // namespace
}  // namespace qinglan::creatures
