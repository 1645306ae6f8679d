#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "core/entity/Npc.h"
#include "items/ItemTypes.h"
#include "net/database/Database.h"
#include "platform/replication/transport/MemoryTransport.h"
#include "social/SocialTypes.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/QuestKinds.h"
#include "support/Arrival.h"

namespace qinglan::entitytest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TypeRegistry QuestTypes() {
    TypeRegistry types = CreatureTypes();
    AddItemTypes(types);
    AddSocialTypes(types);
    types.Add<Npc, Database>();
    return types;
}

// A giver of every kind of quest, a second giver who only takes back the errand to find her, a villager who gives
// none, slimes of two templates that share their display name, a wolf, and two places of which one is a quest's.
const std::string questContent = R"(
name: Village
NetworkManager: { visRange: 15 }
Database:
children:
  Ground: { position: [-40, -20], NavSurface: { size: [80, 40] } }
  Bridge: { tag: QuestLocation, position: [20, 10], BoxCollider: { isTrigger: true, size: [2, 2] } }
  Cave: { tag: QuestLocation, position: [25, 10], BoxCollider: { isTrigger: true, size: [2, 2] } }
---
name: Adventurer
base: Hero
Combat: { onKilledEnemy: [PlayerQuests.OnKilledEnemy] }
PlayerInventory: { size: 4 }
PlayerQuests: { activeQuestLimit: 4 }
---
name: Giver
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
NpcQuests:
  questOverlay: Sign
  quests:
    - { quest: Hunt }
    - { quest: Jelly }
    - { quest: Tithe }
    - { quest: Donation }
    - { quest: Bridge }
    - { quest: Visit, completeHere: false }
    - { quest: Pick }
    - { quest: Chores }
    - { quest: Bundle }
    - { quest: Elder }
    - { quest: Errand }
    - { quest: Fortune }
Npc: { quests: ".:NpcQuests", entitieName: 猎人 }
children:
  Sign: { TextLabel: }
---
name: Herbalist
base: Giver
NpcQuests: { quests: [{ quest: Visit, acceptHere: false }] }
---
name: Villager
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
Npc: { entitieName: 村民 }
---
name: Slime1
base: Slime
Combat:
entitytest::Slime: { entitieName: 史莱姆 }
---
name: Slime2
base: Slime1
---
name: Wolf
base: Slime1
entitytest::Slime: { entitieName: 灰狼 }
---
{ name: Jelly, kind: ResourceItem, itemName: 凝胶, maxStack: 10 }
---
{ name: Potion, kind: ResourceItem, maxStack: 5 }
---
{ name: Hat, kind: ResourceItem }
---
{ name: Boots, kind: ResourceItem }
---
{ name: Hunt, kind: KillQuest, killTarget: Slime1, killAmount: 3, rewardGold: 1000, rewardExperience: 30,
  toolTip: "{NAME}:{DESCRIPTION} {REWARDGOLD}/{REWARDEXPERIENCE}{STATUS}", questName: 猎杀, description: 打史莱姆 }
---
{ name: Jelly, kind: GatherQuest, gatherItem: Jelly, gatherAmount: 5, rewardItems: [{ item: Potion, amount: 2 }] }
---
{ name: Tithe, kind: GatherGoldQuest, gatherAmount: 500, rewardGold: 200 }
---
{ name: Fortune, kind: GatherGoldQuest, gatherAmount: 20000000 }
---
{ name: Donation, kind: GatherCoinQuest, gatherAmount: 5 }
---
{ name: Bridge, kind: LocationQuest }
---
{ name: Visit, kind: FindNPCQuest, predecessor: Hunt }
---
{ name: Pick, kind: FindNPCQuest, chooseReward: true, rewardGold: 10, toolTip: "{NAME}",
  rewardItems: [{ item: Hat, amount: 1 }, { item: Boots, amount: 1 }] }
---
{ name: Chores, kind: FindNPCQuest, dailyQuest: true, rewardGold: 5 }
---
{ name: Bundle, kind: FindNPCQuest, rewardGold: 7,
  rewardItems: [{ item: Hat, amount: 1 }, { item: Boots, amount: 1 }, { item: Potion, amount: 5 }] }
---
{ name: Elder, kind: FindNPCQuest, requiredLevel: 5 }
---
{ name: Errand, kind: FindNPCQuest, rewardGold: 1000, rewardExperience: 30 }
---
)" + creatureTemplates;

enum Offer { hunt, jelly, tithe, donation, bridge, visit, pick, chores, bundle, elder, errand, fortune };

std::shared_ptr<const Content> QuestContent() {
    return ContentOf(QuestTypes(), questContent);
}

struct Held {
    std::string name;
    int32_t progress;
    bool completed;
    bool operator==(const Held&) const = default;
    friend void PrintTo(const Held& held, std::ostream* out) {
        *out << held.name << " " << held.progress << (held.completed ? " done" : " open");
    }
};

std::vector<Held> HeldBy(const PlayerQuests& quests) {
    std::vector<Held> held;
    for (const Quest& quest : quests.quests) held.push_back({quest.name(), quest.progress, quest.completed});
    return held;
}

class Quests : public testing::Test {
protected:
    Stage stage{QuestContent(), "Village"};

    struct Joined {
        Player& player;
        Peer& client;

        PlayerQuests& server() const { return *player.quests; }
        PlayerQuests& own() const { return *client.See(*player.quests); }
        PlayerInventory& bag() const { return *player.object().Get<PlayerInventory>(); }
        Player& seen() const { return *client.See(player); }
    };

    Joined Join(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Adventurer", position);
        player.object().name = std::move(name);
        player.className = "Adventurer";
        player.health->SetCurrent(player.health->max());
        AddBagSlots(player);
        Peer& client = stage.Join(player.object());
        return {player, client};
    }

    Npc& giver = stage.Spawn<Npc>("Giver", {-30, 1});
    Npc& herbalist = stage.Spawn<Npc>("Herbalist", {-26, 1});
    Joined ann = Join("Ann", {-30, 0});
    Joined bob = Join("Bob", {-28, 0});
    Joined carol = Join("Carol", {-26, 0});

    void SetUp() override { stage.Settle(); }

    // Walks up to the character and targets it.
    void TalkTo(const Joined& who, Entity& npc) {
        who.player.object().SetPosition(npc.position() + Vec2{0, -1});
        who.player.target = Ref<Entity>{&npc};
        stage.Settle();
    }
    void Accept(const Joined& who, int offer) {
        who.own().CmdAccept(offer);
        stage.Settle();
    }
    void Complete(const Joined& who, int offer, int reward = 0) {
        who.own().CmdComplete(offer, reward);
        stage.Settle();
    }
    void Kill(const Joined& who, std::string_view monster) {
        auto& victim = stage.Spawn<Monster>(monster, who.player.position() + Vec2{1, 0});
        who.player.combat->DealDamageAt(victim, 10000);
        stage.Settle();
    }
    const Item& Fresh(std::string_view name) const {
        static std::map<std::string, Item, std::less<>> made;
        const auto found = made.find(name);
        if (found != made.end()) return found->second;
        return made.emplace(name, Item(*stage.server.content().Find<ScriptableItem>(name))).first->second;
    }
};

TEST_F(Quests, AKillQuestCountsItsTargetByDisplayNameUpToItsAmountAndPaysWhenHandedIn) {
    for (const Joined* hunter : {&ann, &bob}) {
        TalkTo(*hunter, giver);
        Accept(*hunter, hunt);
    }
    ASSERT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Hunt", 0, false}));

    Kill(ann, "Slime1");
    Kill(ann, "Wolf");
    Kill(ann, "Slime2");  // another template of the same name counts
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "击败史莱姆:2/3");
    Kill(ann, "Slime1");
    Kill(ann, "Slime1");  // past the amount: ignored
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Hunt", 3, false}));
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "击败史莱姆:3/3");
    EXPECT_EQ(ann.own().quests[0].ToolTip(ann.seen()), "猎杀:打史莱姆 1000/30<i>已完成</i>");

    // A party member near the killer is credited through the same entry; a client's copy refuses it.
    bob.server().OnKilledEnemy(&stage.Spawn<Monster>("Slime1", {-28, 2}));
    stage.Settle();
    EXPECT_THAT(HeldBy(bob.own()), ElementsAre(Held{"Hunt", 1, false}));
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
    enhanced.itemLevel = 1;
    ItemSlot reserved(Fresh("Jelly"), 3);
    reserved.isLock = true;  // on sale: the player's to keep
    PlayerInventory& bag = ann.bag();
    bag.slots.Set(0, reserved);
    bag.slots.Set(1, ItemSlot(Fresh("Jelly"), 4));
    bag.slots.Set(2, ItemSlot(enhanced, 2));
    bag.slots.Set(3, ItemSlot(Fresh("Hat"), 1));
    stage.Settle();
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "收集凝胶:4/5");
    EXPECT_FALSE(ann.server().CanComplete("Jelly"));

    bag.slots.Set(3, ItemSlot(Fresh("Jelly"), 3));
    stage.Settle();
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "收集凝胶:5/5");
    // The bag is full, but the stack that the quest empties makes room for its potions.
    Complete(ann, jelly);
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Jelly", 0, true}));
    EXPECT_EQ(bag.slots[0], reserved);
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
    EXPECT_EQ(ann.player.itemMall->coins, 2);
    EXPECT_THAT(HeldBy(ann.server()),
                ElementsAre(Held{"Tithe", 0, true}, Held{"Fortune", 0, false}, Held{"Donation", 0, true}));
}

TEST_F(Quests, APlaceCountsOnlyForTheQuestOfItsName) {
    TalkTo(ann, giver);
    Accept(ann, bridge);
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "未完成");
    ann.player.object().SetPosition({25, 10});
    stage.Settle();
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Bridge", 0, false}));
    for (int visit = 0; visit < 2; ++visit) {
        ann.player.object().SetPosition({20, 10});
        stage.Settle();
        ann.player.object().SetPosition({10, 10});
        stage.Settle();
    }
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Bridge", 1, false}));
    EXPECT_EQ(ann.own().quests[0].ToolTasKGoal(ann.seen()), "完成");
    TalkTo(ann, giver);
    Complete(ann, bridge);
    EXPECT_TRUE(ann.server().HasCompleted("Bridge"));
}

TEST_F(Quests, ACommandIsRefusedUnlessAnIdlePlayerStandsAtALivingQuestGiver) {
    Npc& villager = stage.Spawn<Npc>("Villager", {-20, 1});
    Npc& fallen = stage.Spawn<Npc>("Giver", {-10, 1});
    struct Case {
        const char* what;
        std::function<void()> arrange;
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
        ann.player.object().Get<Walker>()->velocity = {};
    }
    TalkTo(ann, giver);
    Accept(ann, hunt);
    EXPECT_EQ(ann.server().quests.size(), 1);
}

TEST_F(Quests, TakingAQuestNeedsRoomTheLevelAndThePredecessorAndNeverRepeatsOne) {
    TalkTo(ann, giver);
    Accept(ann, elder);  // level 1 of 5
    Accept(ann, visit);  // its hunt is not done
    for (const int offer : {hunt, pick, chores, errand, bundle}) Accept(ann, offer);
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Hunt", 0, false}, Held{"Pick", 0, false},
                                                  Held{"Chores", 0, false}, Held{"Errand", 0, false}))
        << "four open at most";

    Complete(ann, errand);  // a quest handed in frees its place
    ann.player.level->current = 5;
    for (int i = 0; i < 3; ++i) Kill(ann, "Slime1");
    Accept(ann, visit);  // the hunt is open still
    Complete(ann, hunt);
    Accept(ann, visit);
    Accept(ann, errand);  // handed in already
    Accept(ann, elder);  // four open again
    Accept(ann, bundle);
    EXPECT_THAT(HeldBy(ann.server()),
                ElementsAre(Held{"Hunt", 3, true}, Held{"Pick", 0, false}, Held{"Chores", 0, false},
                            Held{"Errand", 0, true}, Held{"Visit", 0, false}, Held{"Elder", 0, false}));
    EXPECT_EQ(ann.own().CountIncomplete(), 4);
}

TEST_F(Quests, AChosenRewardMustBeOneOfTheRowsBeforeAnythingIsPaid) {
    TalkTo(ann, giver);
    Accept(ann, pick);
    for (const int wrong : {-1, 2}) {
        Complete(ann, pick, wrong);
        EXPECT_EQ(ann.player.gold(), 0) << wrong;
        EXPECT_FALSE(ann.server().HasCompleted("Pick")) << wrong;
    }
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
    ann.bag().slots.Set(0, ItemSlot(Fresh("Jelly"), 1));
    ann.bag().slots.Set(1, ItemSlot(Fresh("Jelly"), 1));
    stage.Settle();
    Complete(ann, bundle);
    EXPECT_EQ(ann.player.gold(), 0);
    EXPECT_TRUE(ann.server().HasActive("Bundle"));
    EXPECT_EQ(ann.bag().SlotsFree(), 2);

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
    const Quest seenBefore = ann.own().quests[0];
    Kill(ann, "Slime1");
    ann.own().CmdCancelQuest(seenBefore);  // its progress has changed since
    ann.own().CmdCancelQuest(ann.own().quests[1]);  // handed in: kept for good
    stage.Settle();
    EXPECT_THAT(HeldBy(ann.server()), ElementsAre(Held{"Hunt", 1, false}, Held{"Errand", 0, true}));

    ann.player.object().Get<Walker>()->velocity = {0.1f, 0};
    stage.Settle();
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
    Accept(ann, hunt);
    EXPECT_THAT(HeldBy(ann.own()), ElementsAre(Held{"Errand", 0, true}, Held{"Hunt", 0, false}));
}

TEST_F(Quests, AnErrandToFindSomeoneIsHandedInWhereItLeadsAndTheSignsShowWhatWaits) {
    const auto sign = [&](const Joined& who, const Npc& npc) {
        return who.client.See(*npc.object().Get<NpcQuests>())->questOverlay->text;
    };
    NpcQuests& herbs = *herbalist.object().Get<NpcQuests>();
    EXPECT_EQ(sign(ann, giver), "!");
    EXPECT_EQ(sign(ann, herbalist), "");
    EXPECT_FALSE(herbs.HasOffer(ann.player));

    TalkTo(ann, giver);
    Accept(ann, hunt);
    for (int i = 0; i < 3; ++i) Kill(ann, "Slime1");
    EXPECT_EQ(sign(ann, giver), "?") << "one to hand in wins over more to take";
    Complete(ann, hunt);
    Accept(ann, visit);
    Complete(ann, visit);  // not taken back here
    EXPECT_TRUE(ann.server().HasActive("Visit"));
    EXPECT_EQ(sign(ann, herbalist), "?");
    EXPECT_EQ(herbs.QuestsVisibleFor(ann.player).size(), 1u);

    TalkTo(ann, herbalist);
    Complete(ann, 0);
    EXPECT_TRUE(ann.server().HasCompleted("Visit"));
    EXPECT_EQ(sign(ann, herbalist), "");
    EXPECT_FALSE(herbs.HasOffer(ann.player));
    EXPECT_EQ(herbs.GetOfferName(), "任务");
}

class QuestsKept : public Quests {
protected:
    void SetUp() override {
        Quests::SetUp();
        Database::singleton(stage.server)->Connect();
        ann.player.lastDailyRefresh = stage.server.wallClock().LocalNow();
    }

    // Saves Ann, starts the server again on the same store after `days`, and loads her.
    std::vector<Held> SavedAndLoaded(int days = 0) {
        Database::singleton(stage.server)->CharacterSave(ann.player, false);
        Peer restarted{QuestContent(), "Village", std::make_shared<MemoryTransport>(), stage.dataFolder.path()};
        restarted.clock->utc = stage.server.clock->utc.AddSeconds(days * 86400.0);
        Database& store = *Database::singleton(restarted);
        store.Connect();
        const std::vector<Prefab<Player>> classes{restarted.content().FindPrefab<Player>("Adventurer")};
        Player* loaded = store.CharacterLoad("Ann", classes, false);
        if (!loaded) throw std::logic_error("Ann was not stored");
        std::vector<Held> held = HeldBy(*loaded->quests);
        canTakeChoresAgain = loaded->quests->CanAccept(*restarted.content().Find<ScriptableQuest>("Chores"));
        return held;
    }
    bool canTakeChoresAgain = false;
};

TEST_F(QuestsKept, EveryKindOfQuestComesBackAsItWasAfterARestart) {
    TalkTo(ann, giver);
    ann.bag().slots.Set(0, ItemSlot(Fresh("Jelly"), 5));
    Accept(ann, jelly);
    Complete(ann, jelly);
    Accept(ann, errand);
    Complete(ann, errand);
    for (const int offer : {hunt, bridge, tithe, donation}) Accept(ann, offer);
    Kill(ann, "Slime1");
    Kill(ann, "Slime1");
    ann.player.object().SetPosition({20, 10});
    stage.Settle();

    const std::vector<Held> expected{{"Jelly", 0, true},   {"Errand", 0, true}, {"Hunt", 2, false},
                                     {"Bridge", 1, false}, {"Tithe", 0, false}, {"Donation", 0, false}};
    ASSERT_EQ(HeldBy(ann.server()), expected);
    EXPECT_EQ(SavedAndLoaded(), expected);
}

TEST_F(QuestsKept, ADailyQuestLeavesOnTheFirstLoadOfANewLocalDayAndMayBeTakenAgain) {
    TalkTo(ann, giver);
    Accept(ann, chores);
    Accept(ann, hunt);
    Complete(ann, chores);
    EXPECT_THAT(SavedAndLoaded(), ElementsAre(Held{"Chores", 0, true}, Held{"Hunt", 0, false}));
    EXPECT_FALSE(canTakeChoresAgain) << "the same day";
    EXPECT_THAT(SavedAndLoaded(1), ElementsAre(Held{"Hunt", 0, false}));
    EXPECT_TRUE(canTakeChoresAgain);
}

TEST(QuestTemplates, TheTooltipFillsInTheQuestAndMarksAChoiceOfRewards) {
    const auto content = QuestContent();
    const auto& hunt = *content->Find<ScriptableQuest>("Hunt");
    EXPECT_EQ(hunt.ToolTip(), "猎杀:打史莱姆 1000/30{STATUS}");
    EXPECT_EQ(content->Find<ScriptableQuest>("Pick")->ToolTip(), "Pick\n<b><i> 选择其中一个奖励 </i></b>");
    EXPECT_EQ(Quest(hunt).predecessor(), "");
    EXPECT_EQ(Quest(*content->Find<ScriptableQuest>("Visit")).predecessor(), "Hunt");
    EXPECT_THROW(Quest().data(), std::out_of_range);
}

TEST(QuestTemplates, NamesAreOneFamilyAndEveryRewardNamesAnItem) {
    const auto problems = [](const std::string& quests) {
        try {
            ContentOf(QuestTypes(), quests);
        } catch (const ContentError& error) {
            return error.problems;
        }
        return std::vector<std::string>{};
    };
    EXPECT_THAT(problems("{ name: Twice, kind: KillQuest }\n---\n{ name: Twice, kind: LocationQuest }"),
                ElementsAre(testing::HasSubstr(
                    "Resources folder contains multiple ScriptableQuests with the name Twice. If you are using")));
    EXPECT_THAT(problems("{ name: Empty, kind: FindNPCQuest, rewardItems: [{ amount: 2 }] }"),
                ElementsAre(testing::HasSubstr("Empty奖励物品为空")));
    EXPECT_THAT(problems("name: Mute\nNpcQuests: { quests: [{ acceptHere: false }] }"),
                ElementsAre(testing::HasSubstr("an offer without a quest")));
}

}  // namespace
}  // namespace qinglan::entitytest
