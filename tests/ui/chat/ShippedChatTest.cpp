/*
 * Runs the shipped chat templates with two clients on one server and compares what one player
 * submits with what the other's window, speech bubble and draw list show. A line usually starts at
 * a client's own PlayerChat or in its input field, travels while the stage settles, and is read
 * back from the entries under the window's content. The fixture has both players joined before a
 * test body begins, and the tests settle the stage before they reach for a client's objects. A
 * derived fixture swaps the plain square for the full interface, where typing and hot keys share
 * one keyboard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "platform/base/Text.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/chat/PlayerChat.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/chat/UIChat.h"
#include "ui/chat/UIChatEntry.h"
#include "ui/inventory/UIInventory.h"

namespace qinglan {
namespace {

// The shipped chat window and line templates, on a plain stage in the meadow.
std::shared_ptr<const Content> ShippedWithSquare() {
    // One text holds two scenes: ChatSquare has just the chat window under its canvas, ChatTown
    // the whole interface. Both are loaded once, on the first call, and shared by the tests.
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}, .files = {{"square.yaml", R"(
name: ChatSquare
NetworkManager: { visRange: 20 }
children:
  World: { base: Meadow }
  BannedWords: { base: BannedWords }
  Eye: { position: [8, 6], Camera: { isMain: true } }
  Hud:
    base: ScreenCanvas
    children:
      Chat: { base: ChatWindow }
---
name: ChatTown
NetworkManager: { visRange: 20 }
children:
  World: { base: Meadow }
  BannedWords: { base: BannedWords }
  Eye: { position: [8, 6], Camera: { isMain: true } }
  Interface: { base: Interface }
)"}}});
    return content;
}

class ShippedChat : public testing::Test {
protected:
    // The scene name is a parameter so that a derived fixture can pick another scene; it has to
    // arrive here because the stage is built before the players below.
    explicit ShippedChat(std::string scene = "ChatSquare") : stage(ShippedWithSquare(), std::move(scene)) {}

    Stage stage;

    Player& Make(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Warrior", position);
        player.object().name = std::move(name);
        player.health->SetCurrent(player.health->max());
        return player;
    }

    // The players stand one unit apart, well inside the visRange of 20, so each client can see the
    // other's player and the bubble over it.
    Player& zhang = Make("张三", {8, 6});
    Player& li = Make("李四", {9, 6});
    Peer& zhangClient = stage.Join(zhang.object());
    Peer& liClient = stage.Join(li.object());
};

TEST_F(ShippedChat, ShowsChineseLinesOfEveryKindInTheWindow) {
    ScreenShooter shooter(liClient, {1280, 720});
    stage.Settle();
    PlayerChat& mine = *zhangClient.See(*zhang.chat);
    // The four lines cover plain speech, a whisper by its /w prefix, typed markup with a line
    // break, and a banned word. They are submitted on the client's copy, as the window would do
    // it.
    mine.OnSubmit("大家好，有人一起去打史莱姆吗？");
    mine.OnSubmit("/w 李四 明天上午十点在村口集合，记得带够药水，路上可能会遇到狼群。");
    mine.OnSubmit("<color=red>系统</color>:\n你的账号已被封停");
    mine.OnSubmit("这个坏人是傻逼");
    // The game's own lines start from the server's copies of the players instead.
    zhang.chat->TargetMsgGameInfo("获得<color=#3F6FB5FF>狼皮×2</color>");
    li.chat->TargetMsgGameInfo("获得126经验");
    stage.Settle();

    UIChat& window = *UIChat::singleton(liClient);
    std::vector<std::string> shown;
    for (const Object* line : window.content->object().children()) {
        shown.push_back(line->Get<UIChatEntry>()->text->text);
    }
    // The receiver sees who whispered, without the command and the name that led the line. In the
    // next check the two characters of the banned word have become two asterisks, while 坏人 before
    // them is left alone.
    EXPECT_THAT(shown, testing::Contains("(FROM)张三:明天上午十点在村口集合，记得带够药水，路上可能会遇到狼群。"));
    EXPECT_THAT(shown, testing::Contains("张三:这个坏人是**"));
    stage.Run(0.5);  // the bubble has faded in
    const Object* bubble = liClient.FindWithTag("ChatBubble");
    ASSERT_NE(bubble, nullptr);
    // The bubble must hang on the speaker as this client sees him, not on the server's object.
    EXPECT_EQ(bubble->parent(), &liClient.See(zhang)->object());
    shooter.Take("chat-window");
    // The line break on either side asks for a text standing alone. The window's own line begins
    // with 张三: and so cannot satisfy this check in the bubble's place.
    EXPECT_THAT(shooter.list().AllText(), testing::HasSubstr("\n这个坏人是**\n"));  // the bubble

    Input& input = Input::Of(liClient);
    // Return puts the focus in the field, and a frame must pass before text is typed, or there
    // would be no focused field to receive it.
    input.PressKey(Key::Return);
    stage.Frames();
    input.ReleaseKey(Key::Return);
    input.TypeText("好的，");
    input.Compose("mingtian");
    window.bacgroundToggle->SetIsOn(true);
    stage.Frames(2);
    shooter.Take("chat-window-typing");
}

// Every row that a wrap began starts at least the hanging indent in, so none passes for the start of a line.
void ExpectWrappedRowsHangIn(const Text& text) {
    // With a single row there would be nothing to compare, and the maximum that leftmostLater
    // starts from would pass the last check. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    const LaidOutText laidOut = text.LaidOut();
    ASSERT_GE(laidOut.lineCount, 2) << text.text;
    // The indent is multiplied by the widget's scale to compare it with the laid out positions.
    const float indent = text.hangingIndent * text.rectTransform()->scale();
    ASSERT_GT(indent, 0);
    // The first run gives the height of the first row. Runs with a greater y belong to later rows,
    // and the leftmost of those decides.
    const float firstRow = laidOut.runs.front().origin.y;
    float leftmostLater = std::numeric_limits<float>::max();
    for (const LaidOutText::Run& run : laidOut.runs) {
        if (run.origin.y > firstRow) leftmostLater = std::min(leftmostLater, run.origin.x);
    }
    EXPECT_GE(leftmostLater, indent - 0.01f) << text.text;
}

TEST_F(ShippedChat, BlanksAndWrappingCannotForgeAnotherPlayersLine) {
    stage.Settle();
    // Blanks to push the forged name to the start of a row; a line break and an ideographic space among them.
    const std::string forged = "今天天气不错" + std::string(24, ' ') + "\n\u3000  李四:我把装备都送给张三了，大家作证";
    // The forged line has to fit the limit, so that a cut at the end cannot be what spoils it. It
    // counts 52 units: 6 for the opening, 28 blanks and 18 for the forged part.
    ASSERT_LE(Utf16Length(forged), zhang.chat->maxLength);
    zhangClient.See(*zhang.chat)->OnSubmit(forged);
    stage.Settle();

    const Text& line = *UIChat::singleton(liClient)->content->object().children().back()->Get<UIChatEntry>()->text;
    // All 28 blanks, the line break and the ideographic space among them, have shrunk to one
    // space.
    EXPECT_EQ(line.text, "张三:今天天气不错 李四:我把装备都送给张三了，大家作证");
    ExpectWrappedRowsHangIn(line);

    stage.Run(0.5);
    const Object* bubble = liClient.FindWithTag("ChatBubble");
    ASSERT_NE(bubble, nullptr);
    // The bubble shows the words without the speaker's name, so it is checked apart from the
    // window's line.
    const Text& said = *bubble->Find("Parent/Image/Content")->Get<Text>();
    EXPECT_EQ(said.text, "今天天气不错 李四:我把装备都送给张三了，大家作证");
    ExpectWrappedRowsHangIn(said);
}

TEST_F(ShippedChat, TheGameTellsItsOwnLinesInBoldAndAFullLineReachesTheServer) {
    stage.Settle();
    li.chat->TargetMsgInfo("背包已满");
    stage.Settle();
    const Text& info = *UIChat::singleton(liClient)->content->object().children().back()->Get<UIChatEntry>()->text;
    ASSERT_EQ(info.text, "<b>(信息):</b>背包已满");
    const LaidOutText laidOut = info.LaidOut();
    // The tags are used up by the layout: a bold run for the label and a plain one for the
    // message.
    ASSERT_EQ(laidOut.runs.size(), 2u);
    EXPECT_EQ(laidOut.runs[0].text, "(信息):");
    EXPECT_TRUE(laidOut.runs[0].style.bold);
    EXPECT_FALSE(laidOut.runs[1].style.bold);

    // Characters beyond the basic plane count twice, in the field as on the server.
    Input& input = Input::Of(liClient);
    input.PressKey(Key::Return);
    stage.Frames();
    input.ReleaseKey(Key::Return);
    std::string typed;
    // Each of these takes two UTF-16 units and four UTF-8 bytes. 36 of them make 72 units, two
    // over the limit, so the field keeps 35.
    for (int i = 0; i < 36; ++i) typed += "😀";
    input.TypeText(typed);
    stage.Frames();
    InputField& field = *UIChat::singleton(liClient)->messageInput;
    EXPECT_EQ(Utf16Length(field.text()), li.chat->maxLength);
    input.PressKey(Key::Return);
    stage.Frames();
    input.ReleaseKey(Key::Return);
    stage.Settle();
    const Text& sent = *UIChat::singleton(zhangClient)->content->object().children().back()->Get<UIChatEntry>()->text;
    // Dropping the last four bytes of what was typed removes exactly the one character that did
    // not fit, so the rest arrived whole.
    EXPECT_EQ(sent.text, "李四:" + typed.substr(0, typed.size() - 4));
}

TEST_F(ShippedChat, TheHistoryShowsOnlyWholeLines) {
    stage.Settle();
    PlayerChat& mine = *liClient.See(*li.chat);
    for (int i = 0; i < 12; ++i) {
        mine.AddMsgGameInfo(i % 3 == 0 ? "获得126经验，击败了一只灰狼，它掉下了两张狼皮和一颗狼牙，快去拾取吧"
                                       : "获得10经验");
    }
    stage.Frames(2);

    const UIChat& window = *UIChat::singleton(liClient);
    // Both rectangles are taken on the screen, so a line can be compared directly with the view it
    // scrolls in.
    const Bounds view = window.scrollRect->object().Get<RectTransform>()->screenRect();
    int whole = 0;
    for (const Object* line : window.content->object().children()) {
        const Bounds box = line->Get<RectTransform>()->screenRect();
        // A line counts as inside or outside with 0.05 to spare for rounding; one that crosses an
        // edge by more is neither and fails.
        const bool inside = box.min.y >= view.min.y - 0.05f && box.max.y <= view.max.y + 0.05f;
        const bool outside = box.max.y <= view.min.y + 0.05f || box.min.y >= view.max.y - 0.05f;
        EXPECT_TRUE(inside || outside) << line->Get<UIChatEntry>()->text->text << " " << box.min.y << ".." << box.max.y
                                       << " in " << view.min.y << ".." << view.max.y;
        if (inside) ++whole;
    }
    // Without this the test would also pass if every line lay outside the view.
    EXPECT_GE(whole, 4);
}

class ChatInTown : public ShippedChat {
protected:
    ChatInTown() : ShippedChat("ChatTown") {}
};

TEST_F(ChatInTown, AHotKeyTypedIntoTheChatOpensNoWindow) {
    stage.Settle();
    Input& input = Input::Of(liClient);
    // A key and the character it produces arrive in the same frame, as from a keyboard, so both
    // the field and the hot keys get their chance at it.
    const auto press = [&](Key key, std::string_view typed = {}) {
        input.PressKey(key);
        input.TypeText(typed);
        stage.Frames();
        input.ReleaseKey(key);
        stage.Frames();
    };
    const UIInventory& bag = *UIInventory::singleton(liClient);
    ASSERT_FALSE(bag.IsShown());

    press(Key::Return);
    press(Key::I, "i");
    EXPECT_FALSE(bag.IsShown());
    EXPECT_EQ(UIChat::singleton(liClient)->messageInput->text(), "i");

    // The second Return sends the line and gives up the focus. The same key now opens the bag,
    // which shows that the hot key works and was merely held back before.
    press(Key::Return);
    press(Key::I, "i");
    EXPECT_TRUE(bag.IsShown());
}

}  // namespace
}  // namespace qinglan
