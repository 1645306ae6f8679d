#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "core/vitals/Energy.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/RectTransform.h"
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
    explicit ShippedChat(std::string scene = "ChatSquare") : stage(ShippedWithSquare(), std::move(scene)) {}

    Stage stage;

    Player& Make(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Warrior", position);
        player.object().name = std::move(name);
        player.health->SetCurrent(player.health->max());
        return player;
    }

    Player& zhang = Make("张三", {8, 6});
    Player& li = Make("李四", {9, 6});
    Peer& zhangClient = stage.Join(zhang.object());
    Peer& liClient = stage.Join(li.object());
};

TEST_F(ShippedChat, ShowsChineseLinesOfEveryKindInTheWindow) {
    ScreenShooter shooter(liClient, {1280, 720});
    stage.Settle();
    PlayerChat& mine = *zhangClient.See(*zhang.chat);
    mine.OnSubmit("大家好，有人一起去打史莱姆吗？");
    mine.OnSubmit("/w 李四 明天上午十点在村口集合，记得带够药水，路上可能会遇到狼群。");
    mine.OnSubmit("<color=red>系统</color>:\n你的账号已被封停");
    mine.OnSubmit("这个坏人是傻逼");
    zhang.chat->TargetMsgGameInfo("获得<color=#3F6FB5FF>狼皮×2</color>");
    li.chat->TargetMsgGameInfo("获得126经验");
    stage.Settle();

    UIChat& window = *UIChat::singleton(liClient);
    std::vector<std::string> shown;
    for (const Object* line : window.content->object().children()) {
        shown.push_back(line->Get<UIChatEntry>()->text->text);
    }
    EXPECT_THAT(shown, testing::Contains("(FROM)张三:明天上午十点在村口集合，记得带够药水，路上可能会遇到狼群。"));
    EXPECT_THAT(shown, testing::Contains("张三:这个坏人是**"));
    stage.Run(0.5);  // the bubble has faded in
    const Object* bubble = liClient.FindWithTag("ChatBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->parent(), &liClient.See(zhang)->object());
    shooter.Take("chat-window");
    EXPECT_THAT(shooter.list().AllText(), testing::HasSubstr("\n这个坏人是**\n"));  // the bubble

    Input& input = Input::Of(liClient);
    input.PressKey(Key::Return);
    stage.Frames();
    input.ReleaseKey(Key::Return);
    input.TypeText("好的，");
    input.Compose("mingtian");
    window.bacgroundToggle->SetIsOn(true);
    stage.Frames(2);
    shooter.Take("chat-window-typing");
}

class ChatInTown : public ShippedChat {
protected:
    ChatInTown() : ShippedChat("ChatTown") {}
};

TEST_F(ChatInTown, AHotKeyTypedIntoTheChatOpensNoWindow) {
    stage.Settle();
    Input& input = Input::Of(liClient);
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

    press(Key::Return);
    press(Key::I, "i");
    EXPECT_TRUE(bag.IsShown());
}

}  // namespace
}  // namespace qinglan
