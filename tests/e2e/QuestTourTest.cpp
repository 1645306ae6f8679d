// A newcomer's first errand for the village hunter, played only through the mouse, the keys and the fingers at the
// places where the widgets are drawn: a talk with the hunter, the quest taken in his window, the tracker on the way
// out, three slimes beaten, the quest handed in, and the quest window opened with Q. Each step is a picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "social/quests/PlayerQuests.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class QuestTour : public Tour {
protected:
    Screenful& host = Open(hostData.path(), "quest");
    Ref<Player> me;

    void EnterTheWorld() {
        HostAs(host, "hunter_1");
        EnterAs(host, "小青");
        me = Player::localPlayer(host.peer);
        ASSERT_TRUE(me);
    }

    Npc& Hunter() {
        for (Npc* npc : host.peer.FindAll<Npc>()) {
            if (npc->entitieName == "猎人") return *npc;
        }
        throw std::logic_error("no hunter in the village");
    }

    // Walks to just below the hunter, so that he stands above the middle of the screen, clear of the chat window
    // and the quest tracker at its sides, then clicks on him, which chooses him, walks up to him and opens his
    // dialogue.
    void TalkToTheHunter(Vec2 lane) {
        Npc& hunter = Hunter();
        ASSERT_TRUE(WalkAlong(host, {lane, hunter.position() - Vec2{0, 1.5f}}));
        Frames(30);  // the camera catches up
        ASSERT_TRUE(ClickUntil(host, hunter, [&] { return host.Shown("Windows/NpcDialogue/Window"); }));
        EXPECT_EQ(host.TextAt("Windows/NpcDialogue/Window/Title/Text"), "猎人");
    }

    // The dialogue's button for the hunter's quests.
    void OpenTheQuests() {
        for (Object* button : host.Ui("Windows/NpcDialogue/Window/Offers").children()) {
            if (button->GetInChildren<Text>()->text == "任务") {
                ClickAt(host, host.CentreOf(*button));
                Frames(2);
                return;
            }
        }
        FAIL() << "the hunter offers no quests";
    }

    const Quest* Held(std::string_view name) {
        const PlayerQuests& quests = *me->quests;
        const int index = quests.GetIndexByName(name);
        return index == -1 ? nullptr : &quests.quests[index];
    }
};

TEST_F(QuestTour, TheHuntersFirstErrandIsTakenTrackedDoneAndHandedIn) {
    EnterTheWorld();
    ASSERT_TRUE(me);
    ASSERT_TRUE(RunUntil([&] { return Hunter().object().Find("QuestSign")->Get<TextLabel>()->text == "!"; }, 2))
        << "a sign over the hunter says a quest waits";

    // Up to the lane past the well's lantern, from either start point.
    TalkToTheHunter({me->position().x, 8.5f});
    host.Shoot("hunter");
    OpenTheQuests();
    ASSERT_TRUE(host.Shown("Windows/NpcQuests/Window"));
    EXPECT_FALSE(host.Shown("Windows/NpcDialogue/Window"));
    Object& rows = host.Ui("Windows/NpcQuests/Window/List/Content");
    ASSERT_EQ(rows.children().size(), 1u) << "the rest of the chain waits for this one";
    ClickAt(host, host.CentreOf(*rows.children().front()));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/NpcQuests/Window/Detail/Name"), "清理史莱姆");
    EXPECT_EQ(host.TextAt("Windows/NpcQuests/Window/Detail/Goal"), "击败史莱姆:0/3");
    EXPECT_EQ(host.TextAt("Windows/NpcQuests/Window/Action/Text"), "接受");
    host.Shoot("hunter-quest");
    Click(host, "Windows/NpcQuests/Window/Action");
    ASSERT_TRUE(RunUntil([&] { return Held("清理史莱姆") != nullptr; }, 2));
    Click(host, "Windows/NpcQuests/Window/Close");
    EXPECT_FALSE(host.Shown("Windows/NpcQuests/Window"));

    // The tracker lists it beside the minimap.
    Frames(2);
    ASSERT_TRUE(host.Shown("Hud/QuestTracker/Panel"));
    Object& tracked = *host.Ui("Hud/QuestTracker/Panel/List/Content").children().at(0);
    EXPECT_EQ(tracked.Find("Name")->Get<Text>()->text, "清理史莱姆");
    EXPECT_EQ(tracked.Find("Goal")->Get<Text>()->text, "击败史莱姆:0/3");
    host.Shoot("tracker");

    // Out through the gap in the east fence to the slimes, past the hunter's side, and three of them beaten with the
    // attack button.
    ASSERT_TRUE(WalkAlong(host, {{22.2f, me->position().y}, {22.2f, 11.2f}, {27, 11.2f}}));
    const Vec2 attack = host.CentreOf("Hud/TouchControls/Panel/Attack");
    ASSERT_TRUE(RunUntil(
        [&] {
            if (me->state() == EntityState::idle) Tap(host, 2, attack);
            return Held("清理史莱姆")->progress >= 3;
        },
        240));
    Frames(3);
    EXPECT_EQ(tracked.Find("Goal")->Get<Text>()->text, "击败史莱姆:3/3");
    EXPECT_TRUE(tracked.Find("Done")->activeSelf());
    host.Shoot("slimes-beaten");

    // Back through the gap to the hunter, whose sign now asks for the quest.
    ASSERT_TRUE(WalkAlong(host, {{27, 11.2f}, {22.2f, 11.2f}, {22.2f, 10.5f}}));
    ASSERT_TRUE(RunUntil([&] { return Hunter().object().Find("QuestSign")->Get<TextLabel>()->text == "?"; }, 2));
    TalkToTheHunter({22.2f, 8.5f});  // along the inside of the fence
    OpenTheQuests();
    ASSERT_TRUE(host.Shown("Windows/NpcQuests/Window"));
    // Listed last first: the errand just done sits at the bottom, below the next one it opened.
    Object* done = nullptr;
    for (Object* row : host.Ui("Windows/NpcQuests/Window/List/Content").children()) {
        if (row->Find("Name")->Get<Text>()->text == "清理史莱姆") done = row;
    }
    ASSERT_TRUE(done);
    ClickAt(host, host.CentreOf(*done));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/NpcQuests/Window/Action/Text"), "完成");
    host.Shoot("hand-in");
    const int64_t goldBefore = me->gold();
    const Item potion(*host.peer.content().Find<ScriptableItem>("小红药"));
    const int potionsBefore = me->inventory->Count(potion);
    Click(host, "Windows/NpcQuests/Window/Action");
    ASSERT_TRUE(RunUntil([&] { return Held("清理史莱姆")->completed; }, 2));
    EXPECT_EQ(me->gold(), goldBefore + 50);
    EXPECT_EQ(me->inventory->Count(potion), potionsBefore + 3);

    // The next errand, taken at once, and the quest window opened with Q.
    Object& next = *host.Ui("Windows/NpcQuests/Window/List/Content").children().at(0);
    ClickAt(host, host.CentreOf(next));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/NpcQuests/Window/Detail/Name"), "史莱姆凝胶");
    Click(host, "Windows/NpcQuests/Window/Action");
    ASSERT_TRUE(RunUntil([&] { return Held("史莱姆凝胶") != nullptr; }, 2));
    Click(host, "Windows/NpcQuests/Window/Close");
    host.input().PressKey(Key::Q);
    Frames();
    host.input().ReleaseKey(Key::Q);
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/Quests/Window"));
    EXPECT_EQ(host.TextAt("Windows/Quests/Window/Count"), "接受任务 1/10");
    Object& first = *host.Ui("Windows/Quests/Window/List/Content").children().at(0);
    ClickAt(host, host.CentreOf(first));
    Frames(2);
    EXPECT_EQ(host.TextAt("Windows/Quests/Window/Detail/Name"), "史莱姆凝胶");
    EXPECT_THAT(host.TextAt("Windows/Quests/Window/Detail/Goal"), testing::StartsWith("收集史莱姆凝胶:"));
    host.Shoot("quest-window");
}

}  // namespace
}  // namespace qinglan
