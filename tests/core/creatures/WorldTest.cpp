/*
 * Runs traps, aggro and home areas, talking characters and a few small view behaviours in small
 * scenes. The fixture holds a hero on the server, a joined client and that client's copy of the
 * hero. Creatures are moved with Warp, some frames pass so that overlaps are noticed, and the
 * effect is read on the server or on the client's copy. The last cases need no client and use a
 * lone TestWorld.
 */
#include <gtest/gtest.h>

#include "core/creatures/CreatureWorld.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "core/world/Areas.h"
#include "core/world/Behaviours.h"
#include "core/world/Traps.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"

namespace qinglan::creatures {
namespace {

class WorldTest : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Field"};
    Hero& hero = stage.server.Make<Hero>("Hero", {0, 0});
    Peer& client = stage.Join(hero.object());
    Ref<Hero> own = client.See(hero);
};

TEST_F(WorldTest, ATrapTakesItsShareOfAPlayersHealthOncePerEntry) {
    // 495 makes a tenth that is not whole, and with recovery off the trap alone changes the
    // health.
    hero.health->baseHealth = 495;
    hero.health->baseRecoveryRate = 0;
    hero.health->SetCurrent(495);
    Monster& slime = stage.Spawn<Monster>("Slime", {-5, 0});
    stage.Spawn("Spikes", {10, 0});
    stage.Settle();

    hero.movement->Warp({10, 0});
    slime.movement->Warp({10, 0.5f});
    // A full second inside costs a single share, as the trap acts on entry and not per frame.
    stage.Run(1);
    EXPECT_EQ(hero.health->current(), 495 - 49);  // 4950 ÷ 100, truncated
    EXPECT_EQ(slime.health->current(), slime.health->max());

    hero.movement->Warp({0, 0});
    stage.Frames(2);
    hero.movement->Warp({10, 0});
    stage.Frames(2);
    // The share is of the maximum: 495 - 49 - 49 = 397. A tenth of the 446 left would be 44 and
    // give 402.
    EXPECT_EQ(hero.health->current(), 495 - 2 * 49);
}

TEST_F(WorldTest, AnOpeningTrapAlternatesItsBoxesWithTheNetworkClock) {
    const TrapOpen& jaws = *stage.Spawn("Jaws", {20, 20}).Get<TrapOpen>();
    // Brings the clock to 1, whatever time setting up has used; the later run of 4 takes it to 5.
    stage.Run(1 - stage.server.now());
    EXPECT_TRUE(jaws.isOpen);
    EXPECT_TRUE(jaws.box[0]->enabled());
    EXPECT_FALSE(jaws.box[1]->enabled());
    const Ref<TrapOpen> seen = client.See(jaws);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->spriteRenderer[0]->sprite.name(), "open");
    EXPECT_EQ(seen->spriteRenderer[1]->sprite.name(), "closed");

    stage.Run(4);  // in the second half of the cycle
    EXPECT_FALSE(jaws.isOpen);
    EXPECT_FALSE(jaws.box[0]->enabled());
    EXPECT_TRUE(jaws.box[1]->enabled());
}

TEST_F(WorldTest, AnAggroAreaHandsItsVisitorsToItsMonsterAndAHomeAreaEndsALootClaim) {
    Monster& wolf = stage.Spawn<Monster>("Wolf", {6, 0});
    stage.Settle();
    EXPECT_FALSE(wolf.target);
    // The claim is set before the hero comes near, so that it can be followed: it holds at x = -1,
    // 7 from the wolf, and ends at -20, 26 away.
    wolf.SetAttackedBy(&hero);
    hero.movement->Warp({3, 0});
    stage.Frames(2);
    EXPECT_EQ(wolf.target.get(), &hero);

    hero.movement->Warp({-1, 0});
    stage.Frames(2);
    EXPECT_TRUE(wolf.attackedBy());
    hero.movement->Warp({-20, 0});
    stage.Frames(2);
    EXPECT_FALSE(wolf.attackedBy());
}

// Out of every player's sight a monster neither thinks nor wanders, however restless; once a player comes within
// sight it wanders at once.
TEST_F(WorldTest, AMonsterOutOfSightStandsStillUntilAPlayerComesWithinSight) {
    // The hero stands at the origin, about 70 away; the warp below brings him to a distance of 10.
    Monster& wolf = stage.Spawn<Monster>("Wolf", {50, 50});
    wolf.moveProbability = 100;
    stage.Run(3);
    EXPECT_EQ(wolf.position(), (Vec2{50, 50}));
    EXPECT_EQ(wolf.state(), EntityState::idle);

    hero.movement->Warp({40, 50});
    EXPECT_TRUE(stage.RunUntil([&] { return wolf.state() == EntityState::moving; }, 0.5));
    EXPECT_TRUE(stage.RunUntil([&] { return wolf.position() != Vec2{50, 50}; }, 1));
}

TEST(ChatArea, ChoosesOneOfItsLinesOrNothing) {
    const std::vector<std::string> lines{"来玩吧", "小心", "欢迎"};
    // The choice is random, so it is made twenty times, and whichever line comes up must be from
    // the list.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(std::ranges::find(lines, TriggerAddonChat::SelectMessage(lines)), lines.end());
    EXPECT_EQ(TriggerAddonChat::SelectMessage({}), "");
}

TEST_F(WorldTest, ACharacterOffersWhatThePlayerMayUseAndTalksOnlyWithinReach) {
    Npc& elder = stage.Spawn<Npc>("Elder", {2.01f, 0});
    stage.Settle();
    EXPECT_EQ(elder.health->current(), 1);
    EXPECT_FALSE(elder.CanAttack(hero));
    ASSERT_EQ(elder.offers.size(), 3U);
    std::vector<std::string> names;
    for (const Ref<NpcOffer>& offer : elder.OffersFor(hero)) names.push_back(offer->type().name);
    EXPECT_EQ(names, (std::vector<std::string>{"creatures::ShopOffer", "creatures::StorageOffer"}));

    const Ref<Npc> seen = client.See(elder);
    ASSERT_TRUE(seen);
    // OnInteract is not told who asks, so the client's local player has to be set first.
    Player::localPlayer(client) = own;
    int dialogues = 0;
    seen->onDialogue.AddListener([&] { ++dialogues; });
    seen->OnInteract();  // 1.01 from edge to edge: the player walks closer first
    EXPECT_EQ(dialogues, 0);
    stage.Run(1);
    seen->OnInteract();
    // Had the walk opened the dialogue by itself, the count would be 2 by now.
    EXPECT_EQ(dialogues, 1);
}

TEST(SmallBehaviours, ALayerFollowsTheAnimationItsSpritesAreNamedAfter) {
    TestWorld world{CreatureContent()};
    Object& layered = world.Make("Layered");
    SpriteRenderer& body = *layered.Find("Body")->Get<SpriteRenderer>();
    const SpriteRenderer& hat = *layered.Find("Hat")->Get<SpriteRenderer>();
    world.Frames();
    EXPECT_EQ(hat.sprite.name(), "open");
    body.sprite = layered.Get<SubAnimation>()->spritesToAnimate[0];
    world.Frames();
    EXPECT_EQ(hat.sprite.name(), "closed");
    // Without a body sprite there is nothing to match, and the hat is cleared instead of keeping
    // its last sprite.
    body.sprite = Sprite{};
    world.Frames();
    EXPECT_FALSE(hat.sprite);
}

TEST(SmallBehaviours, ALabelFadesAfterItsDelayAndGoesAfterItsTime) {
    TestWorld world{CreatureContent()};
    Object& number = world.Make("Fading");
    const Ref<Object> link{&number};
    const TextLabel& label = *number.Get<TextLabel>();
    world.Run(0.5);
    EXPECT_NEAR(label.color.a, 1, 0.02);
    world.Run(1);
    EXPECT_NEAR(label.color.a, 0.5, 0.02);
    // 2.9 seconds in all: nearly clear but still there. At 3.1 the object is gone.
    world.Run(1.4);
    EXPECT_LT(label.color.a, 0.05f);
    EXPECT_TRUE(link);
    world.Run(0.2);
    EXPECT_FALSE(link);
}

TEST(SmallBehaviours, APositionCopyTakesOnlyTheChosenAxes) {
    TestWorld world{CreatureContent()};
    Object& leader = world.CreateObject("Leader");
    Object& shadow = world.Make("Shadow", {0, 7});
    world.Frames();
    leader.SetPosition({3, 4});
    shadow.Get<CopyPosition>()->target = &leader;
    world.Frames();
    EXPECT_EQ(shadow.position(), Vec2(3, 7));
    // Losing the target leaves the shadow where it last stood.
    leader.Destroy();
    world.Frames(2);
    EXPECT_EQ(shadow.position(), Vec2(3, 7));
}

}  // namespace
}  // namespace qinglan::creatures
