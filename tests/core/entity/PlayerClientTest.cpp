/*
 * Plays a person at a client and checks what reaches the server. Ann is a hero made on the server
 * and handed to a joined client; clicks, keys and buttons act on the client's copies, requests
 * travel while the stage settles, and the target is then read from Ann on the server. Marks,
 * bubbles and the indicator are checked on the client, where they are shown. A client's copy needs
 * a settle or some frames before it reflects a change on the server.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"

namespace qinglan::entitytest {
namespace {

class PlayerClient : public testing::Test {
protected:
    Stage stage{CreatureContent(), "Yard"};
    Player& ann = MakeHero("Ann");
    Peer& client = stage.Join(ann.object());

    // The Hero template has spawnFull: false, so the health is filled by hand; at 0 the hero would
    // count as dead and her clicks would be ignored. The name is set before joining, as the name
    // mark and the party go by it.
    Player& MakeHero(std::string name, Vec2 position = {}) {
        Player& hero = stage.server.Make<Player>("Hero", position);
        hero.object().name = std::move(name);
        hero.health->SetCurrent(100);
        return hero;
    }
    Slime& SpawnSlime(Vec2 position) {
        Slime& slime = stage.Spawn<Slime>("Slime", position);
        slime.health->SetCurrent(50);
        return slime;
    }
    // Raises the flag on the client's copy as a press on the creature would, then gives the
    // request time to reach the server and the answer time to return. The client must already see
    // the creature.
    void Click(const Entity& onServer) {
        client.See(onServer)->mouseDown = true;
        stage.Settle();
    }
};

TEST_F(PlayerClient, AClickSelectsAndASecondClickInteracts) {
    Slime& slime = SpawnSlime({2, 0});
    stage.Settle();
    int selected = 0;
    int interacted = 0;
    client.See(slime)->onSelect.AddListener([&] { ++selected; });
    client.See(slime)->onInteract.AddListener([&] { ++interacted; });

    Click(slime);
    EXPECT_EQ(ann.target.get(), &slime);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(interacted, 0);
    // The marker belongs to Ann but hangs under the slime's copy on the client, so it moves along
    // with the creature.
    const Ref<PlayerIndicator> marker = client.See(*ann.object().Get<PlayerIndicator>());
    ASSERT_TRUE(marker->indicator);
    EXPECT_EQ(marker->indicator->parent(), &client.See(slime)->object());
    EXPECT_EQ(marker->indicator->Get<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));

    Click(slime);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(interacted, 1);
}

// A client's own copy of the target can part from the server's: a self-aimed skill that the server then refuses
// leaves the client aiming at itself. Choosing the creature the server still holds must bring the copy back, or no
// attack could reach it again.
TEST_F(PlayerClient, ChoosingTheTargetTheServerAlreadyHoldsMendsTheClientsCopy) {
    Slime& slime = SpawnSlime({2, 0});
    stage.Settle();
    Click(slime);
    ASSERT_EQ(ann.target.get(), &slime);
    Player& mine = *client.See(ann);
    ASSERT_EQ(mine.target.get(), client.See(slime).get());
    mine.target = &mine;  // as a self-aimed cast does on the client before the server has its say

    Click(slime);
    // The server held the slime before this click too; the check after this one is what shows the
    // repair.
    EXPECT_EQ(ann.target.get(), &slime);
    EXPECT_EQ(mine.target.get(), client.See(slime).get());
}

TEST_F(PlayerClient, ClicksAreIgnoredWhileBusyOrOverThePanels) {
    Slime& slime = SpawnSlime({2, 0});
    ann.health->SetCurrent(0);
    stage.Settle();
    Click(slime);
    EXPECT_FALSE(ann.target);

    ann.health->SetCurrent(100);
    ann._state = "IDLE";
    stage.Settle();
    Input::Of(client).isInterfaceAt = [](Vec2) { return true; };
    Click(slime);
    EXPECT_FALSE(ann.target);
    // An ignored click is still used up; left raised, the flag could act once the panel is gone.
    EXPECT_FALSE(client.See(slime)->mouseDown);
}

TEST_F(PlayerClient, ClickingAPlayerOneCannotFightWalksUpToIt) {
    Player& bob = MakeHero("Bob", {4, 0});
    stage.Join(bob.object());
    stage.Settle();
    Click(bob);
    Click(bob);
    const Walker& walker = *client.See(*ann.object().Get<Walker>());
    // Bob's centre is at x = 4 and his radius is 0.5, hence 3.5 below. The walker only logs, so a
    // single entry also shows that the walk is not requested anew in each frame.
    ASSERT_EQ(walker.navigations.size(), 1U);
    EXPECT_EQ(walker.navigations[0].first, Vec2(3.5f, 0));  // the near edge of its body
    EXPECT_FLOAT_EQ(walker.navigations[0].second, ann.interactionRange);
}

TEST_F(PlayerClient, AWalkIntoRangeEndsWhenTheTargetCannotBeAttacked) {
    Player& bob = MakeHero("Bob", {4, 0});
    stage.Join(bob.object());
    ann.target = &bob;
    stage.Settle();
    Player& mine = *client.See(ann);
    // Skill 0 is waiting for Ann to come within range; -1 means that none waits. Bob cannot be
    // attacked, so the wait has to end without a step.
    mine.useSkillWhenCloser = 0;
    stage.Frames();
    EXPECT_EQ(mine.useSkillWhenCloser, -1);
    EXPECT_TRUE(client.See(*ann.object().Get<Walker>())->navigations.empty());
}

TEST_F(PlayerClient, ClickingOneselfTwiceCancelsTheAction) {
    stage.Settle();
    Click(ann);
    EXPECT_EQ(ann.target.get(), &ann);
    // On oneself the second click drops the target, where on another creature it would interact.
    Click(ann);
    EXPECT_FALSE(ann.target);
}

TEST_F(PlayerClient, TheCancelKeyStopsTheWalkAndTheAction) {
    Slime& slime = SpawnSlime({2, 0});
    ann.target = &slime;
    stage.Settle();
    Walker& walker = *client.See(*ann.object().Get<Walker>());
    // The key is held for one frame and then let go, and the single Reset shows that the press
    // acted once.
    Input::Of(client).PressKey(Key::Escape);
    stage.Frames();
    Input::Of(client).ReleaseKey(Key::Escape);
    stage.Settle();
    EXPECT_EQ(walker.resets, 1);
    EXPECT_FALSE(ann.target);
}

TEST_F(PlayerClient, TheMinimapFollowsThePlayerThisClientControls) {
    stage.Settle();
    Object& minimap = *client.FindWithTag("MinimapCamera");
    EXPECT_EQ(minimap.Get<CopyPosition>()->target.get(), &client.See(ann)->object());
    // The server's scene has a minimap object of its own, which must stay without a target.
    EXPECT_FALSE(stage.server.FindWithTag("MinimapCamera")->Get<CopyPosition>()->target);
}

TEST_F(PlayerClient, SkillRequestsCarryTheFacingAndThePointer) {
    stage.Settle();
    Player& mine = *client.See(ann);
    mine.lookDirection = {0, 1};
    // Screen y grows downwards, so 100 less than the centre is a point above it, with a positive
    // world y.
    Input::Of(client).MoveMouse(Screen::Of(client).size / 2.0f + Vec2{0, -100});
    stage.Frames(2);
    EXPECT_EQ(mine.castDirection, Vec2(0, 1));
    const Vec2 expected = Camera::main(client)->ScreenToWorld(Screen::Of(client).size / 2.0f + Vec2{0, -100});
    EXPECT_EQ(mine.mousePosition, expected);
    EXPECT_GT(mine.mousePosition.y, 0);
}

TEST_F(PlayerClient, TheMarksAbovePlayersShowVipAndParty) {
    Player& bob = MakeHero("Bob", {2, 0});
    stage.Join(bob.object());
    stage.Settle();
    const auto vipOf = [&](Player& player) { return client.See(player)->vipOverlay->text; };

    // 0 shows nothing, 1 has a title of its own and 4 shows the bare number.
    for (const auto& [vip, mark] : {std::pair{0, ""}, std::pair{1, "【史莱姆】"}, std::pair{4, "【4】"}}) {
        bob.vip = vip;
        stage.Settle();
        EXPECT_EQ(vipOf(bob), mark) << vip;
    }
    EXPECT_EQ(client.See(bob)->nameOverlay->text, "Bob");

    // Only Ann's component is given the party. Bob turns to the party colour on her client because
    // his name is among the members.
    ann.object().Get<PlayerParty>()->party = Party{3, "Ann", "Bob"};
    stage.Settle();
    EXPECT_EQ(client.See(ann)->nameOverlay->color, ann.nameOverlayPartyColor);
    EXPECT_EQ(client.See(bob)->nameOverlay->color, ann.nameOverlayPartyColor);
    ann.object().Get<PlayerParty>()->party = Party{};
    stage.Settle();
    EXPECT_EQ(client.See(bob)->nameOverlay->color, ann.nameOverlayDefaultColor);
}

TEST_F(PlayerClient, TheAttackButtonPicksTheNearestLivingMonster) {
    Slime& dead = SpawnSlime({1, 0});
    Slime& first = SpawnSlime({0, 3});
    SpawnSlime({3, 0});
    stage.Settle();
    // At a distance of 1 it would be the nearest, so it is passed over for being dead.
    dead.health->SetCurrent(0);
    stage.Settle();

    client.See(*ann.object().Get<PlayerTabTargeting>())->TargetNearest();
    stage.Settle();
    EXPECT_EQ(ann.target.get(), &first);  // of two at the same distance, the first spawned
}

TEST_F(PlayerClient, ThePickUpButtonTakesOnlyADepletedObjectWithinReach) {
    Slime& corpse = SpawnSlime({3, 0});
    Slime& living = SpawnSlime({1, 0});
    stage.Settle();
    corpse.health->SetCurrent(0);
    stage.Settle();
    PlayerTabTargeting& buttons = *client.See(*ann.object().Get<PlayerTabTargeting>());

    // The radii of 0.5 each leave a gap of 3 - 1 = 2 to the corpse. The living slime touches Ann,
    // yet is not taken since it is not depleted.
    buttons.InteractNearest();
    stage.Settle();
    EXPECT_FALSE(ann.target);  // the corpse lies beyond reach

    // Moved on the client alone, which shows that reach is judged there: √(1.44 + 1) is about
    // 1.56, and taking off 1 for the radii leaves 0.56.
    client.See(corpse)->object().SetPosition({1.2f, 1});  // as the client sees it
    buttons.InteractNearest();
    stage.Settle();
    EXPECT_EQ(ann.target.get(), &corpse);
    EXPECT_NE(ann.target.get(), &living);
}

TEST_F(PlayerClient, ACreatureShowsOneBubbleAtATime) {
    Slime& slime = SpawnSlime({2, 0});
    stage.Settle();
    slime.RpcShowChatBubble("a");
    stage.Settle();
    // The second line follows closely on the first and must replace its bubble, not add another.
    slime.RpcShowChatBubble("hello there");
    stage.Frames(40);

    std::vector<Object*> bubbles = client.FindAllWithTag("ChatBubble");
    ASSERT_EQ(bubbles.size(), 1U);
    Object& bubble = *bubbles.front();
    EXPECT_EQ(bubble.name, fmt::format("Bubble_{}", slime.netId()));
    EXPECT_EQ(bubble.parent(), &client.See(slime)->object());
    EXPECT_EQ(bubble.position(), Vec2(2, 0.5f + 1));  // above the top of the body
    EXPECT_EQ(bubble.Find("Parent/Image/Content")->Get<Text>()->text, "hello there");
    EXPECT_FLOAT_EQ(bubble.Find("Parent/Image")->Get<Image>()->color.a, 0.75f);
    EXPECT_FLOAT_EQ(bubble.Find("Parent/Image/Content")->Get<Text>()->color.a, 1);
}

TEST_F(PlayerClient, ACreatureThatTalksByItselfWaitsBetweenItsLines) {
    Slime& slime = SpawnSlime({2, 0});
    stage.Settle();  // past the level roll of its start
    slime.boolAutoMessages = true;
    slime.messages = {"hi"};
    slime.messageMinTime = 1;
    slime.messageMaxTime = 3;
    // The slime has already started, so the talking is begun by hand once the settings are in
    // place.
    slime.OnStartServer_NPCMessages();
    stage.Run(0.9);
    EXPECT_TRUE(client.FindAllWithTag("ChatBubble").empty());

    // The first wait lies between 1 and 3 seconds: nothing may show at 0.9, and by 3.1 a line must
    // have come.
    stage.Run(2.2);
    const std::vector<Object*> bubbles = client.FindAllWithTag("ChatBubble");
    ASSERT_EQ(bubbles.size(), 1U);
    EXPECT_EQ(bubbles.front()->Find("Parent/Image/Content")->Get<Text>()->text, "  hi  ");
}

}  // namespace
}  // namespace qinglan::entitytest
