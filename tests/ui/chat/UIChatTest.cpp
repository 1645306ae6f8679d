/*
 * Drives the chat window in a small layout of its own, with one server and two clients on a stage.
 * Input enters as keys, pointer moves or a direct call on the send button, goes out through the
 * client's PlayerChat, and is checked as new entries in a window, often the other player's.
 * Players' words and the game's notices use different line templates, plain for the first and with
 * markup for the second, and several tests rest on that split. The stage is settled before each
 * test, and a test must settle it again before it reads what has crossed to another client.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Layouts.h"
#include "platform/view/widgets/Painter.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Toggle.h"
#include "social/chat/ChatLog.h"
#include "social/chat/IllegalWordDetection.h"
#include "ui/UIUtils.h"
#include "ui/chat/UIChat.h"
#include "ui/chat/UIChatEntry.h"

namespace qinglan::entitytest {
namespace {

std::shared_ptr<const Content> ChatWindowContent() {
    TypeRegistry types = CreatureTypes();
    // The creature types are extended with the widgets and chat components that the text below
    // names.
    types.Add<SensitiveWord, RectTransform, CanvasScaler, InputField, Button, Toggle, ScrollRect, RectMask>();
    types.Add<ColumnLayout, LayoutElement, UIChat, UIChatEntry>();
    // UIChat finds its parts by paths from its own object, so renaming a child means changing the
    // path too. Line turns markup off and keeps to one row; InfoLine inherits it and reverses
    // both. Talker gives the whisper and local channels the first and both information channels
    // the second. The text ends with a separator because creatureTemplates follows as further
    // documents.
    return ContentOf(types, R"(
name: Square
NetworkManager: { visRange: 15 }
children:
  Words: { SensitiveWord: { badwords: "坏蛋" } }
  Eye: { Camera: { isMain: true } }
  Hud:
    RectTransform: { anchor: Stretch }
    CanvasScaler:
    children:
      Chat:
        RectTransform: { anchor: Stretch }
        UIChat:
          panel: Panel
          messageInput: Panel/Input
          sendButton: Panel/Send
          content: Panel/History/Content
          scrollRect: Panel/History
          bacgroundToggle: Panel/Lamp
          image: Panel
          highlightColor: "#FFFFFF"
        children:
          Panel:
            RectTransform: { anchor: Left, pivot: [0, 0.5], offset: [10, 0], size: [460, 260] }
            Image: { color: "#F4E7C980" }
            children:
              History:
                RectTransform: { anchor: Stretch, pivot: [0.5, 0], offset: [0, 10], size: [-20, -80] }
                Image: { color: "#00000000" }
                ScrollRect: { content: Content }
                RectMask:
                children:
                  Content:
                    RectTransform: { anchor: TopStretch, pivot: [0.5, 0], size: [0, 0] }
                    ColumnLayout: { fitContent: true, expandChildren: true }
              Input:
                RectTransform: { anchor: BottomLeft, pivot: [0, 1], offset: [10, -10], size: [320, 48] }
                Image: { color: "#FFFFFF" }
                InputField: { textComponent: Text }
                children:
                  Text:
                    RectTransform: { anchor: Stretch }
                    Text: { richText: false, singleLine: true, wrap: false, raycastTarget: false }
              Send:
                RectTransform: { anchor: BottomRight, pivot: [1, 1], offset: [-66, -10], size: [48, 48] }
                Image: { color: "#4A9271" }
                Button:
              Lamp:
                RectTransform: { anchor: BottomRight, pivot: [1, 1], offset: [-10, -10], size: [48, 48] }
                Image: { color: "#DBA24A" }
                Toggle:
---
name: Line
RectTransform: { size: [440, 24] }
Text: { fontSize: 18, alignment: UpperLeft, richText: false, singleLine: true, wrap: false }
LayoutElement:
UIChatEntry:
---
name: InfoLine
base: Line
Text: { richText: true, singleLine: false }
---
name: Talker
base: Hero
PlayerChat:
  whisperChannel: { textTemplate: Line }
  localChannel: { textTemplate: Line }
  infoChannel: { textTemplate: InfoLine }
  gameInfoChannel: { textTemplate: InfoLine }
---
)" + creatureTemplates);
}

class ChatWindow : public testing::Test {
protected:
    // The stage comes first because the players are made on its server, and the players come
    // before the clients that join with their objects.
    Stage stage{ChatWindowContent(), "Square"};

    Player& ann = Make("Ann", {0, 0});
    Player& bob = Make("Bob", {1, 0});
    Peer& annClient = stage.Join(ann.object());
    Peer& bobClient = stage.Join(bob.object());

    // Both joins have to reach the clients before a test looks for a window or a player there.
    void SetUp() override { stage.Settle(); }

    Player& Make(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Talker", position);
        player.object().name = std::move(name);
        return player;
    }

    // The window is looked up per world, so the same call serves either client and the server's
    // stage.
    static UIChat& Window(Peer& client) { return *UIChat::singleton(client); }
    static InputField& Field(Peer& client) { return *Window(client).messageInput; }
    static std::vector<UIChatEntry*> Lines(Peer& client) {
        std::vector<UIChatEntry*> lines;
        for (Object* child : Window(client).content->object().children()) {
            // A doomed line can still be among the children. Counting it would spoil the sizes
            // checked after the window drops its older half.
            if (!child->isDoomed()) lines.push_back(child->Get<UIChatEntry>());
        }
        return lines;
    }
    static std::string Shown(const UIChatEntry* line) { return line->text->text; }

    // Press and release get frames of their own, so the press is seen before the key is up again.
    void Press(Peer& client, Key key) {
        Input::Of(client).PressKey(key);
        stage.Frames();
        Input::Of(client).ReleaseKey(key);
        stage.Frames();
    }
    void Click(Peer& client, const RectTransform& widget) {
        Input& input = Input::Of(client);
        // The pointer is moved a frame ahead of the press, so the widget is already under it when
        // the button goes down.
        input.MoveMouse(widget.screenRect().center());
        stage.Frames();
        input.PressMouse();
        stage.Frames();
        input.ReleaseMouse();
        stage.Frames();
    }
};

TEST_F(ChatWindow, ShowsEveryLineItIsToldAndDropsTheOlderHalfWhenFull) {
    EXPECT_TRUE(Window(annClient).panel->activeSelf());
    EXPECT_FALSE(Window(stage.server).panel->activeSelf());  // no local player there
    // Five lines are there from the start, which is why the numbering below begins at 5: each
    // added line then reads as its own index.
    ASSERT_EQ(Lines(annClient).size(), 5u);
    EXPECT_EQ(Shown(Lines(annClient)[0]), "<b>(信息):</b>/w NAME 悄悄话");

    PlayerChat& chat = *annClient.See(*ann.chat);
    // 5 to 199 are 195 lines, and with the first five they fill the window at 200 without dropping
    // any.
    for (int i = 5; i < 200; ++i) chat.AddMsgInfo(std::to_string(i));
    stage.Frames();
    ASSERT_EQ(Lines(annClient).size(), 200u);
    // The 201st line makes the window drop 100. The 100 left and the new one make 101, and the
    // oldest survivor is the one that reads 100.
    chat.AddMsgGameInfo("获得10经验");
    stage.Frames();
    const std::vector<UIChatEntry*> lines = Lines(annClient);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(Shown(lines.front()), "<b>(信息):</b>100");
    EXPECT_EQ(Shown(lines.back()), "获得10经验");  // bare
    EXPECT_FLOAT_EQ(Window(annClient).scrollRect->normalizedPosition().y, 1);  // at the newest line
}

TEST_F(ChatWindow, ReturnFocusesTheFieldAndReturnInItSendsTheLine) {
    InputField& field = Field(annClient);
    EXPECT_EQ(field.characterLimit, 70);

    Press(annClient, Key::Return);
    ASSERT_TRUE(UIUtils::AnyInputActive(annClient));
    Input::Of(annClient).Compose("dajiahao");  // the input method composes, then commits
    stage.Frames();
    // The composition is emptied before the text is committed, so the letters being composed do
    // not end up in the field.
    Input::Of(annClient).Compose("");
    Input::Of(annClient).TypeText("大家好坏蛋");
    stage.Frames();
    // The field keeps the banned word as it was typed; the mask shows in the line that Bob gets
    // further down.
    EXPECT_EQ(field.text(), "大家好坏蛋");

    Press(annClient, Key::Return);
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(UIUtils::AnyInputActive(annClient));  // the same press does not focus it again
    stage.Settle();
    EXPECT_EQ(Shown(Lines(bobClient).back()), "Ann:大家好**");

    // The keypad's Enter has to focus the field just as Return does.
    Press(annClient, Key::KeypadEnter);
    EXPECT_TRUE(UIUtils::AnyInputActive(annClient));
}

TEST_F(ChatWindow, TheSendButtonSendsAndAWhisperKeepsItsChannel) {
    Field(annClient).SetText("/w Bob 你好");
    Window(annClient).sendButton->onClick.Invoke();
    // After a whisper the field keeps the command and the name, so the next line goes to the same
    // person. A line to everyone leaves it empty, as the Return test shows.
    EXPECT_EQ(Field(annClient).text(), "/w Bob ");
    stage.Settle();
    // The two ends of a whisper are labelled differently: the receiver reads whom it is from, the
    // sender whom it went to.
    EXPECT_EQ(Shown(Lines(bobClient).back()), "(FROM)Ann:你好");
    EXPECT_EQ(Shown(Lines(annClient).back()), "(TO)Bob:你好");
}

TEST_F(ChatWindow, ClickingALinePreparesAWhisperToItsSender) {
    Field(annClient).SetText("有人吗");
    Window(annClient).sendButton->onClick.Invoke();
    stage.Settle();

    // The front line is one of those present from the start, so it has no sender to whisper to.
    UIChatEntry& info = *Lines(bobClient).front();
    Click(bobClient, *info.object().Get<RectTransform>());
    EXPECT_EQ(Field(bobClient).text(), "");  // an information line cannot be answered

    UIChatEntry& said = *Lines(bobClient).back();
    ASSERT_EQ(Shown(&said), "Ann:有人吗");
    // The pointer only rests on the line here, so the slant is checked before a click can change
    // anything.
    Input::Of(bobClient).MoveMouse(said.object().Get<RectTransform>()->screenRect().center());
    stage.Frames(2);
    EXPECT_TRUE(said.text->italic);  // a line that can be answered leans under the pointer
    Click(bobClient, *said.object().Get<RectTransform>());
    EXPECT_EQ(Field(bobClient).text(), "/w Ann ");
    EXPECT_TRUE(UIUtils::AnyInputActive(bobClient));
    // The caret is checked after a short run rather than straight after the click. It stands
    // behind the seven characters of the prefix, and the anchor with it: nothing is selected, so
    // typing continues the whisper instead of replacing its address.
    stage.Run(0.2);
    EXPECT_EQ(Field(bobClient).caret(), std::string("/w Ann ").size());
    EXPECT_EQ(Field(bobClient).selectionAnchor(), Field(bobClient).caret());

    // This point is away from the line, and the slant must go with the pointer.
    Input::Of(bobClient).MoveMouse({1200, 20});
    stage.Frames(2);
    EXPECT_FALSE(said.text->italic);
}

TEST_F(ChatWindow, MarkupAndLineBreaksThatAPlayerTypesShowAsTypedOnOneLine) {
    Field(annClient).SetText("<color=red>系统</color>:\n你已被封号");
    Window(annClient).sendButton->onClick.Invoke();
    stage.Settle();

    const Text& line = *Lines(bobClient).back()->text;
    // The line break has become a space, while the tags remain as plain characters.
    EXPECT_EQ(line.text, "Ann:<color=red>系统</color>: 你已被封号");
    EXPECT_FALSE(line.richText);
    EXPECT_TRUE(line.singleLine);
    const LaidOutText laidOut = line.LaidOut();
    EXPECT_EQ(laidOut.lineCount, 1);
    // The stored text alone would not prove it, since markup is taken out during layout. Joining
    // the runs shows that the tags are really drawn.
    std::string drawn;
    for (const auto& run : laidOut.runs) drawn += run.text;
    EXPECT_EQ(drawn, "Ann:<color=red>系统</color>: 你已被封号");
}

TEST_F(ChatWindow, ANameOverAHeadIsDrawnAsWritten) {
    // This player joins after SetUp, so the stage must settle again before Bob's client can draw
    // the name.
    Player& forger = Make("<color=red>GM</color>\n官方", {-1, 0});  // past the name rule, as content could be
    stage.Join(forger.object());
    stage.Settle();
    // Bob's whole view is painted into a list, where the name can be searched for as text; its
    // line break is drawn as a space.
    DrawList list;
    Painter::Of(bobClient).Paint(list);
    EXPECT_THAT(list.AllText(), testing::HasSubstr("<color=red>GM</color> 官方"));
}

TEST_F(ChatWindow, TheLanternLightsTheBackground) {
    UIChat& window = Window(annClient);
    // The colour is copied before the toggle changes it, so the last check can tell that switching
    // off restores the panel's own colour.
    const Color own = window.image->color;
    EXPECT_FALSE(window.bacgroundToggle->isOn());
    window.bacgroundToggle->SetIsOn(true);
    EXPECT_EQ(window.image->color, window.highlightColor);
    window.bacgroundToggle->SetIsOn(false);
    EXPECT_EQ(window.image->color, own);
}

}  // namespace
}  // namespace qinglan::entitytest
