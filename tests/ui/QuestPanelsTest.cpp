/*
 * Checks the quest windows on one client against the quests a player holds on the server. The
 * content places six panels in a camp: the quest window with its tracker, the giver's window, a
 * plainer list for each, and the dialogue that leads to the giver's quests. Tests hand out quests
 * and kills on the server, press the buttons on the client, and compare what both sides then show.
 * The giver is the player's target from the start, because the giver's windows draw their offers
 * from the targeted character. Where a list is rebuilt, rows are looked up again and not kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/ItemTypes.h"
#include "items/PlayerInventory.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkName.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/SocialTypes.h"
#include "social/quests/PlayerQuests.h"
#include "support/Arrival.h"
#include "support/Stage.h"
#include "support/Widgets.h"
#include "ui/UiTypes.h"
#include "ui/UniversalSlot.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/quests/UINpcQuestExtended.h"
#include "ui/quests/UINpcQuests.h"
#include "ui/quests/UIQuestExtended.h"
#include "ui/quests/UIQuestLogExtened.h"
#include "ui/quests/UIQuests.h"

namespace qinglan::questpanels {
namespace {

using testing::ElementsAre;

// Describes the scene, the row templates, the characters and the quests. Giver offers Hunt, Pick,
// Bundle and Chores in that order, and the tests rely on it when they pick rows by index. Hunt
// needs three kills; the other three are finished by talking to the giver. Pick lets the player
// choose one reward, while Bundle gives all three of its rows.
std::shared_ptr<const Content> CampContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, NetworkName, NavSurface, NavAgent, CircleCollider>();
    types.Add<Image, Text, Button, Toggle>();
    AddCoreTypes(types);
    AddItemTypes(types);
    AddSocialTypes(types);
    AddUiTypes(types);
    return ContentOf(types, R"(
name: Camp
NetworkManager: { visRange: 40 }
UIItemRarity: { types: [{ rarity: 默认, color: "#FFFFFF" }] }
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Quests:
    UIQuestExtended:
      { hotKey: Q, panel: Panel, content: Panel/Rows, slot: Row, textQuestsValue: Panel/Count,
        toggleShowList: Panel/ShowLog, textQuestInfoName: Panel/Name, textQuestInfoDescription: Panel/Description,
        textTaskGoal: Panel/Goal, textRewardExperience: Panel/Experience, textRewardGold: Panel/Gold,
        rewardItemsContent: Panel/Rewards, rewardSlot: Reward, cancelButton: Panel/Cancel }
    children:
      Panel:
        active: false
        children:
          { Rows: {}, Count: { Text: }, ShowLog: { Image: , Toggle: }, Name: { Text: }, Description: { Text: },
            Goal: { Text: }, Experience: { Text: }, Gold: { Text: }, Rewards: {}, Cancel: { Image: , Button: } }
  Tracker:
    UIQuestLogExtened:
      { questExtended: ../Quests, panelQuests: ../Quests/Panel, panelQuestsLog: Panel, contentQuestsLog: Panel/Rows,
        slot: LogRow, buttonQuestsLogClose: Panel/Close, buttonOpenQuest: Panel/Open }
    children:
      Panel: { children: { Rows: {}, Close: { Image: , Button: }, Open: { Image: , Button: } } }
  NpcQuests:
    UINpcQuestExtended:
      { npcQuestPanel: Panel, content: Panel/Rows, slot: Row, textQuestsValue: Panel/Count,
        textQuestInfoName: Panel/Name, textQuestInfoDescription: Panel/Description, textTaskGoal: Panel/Goal,
        textRewardExperience: Panel/Experience, textRewardGold: Panel/Gold, rewardItemsContent: Panel/Rewards,
        rewardSlot: Reward, actionButton: Panel/Action, cancelButton: Panel/Cancel, panelInfo: Panel/Info,
        textInfo: Panel/Info/Text }
    children:
      Panel:
        active: false
        children:
          { Rows: {}, Count: { Text: }, Name: { Text: }, Description: { Text: }, Goal: { Text: },
            Experience: { Text: }, Gold: { Text: }, Rewards: {}, Action: { Image: , Button: , children: { Text: { Text: } } },
            Cancel: { Image: , Button: }, Info: { active: false, children: { Text: { Text: } } } }
  QuestList:
    UIQuests: { panel: Panel, content: Panel/Rows, slot: ListRow }
    children:
      Panel: { active: false, children: { Rows: {} } }
  PlainQuests:
    UINpcQuests: { panel: Panel, slot: PlainRow, content: Panel/Rows }
    children:
      Panel: { active: false, children: { Rows: {} } }
  Dialogue:
    UINpcDialogue: { panel: Panel, title: Panel/Title, welcomeText: Panel/Welcome, offerPanel: Panel/Offers,
                     offerButton: OfferButton }
    children:
      Panel: { active: false, children: { Title: { Text: }, Welcome: { Text: }, Offers: {} } }
---
name: ListRow
UIQuestSlot: { nameButton: Name, descriptionText: Text }
children: { Name: { Image: , Button: , children: { Text: { Text: } } }, Text: { Text: } }
---
name: PlainRow
UINpcQuestSlot: { descriptionText: Text, actionButton: Action }
children: { Text: { Text: }, Action: { Image: , Button: , children: { Text: { Text: } } } }
---
name: OfferButton
Image:
Button:
children: { Text: { Text: } }
---
name: Row
Image:
Button:
UIQuestRow: { button: ., textLevel: Level, textName: Name, imageStatus: Status }
children: { Level: { Text: }, Name: { Text: }, Status: { active: false, Image: } }
---
name: LogRow
Image:
Button:
UIQuestsLog: { textQuestName: Name, imagestate: Done, textTaskGoal: Goal, button: . }
children: { Name: { Text: }, Goal: { Text: }, Done: { active: false, Image: } }
---
name: Reward
Image:
Button:
UIShowToolTip:
UniversalSlot: { button: ., tooltip: ., image: Icon, amountOverlay: Amount, amountText: Amount/Text, rarityImage: Rarity }
children: { Icon: { Image: }, Amount: { children: { Text: { Text: } } }, Rarity: { Image: } }
---
name: Hero
NetworkIdentity:
NetworkName:
Level: { max: 40 }
Health: { baseHealth: 100, spawnFull: false }
Mana: { baseMana: 50, spawnFull: false }
PlayerExperience:
CircleCollider: { radius: 0.5 }
NavAgent: { speed: 5 }
NetworkNavAgentRubberbanding2D:
PlayerNavMeshMovement2D:
Combat: { onKilledEnemy: [PlayerQuests.OnKilledEnemy] }
PlayerInventory: { size: 4 }
PlayerQuests: { activeQuestLimit: 4 }
Player:
---
name: Giver
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
WindowLinks:
NpcQuests:
  onOpenQuests: [WindowLinks.ShowQuests]
  quests: [{ quest: Hunt }, { quest: Pick }, { quest: Bundle }, { quest: Chores }]
Npc: { quests: ".:NpcQuests", entitieName: 猎人, onDialogue: [WindowLinks.ShowDialogue] }
---
name: Stranger
base: Giver
NpcQuests: { quests: [{ quest: Chores }] }
---
name: Villager
NetworkIdentity:
Level:
Health: { baseHealth: 1 }
CircleCollider: { radius: 0.5 }
Npc: { entitieName: 村民 }
---
name: Slime
NetworkIdentity:
Level: { max: 10 }
Health: { baseHealth: 50 }
CircleCollider: { radius: 0.5 }
Combat:
MonsterSkills:
Monster: { entitieName: 史莱姆, minlevel: 1, maxlevel: 1, moveProbability: 0 }
---
{ name: Hat, kind: ResourceItem }
---
{ name: Boots, kind: ResourceItem }
---
{ name: Potion, kind: ResourceItem, maxStack: 5, toolTip: "{NAME} 回复生命" }
---
{ name: Hunt, kind: KillQuest, questName: 猎杀, description: 打三只史莱姆, killTarget: Slime, killAmount: 3,
  rewardGold: 1000, rewardExperience: 30, toolTip: "{NAME}{STATUS}" }
---
{ name: Pick, kind: FindNPCQuest, questName: 挑选, description: 选一件, chooseReward: true, requiredLevel: 1,
  rewardItems: [{ item: Hat, amount: 1 }, { item: Potion, amount: 3 }] }
---
{ name: Bundle, kind: FindNPCQuest, questName: 大礼包,
  rewardItems: [{ item: Hat, amount: 1 }, { item: Boots, amount: 1 }, { item: Potion, amount: 5 }] }
---
{ name: Chores, kind: FindNPCQuest, questName: 杂务, dailyQuest: true, requiredLevel: 2 }
)");
}

// Fixture with one player, one client and a quest giver within reach. Members are built from top
// to bottom, and quests is bound last because it is read from the finished player.
class QuestPanels : public testing::Test {
protected:
    Stage stage{CampContent(), "Camp"};
    Npc& giver = stage.Spawn<Npc>("Giver", {1.5f, 0});
    Player& ann = Enter();
    Peer& client = stage.Join(ann.object());
    // The server's quest component. Commands have to be called on the client's copy of it, reached
    // with client.See(quests).
    PlayerQuests& quests = *ann.quests;

    Player& Enter() {
        Player& player = stage.server.Make<Player>("Hero", {0, 0});
        player.object().name = "Ann";
        player.health->SetCurrent(player.health->max());
        // Level 2 is what Chores requires, the highest requirement among the quests here, so no
        // test is held up by the player's level.
        player.level->current = 2;
        AddBagSlots(player);
        return player;
    }

    // Runs before every test. The giver's windows close or stay empty without a target that offers
    // quests, so most tests count on this one.
    void SetUp() override {
        ann.target = Ref<Entity>{&giver};
        stage.Settle();
    }

    template <class T>
    T& On() {
        return OneOn<T>(client);
    }
    // Adds the quest straight to the server's list without asking the giver, so none of the checks
    // for accepting it are made. The name is that of the document, such as "Hunt", and not the
    // questName shown to players.
    void Take(const char* name) {
        quests.quests.Add(Quest(*stage.server.content().Find<ScriptableQuest>(name)));
        stage.Settle();
    }
    // Each round spawns a new slime and kills it in one blow, and the kill reaches the quests
    // through the onKilledEnemy link in the Hero template.
    void Kill(int times) {
        for (int i = 0; i < times; ++i) {
            auto& slime = stage.Spawn<Monster>("Slime", {0, 2});
            // The damage of 10000 is far above the slime's base health of 50, so each blow counts
            // as a kill.
            ann.combat->DealDamageAt(slime, 10000);
        }
        stage.Settle();
    }
    void Click(const Ref<Button>& button) {
        // A missing button fails the test here in place of a crash on the next line. ASSERT only
        // leaves this helper, though, and the test that called it goes on.
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        stage.Settle();
    }
    // Puts one pair of Boots in each of the first slots, replacing what was there. The bag has 4
    // slots, so Fill(2) leaves two free and Fill(4) leaves none.
    void Fill(int slots) {
        auto& bag = *ann.object().Get<PlayerInventory>();
        for (int i = 0; i < slots; ++i)
            bag.slots.Set(i, ItemSlot(Item(*stage.server.content().Find<ScriptableItem>("Boots")), 1));
        stage.Settle();
    }
    // A missing widget gives "(none)", so it cannot be mistaken for a widget that is there with an
    // empty text.
    static std::string TextOf(const Ref<Text>& text) { return text ? text->text : "(none)"; }
    // Uses at, so an index outside the list is rejected and not read. A negative index is turned
    // into a very large one by the cast and is rejected too.
    static Object& Child(const Ref<Object>& parent, int i) { return *parent->children().at(static_cast<size_t>(i)); }
    // The names of the rows from top to bottom. Rows marked for removal are skipped, since they
    // stay among the children for a while after a redraw. Works for the two windows that use the
    // Row template.
    static std::vector<std::string> Names(const Ref<Object>& rows) {
        std::vector<std::string> names;
        for (const Object* row : rows->children()) {
            if (!row->isDoomed()) names.push_back(row->Get<UIQuestRow>()->textName->text);
        }
        return names;
    }
};

// Takes a quest through its whole life in the player's own window: picked, carried out and handed
// in. A second quest is then picked and given up.
TEST_F(QuestPanels, QOpensTheQuestWindowWhoseDetailFollowsThePickedQuestUntilItIsHandedIn) {
    Take("Hunt");
    Take("Pick");
    UIQuestExtended& window = On<UIQuestExtended>();
    Input::Of(client).PressKey(Key::Q);
    // A frame passes with the key down and another after its release, so the window sees one
    // complete press.
    stage.Frames();
    Input::Of(client).ReleaseKey(Key::Q);
    stage.Frames();
    ASSERT_TRUE(window.IsShown());
    // Two quests are held out of the activeQuestLimit of 4 in the Hero template.
    EXPECT_EQ(TextOf(window.textQuestsValue), "接受任务 2/4");
    EXPECT_THAT(Names(window.content), ElementsAre("猎杀", "挑选"));
    // Nothing has been picked yet, so the detail is empty and there is no quest for the cancel
    // button to act on.
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "");
    EXPECT_FALSE(window.cancelButton->object().activeSelf());

    Child(window.content, 0).Get<Button>()->onClick.Invoke();
    stage.Frames();
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "猎杀");
    EXPECT_EQ(TextOf(window.detail.textQuestInfoDescription), "打三只史莱姆");
    EXPECT_EQ(TextOf(window.detail.textTaskGoal), "击败史莱姆:0/3");
    EXPECT_EQ(TextOf(window.detail.textRewardGold), "金币:1000");
    EXPECT_EQ(TextOf(window.detail.textRewardExperience), "经验:30");
    // Hunt gives gold and experience but no items.
    EXPECT_TRUE(window.detail.rewardItemsContent->children().empty());
    EXPECT_TRUE(window.cancelButton->object().activeSelf());

    // The vip level adds a bonus in brackets. The expected figures are a twentieth, rounded down:
    // 1000 gives 50, and 30 gives 1.5, shown as 1.
    ann.vip = 1;
    Kill(3);
    EXPECT_EQ(TextOf(window.detail.textTaskGoal), "击败史莱姆:3/3");
    EXPECT_EQ(TextOf(window.detail.textRewardGold), "金币:1000(50)");
    EXPECT_EQ(TextOf(window.detail.textRewardExperience), "经验:30(1)");
    // The status image is inactive in the Row template, so finding it active means that the window
    // switched it on for the finished quest.
    EXPECT_TRUE(Child(window.content, 0).Get<UIQuestRow>()->imageStatus->activeSelf());
    UIQuestLogExtened& tracker = On<UIQuestLogExtened>();
    EXPECT_TRUE(Child(tracker.contentQuestsLog, 0).Get<UIQuestsLog>()->imagestate->activeSelf())
        << "the tracker shows it in the same frame";

    // Handed in at the hunter: gone from the list, and the detail empties itself.
    client.See(quests)->CmdComplete(0, 0);
    stage.Settle();
    EXPECT_THAT(Names(window.content), ElementsAre("挑选"));
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "");
    EXPECT_EQ(TextOf(window.detail.textTaskGoal), "");

    // With Hunt gone, Pick has moved up to index 0. The row is looked up again because the earlier
    // one belonged to another quest.
    Child(window.content, 0).Get<Button>()->onClick.Invoke();
    stage.Frames();
    ASSERT_EQ(window.detail.rewardItemsContent->children().size(), 2u);
    // Index 1 is the second reward in Pick's list, three potions. The Amount overlay is shown with
    // its number because there is more than one.
    const UniversalSlot& potions = *Child(window.detail.rewardItemsContent, 1).Get<UniversalSlot>();
    EXPECT_TRUE(potions.amountOverlay->activeSelf());
    EXPECT_EQ(potions.amountText->text, "3");
    EXPECT_FALSE(potions.button->interactable) << "rewards are shown, not taken";
    // Giving the quest up has to remove it on the server and clear the detail on the client; the
    // next checks cover both.
    Click(window.cancelButton);
    EXPECT_FALSE(quests.HasActive("Pick"));
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "");
    // Either outcome will do: the reward rows may be gone already, or still be listed and marked
    // for removal.
    EXPECT_TRUE(window.detail.rewardItemsContent->children().empty() ||
                window.detail.rewardItemsContent->children().front()->isDoomed());
}

// The tracker and the switch in the quest window control the same panel, so the test closes it
// from one side and opens it from the other.
TEST_F(QuestPanels, TheTrackerListsOpenQuestsAndItsCloseButtonTurnsTheSwitchOff) {
    Take("Hunt");
    Kill(1);
    UIQuestLogExtened& tracker = On<UIQuestLogExtened>();
    UIQuestExtended& window = On<UIQuestExtended>();
    ASSERT_TRUE(tracker.panelQuestsLog->activeSelf()) << "it starts open";
    // This row is pressed again at the end of the test, after the tracker has been closed and
    // reopened, so the row has to outlive both.
    const UIQuestsLog& row = *Child(tracker.contentQuestsLog, 0).Get<UIQuestsLog>();
    EXPECT_EQ(row.textQuestName->text, "猎杀");
    EXPECT_EQ(row.textTaskGoal->text, "击败史莱姆:1/3");

    Click(tracker.buttonQuestsLogClose);
    EXPECT_FALSE(tracker.panelQuestsLog->activeSelf());
    EXPECT_FALSE(window.toggleShowList->isOn());
    // The switch works although the quest window that holds it is closed at this point.
    window.toggleShowList->SetIsOn(true);
    stage.Frames();
    EXPECT_TRUE(tracker.panelQuestsLog->activeSelf());

    // A tap on a quest opens the quest window at it.
    Click(row.button);
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "猎杀");
    // The same button opens and closes the quest window. It is open here after the tap on the row,
    // so this press closes it.
    Click(tracker.buttonOpenQuest);
    EXPECT_FALSE(window.IsShown());
}

// Walks the usual way to a quest: talk to the giver, choose the quest offer in the dialogue, pick
// a row and accept. The quest is then given up again from the same window.
TEST_F(QuestPanels, TheGiversWindowOpensFromTheDialogueListsItsQuestsLastFirstAndTakesOne) {
    // The call is made on the client's copy of the giver, because the dialogue opens on the
    // client.
    client.See(giver)->OnInteract();
    stage.Frames();
    UINpcDialogue& dialogue = On<UINpcDialogue>();
    ASSERT_TRUE(dialogue.IsShown());
    Object& offer = Child(dialogue.offerPanel, 0);
    EXPECT_EQ(offer.GetInChildren<Text>()->text, "任务");
    // The offer's press goes through onOpenQuests to WindowLinks.ShowQuests, which brings up the
    // quest window; the dialogue must close in its place.
    offer.Get<Button>()->onClick.Invoke();
    stage.Frames();
    UINpcQuestExtended& window = On<UINpcQuestExtended>();
    ASSERT_TRUE(window.IsShown());
    EXPECT_FALSE(dialogue.IsShown());
    // The rows run in the reverse order of the giver's list, so Hunt is offer 0 but row 3. The
    // daily quest has (日常) added to its name.
    EXPECT_THAT(Names(window.content), ElementsAre("杂务(日常)", "大礼包", "挑选", "猎杀"));
    EXPECT_FALSE(window.actionButton->object().activeSelf());

    Child(window.content, 3).Get<Button>()->onClick.Invoke();
    stage.Frames();
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "猎杀");
    EXPECT_EQ(window.actionButton->object().GetInChildren<Text>()->text, "接受");
    // A quest that is not held cannot be given up, so the cancel button stays hidden until it is.
    EXPECT_FALSE(window.cancelButton->object().activeSelf());
    Click(window.actionButton);
    EXPECT_TRUE(quests.HasActive("Hunt"));
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "") << "the detail clears once the quest is taken";
    EXPECT_EQ(TextOf(window.textQuestsValue), "接受任务 1/4");

    // Held, it can be handed in once done, or given up, which shows it as not held again.
    Child(window.content, 3).Get<Button>()->onClick.Invoke();
    stage.Frames();
    EXPECT_EQ(window.actionButton->object().GetInChildren<Text>()->text, "完成");
    // No slime has been killed, so the quest stands at 0 of 3: the button already says 完成 but
    // stays locked.
    EXPECT_FALSE(window.actionButton->interactable);
    Click(window.cancelButton);
    EXPECT_FALSE(quests.HasActive("Hunt"));
    // Here the detail stays after giving up, because the giver still offers the quest and it can
    // be accepted again. In the player's own window it is cleared.
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "猎杀");
    EXPECT_EQ(window.actionButton->object().GetInChildren<Text>()->text, "接受");
}

// Covers the two things that hold up a finished quest: a reward still to be chosen, and too little
// room in the bag.
TEST_F(QuestPanels, AChoiceOfRewardsMustBePickedAndABagTooFullForAllRowsSendsNothing) {
    Take("Pick");
    Take("Bundle");
    UINpcQuestExtended& window = On<UINpcQuestExtended>();
    // The window is shown directly, without the dialogue. That is enough because SetUp has already
    // made the giver the target.
    window.Show();
    stage.Frames();
    // Opens a row by the name it shows, so the test does not depend on the order. If the name is
    // missing, the position is one past the end and Child rejects it.
    const auto open = [&](const char* name) {
        const std::vector<std::string> names = Names(window.content);
        const auto at = std::ranges::find(names, name) - names.begin();
        Child(window.content, static_cast<int>(at)).Get<Button>()->onClick.Invoke();
        stage.Frames();
    };
    open("挑选");
    // The hint in brackets is added to the description because Pick asks for a choice of reward.
    EXPECT_EQ(TextOf(window.detail.textQuestInfoDescription), "选一件\n(请选择下列奖励中的一个以完成任务)");
    // The quest itself is done and the bag is empty, so the missing choice is all that locks the
    // button.
    EXPECT_FALSE(window.actionButton->interactable);
    UniversalSlot& potions = *Child(window.detail.rewardItemsContent, 1).Get<UniversalSlot>();
    ASSERT_TRUE(potions.tooltip);
    EXPECT_EQ(potions.tooltip->text, "Potion 回复生命") << "a reward says what it is before the player points at it";
    ASSERT_TRUE(potions.button->interactable);
    potions.button->onClick.Invoke();
    stage.Frames();
    // chooseReward holds the index of the chosen reward, counted from 0, and -1 when none is
    // chosen.
    EXPECT_EQ(window.chooseReward, 1);
    EXPECT_TRUE(window.actionButton->interactable);
    EXPECT_EQ(potions.image->color, UINpcQuestExtended::chosen);
    EXPECT_EQ(Child(window.detail.rewardItemsContent, 0).Get<UniversalSlot>()->image->color,
              UINpcQuestExtended::unchosen);
    // The reward rows are made again by this, so potions must not be used from here on; the
    // rewards are looked up anew further down.
    open("挑选");  // painted afresh: the choice is gone
    EXPECT_EQ(window.chooseReward, -1);
    EXPECT_FALSE(window.actionButton->interactable);

    // Two free slots: not enough for the bundle's three rows, enough for one chosen row.
    Fill(2);
    open("大礼包");
    Click(window.actionButton);
    // The press is answered with a message in the window, and the quest stays active so that it
    // can be handed in later.
    EXPECT_TRUE(window.panelInfo->activeSelf());
    EXPECT_EQ(TextOf(window.textInfo), "背包空间不足!");
    EXPECT_TRUE(quests.HasActive("Bundle"));
    open("挑选");
    Child(window.detail.rewardItemsContent, 1).Get<UniversalSlot>()->button->onClick.Invoke();
    // The three potions fit in one stack of up to 5, so the chosen reward needs a single slot of
    // the two that are free.
    Click(window.actionButton);
    EXPECT_TRUE(quests.HasCompleted("Pick"));
    EXPECT_EQ(ann.object().Get<PlayerInventory>()->Count(Item(*stage.server.content().Find<ScriptableItem>("Potion"))),
              3);
}

// Changes the target while the giver's window is open, first to another giver and then to someone
// without quests, and finally moves the player out of reach.
TEST_F(QuestPanels, TheGiversWindowClosesAwayFromItAndForgetsItsDetailForAnotherCharacter) {
    UINpcQuestExtended& window = On<UINpcQuestExtended>();
    window.Show();
    stage.Frames();
    // Row 0 is the last offer, Chores, at index 3 in this giver's list. Stranger's own block lists
    // Chores at index 0, so the same index would not mean the same quest there.
    Child(window.content, 0).Get<Button>()->onClick.Invoke();
    stage.Frames();
    ASSERT_EQ(TextOf(window.detail.textQuestInfoName), "杂务(日常)");

    // Another giver in reach: the detail painted for the first would send its offer index to this one.
    Npc& stranger = stage.Spawn<Npc>("Stranger", {-1.5f, 0});
    ann.target = Ref<Entity>{&stranger};
    stage.Settle();
    // The window stays open because the new target gives quests as well; only the detail and its
    // button are cleared.
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(TextOf(window.detail.textQuestInfoName), "");
    EXPECT_FALSE(window.actionButton->object().activeSelf());

    // Someone who gives no quests: the window goes, and nothing is read of an offer that is not there.
    Npc& villager = stage.Spawn<Npc>("Villager", {0, -1.5f});
    ann.target = Ref<Entity>{&villager};
    stage.Settle();
    EXPECT_FALSE(window.IsShown());
    // Asking for the window again must not help while the target gives no quests: it has to be
    // closed once a frame has passed.
    window.Show();
    stage.Frames();
    EXPECT_FALSE(window.IsShown());

    ann.target = Ref<Entity>{&giver};
    stage.Settle();
    window.Show();
    stage.Frames();
    // Makes sure the window does open again at the first giver, so that its closing below can only
    // come from the distance.
    ASSERT_TRUE(window.IsShown());
    // This puts the player 8.5 away from the giver at 1.5. The scene shows objects up to 40 away,
    // so the giver is still visible and still the target, just out of reach.
    ann.movement->Warp({10, 0});
    stage.Settle();
    EXPECT_FALSE(window.IsShown());
}

// Checks the fold mark and the text below it, and that an unfolded text follows the quest's
// progress without being opened again.
TEST_F(QuestPanels, ThePlainListUnfoldsAQuestsTooltipUnderItsName) {
    Take("Hunt");
    UIQuests& list = On<UIQuests>();
    list.Show();
    stage.Frames();
    ASSERT_EQ(list.content->children().size(), 1u);
    const UIQuestSlot& row = *Child(list.content, 0).Get<UIQuestSlot>();
    const Text& name = *row.nameButton->object().GetInChildren<Text>();
    // The mark in front tells the state: [+] for folded and [-] for unfolded.
    EXPECT_EQ(name.text, "[+] 猎杀");
    EXPECT_FALSE(row.descriptionText->object().activeSelf());
    Click(row.nameButton);
    EXPECT_EQ(name.text, "[-] 猎杀");
    EXPECT_TRUE(row.descriptionText->object().activeSelf());
    Kill(3);
    // The text comes from Hunt's toolTip, "{NAME}{STATUS}": the name 猎杀 followed directly by the
    // status, which is 已完成 after the third kill.
    EXPECT_EQ(row.descriptionText->text, "猎杀<i>已完成</i>");
    Click(row.nameButton);
    EXPECT_FALSE(row.descriptionText->object().activeSelf());
}

// The plainer giver's list has no way to choose a reward, so handing in Pick takes the first one.
// The test also covers the warning for a full bag.
TEST_F(QuestPanels, ThePlainGiversListWarnsOfAFullBagAndHandsInWithTheFirstReward) {
    Take("Pick");
    Take("Bundle");
    Fill(4);
    UINpcQuests& plain = On<UINpcQuests>();
    // The panel is switched on directly, without going through the giver's dialogue.
    plain.panel->SetActive(true);
    stage.Frames();
    ASSERT_EQ(plain.content->children().size(), 4u);
    const auto row = [&](int i) -> UINpcQuestSlot& { return *Child(plain.content, i).Get<UINpcQuestSlot>(); };
    // This list keeps the giver's own order, unlike the larger window: row 0 is Hunt, row 1 Pick
    // and row 2 Bundle. Hunt is not held and can be accepted, while Pick is held and can be handed
    // in.
    EXPECT_EQ(row(0).actionButton->object().GetInChildren<Text>()->text, "接受");
    EXPECT_EQ(row(1).actionButton->object().GetInChildren<Text>()->text, "完成");
    EXPECT_THAT(row(2).descriptionText->text, testing::EndsWith("\n<color=red>背包空间不足!</color>"));

    auto& bag = *ann.object().Get<PlayerInventory>();
    // Frees one slot on the server, which is enough for the single hat that Pick gives first.
    bag.slots.Set(3, ItemSlot{});
    // The list is given several frames to notice the free slot before the button is pressed.
    stage.Frames(10);
    Click(row(1).actionButton);
    EXPECT_TRUE(quests.HasCompleted("Pick"));
    EXPECT_EQ(bag.Count(Item(*stage.server.content().Find<ScriptableItem>("Hat"))), 1) << "always the first reward";
    // Handing in a quest closes the list, so the player has to open it again for the next one.
    EXPECT_FALSE(plain.panel->activeSelf());
}

}  // namespace
}  // namespace qinglan::questpanels
