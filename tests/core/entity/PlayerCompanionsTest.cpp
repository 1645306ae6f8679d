/*
 * Checks how a pet and a mount count for their owner in attack rules, riding speed and defence.
 * SetUp brings the four companions to life, links them to two heroes and runs frames, after which
 * each test alters a flag, speed or health by hand and asks Ann. Bob's pair is tied to him by the
 * owner links alone, while Ann's controls also name hers as active.
 */
#include <gtest/gtest.h>

#include "core/creatures/CreatureWorld.h"
#include "core/pets/Mount.h"
#include "core/pets/Pet.h"
#include "core/vitals/Energy.h"

namespace qinglan::creatures {
namespace {

// A player's pet and mount, beside another player's.
class PlayerCompanions : public testing::Test {
protected:
    // Declared first, since the members below spawn into it as they are initialised.
    Stage stage{CreatureContent(), "Field"};
    Hero& ann = MakeHero({0, 0});
    Hero& bob = MakeHero({2, 0});
    Pet& annsPet = stage.Spawn<Pet>("Puppy", {0, 1});
    Pet& bobsPet = stage.Spawn<Pet>("Puppy", {2, 1});
    Mount& annsHorse = stage.Spawn<Mount>("Horse", {0, -1});
    Mount& bobsHorse = stage.Spawn<Mount>("Horse", {2, -1});

    Hero& MakeHero(Vec2 position) {
        Hero& hero = stage.Spawn<Hero>("Hero", position);
        hero.health->SetCurrent(100);
        return hero;
    }

    void SetUp() override {
        for (Entity* companion : std::initializer_list<Entity*>{&annsPet, &bobsPet, &annsHorse, &bobsHorse}) {
            companion->health->SetCurrent(50);
            companion->_state = "IDLE";  // they were spawned empty, and so dead
        }
        annsPet.owner = &ann;
        bobsPet.owner = &bob;
        annsHorse.owner = &ann;
        bobsHorse.owner = &bob;
        ann.petControl->activePet = &annsPet;
        ann.mountControl->activeMount = &annsHorse;
        stage.Frames();
    }
};

TEST_F(PlayerCompanions, PetsAndMountsAreFoughtAsTheirOwnersAreButNeverOnesOwn) {
    EXPECT_FALSE(ann.CanAttack(bobsPet));
    EXPECT_FALSE(ann.CanAttack(bobsHorse));

    // No frame runs after this, so the flags stay as they are set here.
    for (Entity* everyone : std::initializer_list<Entity*>{&ann, &bob, &annsPet, &bobsPet, &annsHorse, &bobsHorse}) {
        everyone->inPKZone = true;
    }
    EXPECT_TRUE(ann.CanAttack(bobsPet));
    EXPECT_TRUE(ann.CanAttack(bobsHorse));
    EXPECT_FALSE(ann.CanAttack(annsPet));
    EXPECT_FALSE(ann.CanAttack(annsHorse));

    bob.inPKZone = false;  // their owner is out of reach of a fight
    // The pet and the horse still carry their own zone flag, so the refusal comes from Bob's.
    EXPECT_FALSE(ann.CanAttack(bobsPet));
    EXPECT_FALSE(ann.CanAttack(bobsHorse));
}

TEST_F(PlayerCompanions, ALivingMountCarriesItsRiderAtItsOwnSpeed) {
    annsHorse._speed = LinearFloat{7, 0};
    EXPECT_FLOAT_EQ(ann.speed(), 7);
    EXPECT_FLOAT_EQ(ann.updateMoveSpeed(), 7);
    annsHorse.health->SetCurrent(0);
    // The dead horse is still the active mount; the qualified call passes over the player's own
    // speed and gives the plain one.
    EXPECT_FLOAT_EQ(ann.speed(), ann.Entity::speed());
}

TEST_F(PlayerCompanions, OnlyAPetThatDefendsItsOwnerTakesUpTheAggressor) {
    Monster& slime = stage.Spawn<Monster>("Slime", {1, 1});
    stage.Frames();
    annsPet.defendOwner = false;
    ann.OnAggro(&slime);
    EXPECT_FALSE(annsPet.target);
    annsPet.defendOwner = true;
    ann.OnAggro(&slime);
    EXPECT_EQ(annsPet.target.get(), &slime);
}

}  // namespace
}  // namespace qinglan::creatures
