/*
 * Plays the quest rules through from the client's command to the server's state. A test usually
 * stands a player at a giver, accepts by list position, changes the world by a kill, an item, a
 * balance or a move, and then hands the quest in. The server's list shows what was decided, and
 * the client's copy and tooltips show what the player sees. A refused command is recognised by a
 * list, purse or bag that did not change, so many tests repeat the same command once the obstacle
 * is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "social/quests/QuestFixture.h"

namespace qinglan::entitytest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Quests, AKillQuestCountsItsTargetByDisplayNameUpToItsAmountAndPaysWhenHandedIn) {
    // Bob takes the quest too, so that he can be credited further down without dealing a blow.
    for (const Joined* hunter : {&ann, &bob}) {
        TalkTo(*hunter, giver);
        Accept(*hunter, hunt);
    }
    ASSERT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Hunt", 0, false}));

    Kill(ann, "Slime1");
    Kill(ann, "Wolf");
    Kill(ann, "Slime2");  // another template of the same name counts
    // Slime1 and Slime2 make two; the wolf has another display name and adds nothing.
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "击败史莱姆:2/3");
    Kill(ann, "Slime1");
    Kill(ann, "Slime1");  // past the amount: ignored
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Hunt", 3, false}));
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "击败史莱姆:3/3");
    // The status reads as done once the goal is met, although the quest has not been handed in.
    EXPECT_EQ(ann.own().quests[0].ToolTip(ann.seen()), "猎杀:打史莱姆 1000/30<i>已完成</i>");

    // A party member near the killer is credited through the same entry; a client's copy refuses it.
    bob.server().OnKilledEnemy(&stage.Spawn<Monster>("Slime1", {-28, 2}));
    stage.Settle();
    EXPECT_THAT(HeldBy(bob.own()), ElementsAre(Held{"Hunt", 1, false}));
    // The client's copy turns the call away with a log line, so no victim is needed.
    ann.own().OnKilledEnemy(nullptr);
    EXPECT_EQ(ann.client.logged.Take("[Server] function 'System.Void PlayerQuests::OnKilledEnemy(Entity)' called "
                                     "when server was not active"),
              1);

    Complete(ann, hunt);
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Hunt", 3, true}));
    EXPECT_EQ(ann.player.gold(), 1000);
    EXPECT_EQ(ann.player.experience->current(), 30);
    Kill(ann, "Slime1");  // a completed quest counts no more
    Accept(ann, hunt);  // and is never taken again
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Hunt", 3, true}));
}

TEST_F(Quests, GatheredGoodsAreCountedAndTakenFromFreeFreshStacksOnlyAndTheirPlaceHoldsTheReward) {
    TalkTo(ann, giver);
    Accept(ann, jelly);
    Item enhanced = Fresh("Jelly");
    // A level above a fresh item's makes this a different item to the quest.
    enhanced.itemLevel = 1;
    ItemSlot reserved(Fresh("Jelly"), 3);
    reserved.isLock = true;  // on sale: the player's to keep
    PlayerInventory& bag = ann.bag();
    bag.slots.Set(0, reserved);
    bag.slots.Set(1, ItemSlot(Fresh("Jelly"), 4));
    bag.slots.Set(2, ItemSlot(enhanced, 2));
    bag.slots.Set(3, ItemSlot(Fresh("Hat"), 1));
    stage.Settle();
    // Of the nine jellies only the stack of 4 counts: 3 are locked and 2 are enhanced.
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "收集凝胶:4/5");
    EXPECT_FALSE(ann.server().CanComplete("Jelly"));

    // This replaces the hat, so 4 + 3 = 7 now count, which the tooltip caps at 5.
    bag.slots.Set(3, ItemSlot(Fresh("Jelly"), 3));
    stage.Settle();
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "收集凝胶:5/5");
    // The bag is full, but the stack that the quest empties makes room for its potions.
    Complete(ann, jelly);
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Jelly", 0, true}));
    EXPECT_EQ(bag.slots[0], reserved);
    // The five are taken in slot order: all 4 from this slot, which then has room for the potions,
    // and 1 of the 3 in the last slot, which leaves 2 there.
    EXPECT_EQ(bag.slots[1], ItemSlot(Fresh("Potion"), 2));
    EXPECT_EQ(bag.slots[2], ItemSlot(enhanced, 2));
    EXPECT_EQ(bag.slots[3].amount, 2);
}

TEST_F(Quests, GoldAndCoinQuestsShowTheBalanceAndTakeTheirAmountWhenHandedIn) {
    TalkTo(ann, giver);
    Accept(ann, tithe);
    Accept(ann, fortune);
    Accept(ann, donation);
    struct Case {
        int64_t gold;
        const char* tithe;
        const char* fortune;
    };
    // A balance above the goal is shown as the goal, so 2500 reads 500 of 500. A large balance
    // below its goal is shown with seven significant digits: 12345678 becomes 1.234568E+07.
    for (const Case& c :
         {Case{300, "金币:300/500", "金币:300/20000000"}, Case{2500, "金币:500/500", "金币:2500/20000000"},
          Case{12345678, "金币:500/500", "金币:1.234568E+07/20000000"}}) {
        ann.player.SetGold(c.gold);
        stage.Settle();
        EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), c.tithe);
        EXPECT_EQ(ann.own().quests[1].ToolTasKGoal(ann.seen()), c.fortune);
    }
    ann.player.SetGold(2500);
    ann.player.itemMall->coins = 7;
    stage.Settle();
    EXPECT_EQ(ann.own().quests[2].ToolTasKGoal(ann.seen()), "积分:5/5");
    Complete(ann, tithe);
    Complete(ann, donation);
    Complete(ann, fortune);  // not met: nothing happens
    EXPECT_EQ(ann.player.gold(), 2200) << "500 paid, 200 earned";
    // 7 coins less the 5 asked for; Donation pays no reward.
    EXPECT_EQ(ann.player.itemMall->coins, 2);
    EXPECT_THAT(HeldBy(ann.server()),
                ElementsAre(Held{"Tithe", 0, true}, Held{"Fortune", 0, false}, Held{"Donation", 0, true}));
}

TEST_F(Quests, APlaceCountsOnlyForTheQuestOfItsName) {
    TalkTo(ann, giver);
    Accept(ann, bridge);
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "未完成");
    // This is the Cave, which has the same tag as the Bridge but not the quest's name.
    ann.player.object().SetPosition({25, 10});
    stage.Settle();
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Bridge", 0, false}));
    // Stepping out to a spot clear of both places makes the second pass a new arrival, and the
    // progress must still stop at 1.
    for (int visit = 0; visit < 2; ++visit) {
        ann.player.object().SetPosition({20, 10});
        stage.Settle();
        ann.player.object().SetPosition({10, 10});
        stage.Settle();
    }
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Bridge", 1, false}));
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "完成");
    // Reaching the place only meets the goal; handing in still needs the giver.
    TalkTo(ann, giver);
    Complete(ann, bridge);
    EXPECT_TRUE(ann.server().HasCompleted("Bridge"));
}

// Each case starts from a position in which the quest could be taken, then spoils it.
TEST_F(Quests, ACommandIsRefusedUnlessAnIdlePlayerStandsAtALivingQuestGiver) {
    Npc& villager = stage.Spawn<Npc>("Villager", {-20, 1});
    Npc& fallen = stage.Spawn<Npc>("Giver", {-10, 1});
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // A position in the list of whichever character is targeted. For the Herbalist, 0 is
        // therefore Visit and not Hunt.
        int offer;
    };
    const Case cases[] = {
        {"moving",
         [&] {
             ann.player.object().Get<Walker>()->velocity = {0.1f, 0};
         },
         hunt},
        {"no target", [&] { ann.player.target = Ref<Entity>{}; }, hunt},
        {"a player", [&] { ann.player.target = Ref<Entity>{&bob.player}; }, hunt},
        {"no quests", [&] { TalkTo(ann, villager); }, hunt},
        {"dead",
         [&] {
             TalkTo(ann, fallen);
             fallen.health->SetCurrent(0);
         },
         hunt},
        {"below the list", [] {}, -1},
        {"past the list", [] {}, fortune + 1},
        {"too far",
         [&] {
             // TalkTo stands one unit away, which is near enough; three is not.
             ann.player.object().SetPosition(giver.position() + Vec2{0, -3});
         },
         hunt},
        {"not given here", [&] { TalkTo(ann, herbalist); }, 0},
    };
    for (const Case& c : cases) {
        TalkTo(ann, giver);
        c.arrange();
        stage.Settle();
        Accept(ann, c.offer);
        EXPECT_THAT(HeldBy(ann.server()), IsEmpty()) << c.what;
        // Stops the walker, or the moving case would go on causing the refusals after it.
        ann.player.object().Get<Walker>()->velocity = {};
    }
    // The same request now succeeds, which shows that the refusals came from the arranged
    // obstacles.
    TalkTo(ann, giver);
    Accept(ann, hunt);
    EXPECT_EQ(ann.server().quests.size(), 1);
}

TEST_F(Quests, TakingAQuestNeedsRoomTheLevelAndThePredecessorAndNeverRepeatsOne) {
    TalkTo(ann, giver);
    Accept(ann, elder);  // level 1 of 5
    Accept(ann, visit);  // its hunt is not done
    // The first four fill the limit, so bundle, the fifth, is turned away.
    for (const int offer : {hunt, pick, chores, errand, bundle}) Accept(ann, offer);
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Hunt", 0, false}, Held{"Pick", 0, false},
                                                  Held{"Chores", 0, false}, Held{"Errand", 0, false}))
        << "four open at most";

    Complete(ann, errand);  // a quest handed in frees its place
    // Meets Elder's level, so that from here on only room can keep it out.
    ann.player.level->current = 5;
    for (int i = 0; i < 3; ++i) Kill(ann, "Slime1");
    // Errand has left a place free, so only the predecessor stands in the way: three kills are not
    // enough until Hunt is handed in.
    Accept(ann, visit);  // the hunt is open still
    Complete(ann, hunt);
    Accept(ann, visit);
    Accept(ann, errand);  // handed in already
    Accept(ann, elder);  // four open again
    Accept(ann, bundle);
    EXPECT_THAT(HeldBy(ann.server()),
                ElementsAre(Held{"Hunt", 3, true}, Held{"Pick", 0, false}, Held{"Chores", 0, false},
                            Held{"Errand", 0, true}, Held{"Visit", 0, false}, Held{"Elder", 0, false}));
    // Pick, Chores, Visit and Elder; the two handed in stay in the list without counting.
    EXPECT_EQ(ann.own().CountIncomplete(), 4);
}

TEST_F(Quests, AChosenRewardMustBeOneOfTheRowsBeforeAnythingIsPaid) {
    TalkTo(ann, giver);
    Accept(ann, pick);
    // The rows are 0 and 1, so these are the nearest values outside on either side.
    for (const int wrong : {-1, 2}) {
        Complete(ann, pick, wrong);
        EXPECT_EQ(ann.player.gold(), 0) << wrong;
        EXPECT_FALSE(ann.server().HasCompleted("Pick")) << wrong;
    }
    // Row 1 is the boots. The gold is paid along with the chosen item, and the hat is not given.
    Complete(ann, pick, 1);
    EXPECT_EQ(ann.player.gold(), 10);
    EXPECT_EQ(ann.bag().Count(Fresh("Boots")), 1);
    EXPECT_EQ(ann.bag().Count(Fresh("Hat")), 0);
    EXPECT_TRUE(ann.server().HasCompleted("Pick"));
}

TEST_F(Quests, VipAddsAFifthPerLevelOfTheGoldAndExperience) {
    struct Case {
        const Joined& who;
        int32_t vip;
        int64_t gold;
        int64_t experience;
    };
    // Each level adds 5 percent: level 2 turns 1000 into 1100 and 30 into 33. At level 3 the
    // experience would be 34.5 and is cut to 34. Three players are needed because a quest handed
    // in cannot be taken again.
    for (const Case& c : {Case{ann, 0, 1000, 30}, Case{bob, 2, 1100, 33}, Case{carol, 3, 1150, 34}}) {
        c.who.player.vip = c.vip;
        TalkTo(c.who, giver);
        Accept(c.who, errand);
        Complete(c.who, errand);
        EXPECT_EQ(c.who.player.gold(), c.gold) << c.vip;
        EXPECT_EQ(c.who.player.experience->current(), c.experience) << c.vip;
    }
}

TEST_F(Quests, HandingInIsRefusedBeforeAnyEffectWhenTheRewardsWouldNotFit) {
    TalkTo(ann, giver);
    Accept(ann, bundle);
    // The bundle needs three slots, one each for the hat, the boots and the full stack of potions.
    // Two stacks in a bag of four leave only two.
    ann.bag().slots.Set(0, ItemSlot(Fresh("Jelly"), 1));
    ann.bag().slots.Set(1, ItemSlot(Fresh("Jelly"), 1));
    stage.Settle();
    Complete(ann, bundle);
    EXPECT_EQ(ann.player.gold(), 0);
    EXPECT_TRUE(ann.server().HasActive("Bundle"));
    EXPECT_EQ(ann.bag().SlotsFree(), 2);

    // With a third slot free the same command goes through and fills the bag.
    ann.bag().slots.Set(1, ItemSlot{});
    stage.Settle();
    Complete(ann, bundle);
    EXPECT_EQ(ann.player.gold(), 7);
    EXPECT_EQ(ann.bag().SlotsFree(), 0);
    EXPECT_TRUE(ann.server().HasCompleted("Bundle"));
}

TEST_F(Quests, OnlyAnIdlePlayerGivesUpAQuestAndOnlyAsTheClientLastSawIt) {
    TalkTo(ann, giver);
    Accept(ann, hunt);
    Accept(ann, errand);
    Complete(ann, errand);
    // A copy with progress 0. The command carries the quest as the client knows it, so after the
    // kill this copy no longer matches the server's progress of 1.
    const Quest seenBefore = ann.own().quests[0];
    Kill(ann, "Slime1");
    ann.own().CmdCancelQuest(seenBefore);  // its progress has changed since
    ann.own().CmdCancelQuest(ann.own().quests[1]);  // handed in: kept for good
    stage.Settle();
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Hunt", 1, false}, Held{"Errand", 0, true}));

    ann.player.object().Get<Walker>()->velocity = {0.1f, 0};
    stage.Settle();
    // Makes sure that the next refusal is owed to moving, since the quest sent is up to date.
    ASSERT_EQ(ann.player.state(), EntityState::moving);
    ann.own().CmdCancelQuest(ann.own().quests[0]);
    stage.Settle();
    EXPECT_EQ(ann.server().quests.size(), 2);

    ann.player.object().Get<Walker>()->velocity = {};
    stage.Settle();
    ann.own().CmdCancelQuest(ann.own().quests[0]);
    stage.Settle();
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Errand", 0, true}));
    TalkTo(ann, giver);
    // A quest given up, unlike one handed in, may be taken again; it starts from 0 at the end of
    // the list.
    Accept(ann, hunt);
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Errand", 0, true}, Held{"Hunt", 0, false}));
}

TEST_F(Quests, AnErrandToFindSomeoneIsHandedInWhereItLeadsAndTheSignsShowWhatWaits) {
    // Read from the given player's client, because the sign depends on that player's own quests.
    const auto sign = [&](const Joined& who, const Npc& npc) {
        return who.client.See(*npc.object().Get<NpcQuests>())->questOverlay->text;
    };
    NpcQuests& herbs = *herbalist.object().Get<NpcQuests>();
    EXPECT_EQ(sign(ann, giver), "!");
    // She only takes Visit back, and Ann does not hold it yet, so there is nothing to show.
    EXPECT_EQ(sign(ann, herbalist), "");
    EXPECT_FALSE(herbs.HasOffer(ann.player));

    TalkTo(ann, giver);
    Accept(ann, hunt);
    for (int i = 0; i < 3; ++i) Kill(ann, "Slime1");
    EXPECT_EQ(sign(ann, giver), "?") << "one to hand in wins over more to take";
    Complete(ann, hunt);
    Accept(ann, visit);
    // The giver's row for Visit has completeHere set to false, so the command leaves the quest
    // open.
    Complete(ann, visit);  // not taken back here
    EXPECT_TRUE(ann.server().HasActive("Visit"));
    EXPECT_EQ(sign(ann, herbalist), "?");
    EXPECT_EQ(herbs.QuestsVisibleFor(ann.player).size(), 1u);

    TalkTo(ann, herbalist);
    // Position 0 in the Herbalist's own list, which is Visit.
    Complete(ann, 0);
    EXPECT_TRUE(ann.server().HasCompleted("Visit"));
    EXPECT_EQ(sign(ann, herbalist), "");
    EXPECT_FALSE(herbs.HasOffer(ann.player));
    // The name of the offer does not depend on whether anything is left to do here.
    EXPECT_EQ(herbs.GetOfferName(), "任务");
}

}  // namespace
}  // namespace qinglan::entitytest
