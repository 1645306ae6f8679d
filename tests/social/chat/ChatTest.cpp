/*
 * Plays chat through a staged server and its clients. A line goes in at a client's own copy of the
 * player's chat, through OnSubmit or straight through a command, and lands in the logs and bubbles
 * of the clients it reaches. Sent lines can be checked only after stage.Settle() has delivered
 * them, so the tests settle between sending and looking. What OnSubmit returns, and what the
 * sending client logs about a malformed line, can be read at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "social/chat/ChatLog.h"
#include "social/chat/IllegalWordDetection.h"

namespace qinglan::entitytest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// SensitiveWord is registered on top of the creature types because the Words object of the square
// uses it. The bar parts its entries, so 坏蛋 and fuck are two banned words.
std::shared_ptr<const Content> ChatContent() {
    TypeRegistry types = CreatureTypes();
    types.Add<SensitiveWord>();
    return ContentOf(types, R"(
name: Square
NetworkManager: { visRange: 15 }
children:
  Ground: { position: [-40, -20], NavSurface: { size: [80, 40] } }
  Words: { SensitiveWord: { badwords: "坏蛋|fuck" } }
---
name: Talker
base: Hero
Player: { boolChatBalloon: true, chatBubble: Bubble }
---
)" + creatureTemplates);
}

class Chat : public testing::Test {
protected:
    // Has to stay ahead of ann, bob and carol: members are initialized in the order of
    // declaration, and Join already uses the stage.
    Stage stage{ChatContent(), "Square"};

    // Pairs the server's object with the client that plays it. Typed lines and commands go through
    // own(), the client's copy, while messages that the server sends out go through player.chat.
    struct Joined {
        Player& player;
        Peer& client;

        PlayerChat& own() const { return *client.See(*player.chat); }
        const ChatLog& log() const { return ChatLog::Of(client); }
        std::vector<std::string> Said(ChatChannel channel) const { return log().Messages(channel); }
    };

    Joined Join(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Talker", position);
        player.object().name = std::move(name);
        Peer& client = stage.Join(player.object());
        return {player, client};
    }

    // Ann and Bob stand together; Carol is far out of their sight.
    Joined ann = Join("Ann", {-30, 0});
    Joined bob = Join("Bob", {-28, 0});
    // With a visRange of 15, Ann and Bob see each other at a distance of 2, while Carol is 60 from
    // Ann and 58 from Bob.
    Joined carol = Join("Carol", {30, 0});

    // Delivers the joining and the help lines, so a test may read the logs without settling first.
    void SetUp() override { stage.Settle(); }
};

TEST_F(Chat, ANewPlayerIsToldHowToReachEachChannel) {
    EXPECT_THAT(ann.Said(ChatChannel::Info),
                ElementsAre("/w NAME 悄悄话", "/p 队伍", "/g 公会", "/a 喇叭", "点击消息回复"));
    const ChatMessage& first = ann.log().lines().front();
    EXPECT_EQ(first.Construct(), "<b>(信息):</b>/w NAME 悄悄话");
    EXPECT_EQ(first.replyPrefix, "");
}

TEST_F(Chat, AWhisperReachesOnlyItsReceiverAndComesBackToItsSender) {
    // The result is what the input field holds next, here the prefix for another whisper to Carol.
    // Only the blank after the name parts name from message, so the blanks inside the message
    // survive.
    EXPECT_EQ(ann.own().OnSubmit("/w Carol 明天 城门 见"), "/w Carol ");
    stage.Settle();

    const ChatMessage& received = carol.log().lines().back();
    EXPECT_EQ(received.channel, ChatChannel::Whisper);
    EXPECT_EQ(received.Construct(), "(FROM)Ann:明天 城门 见");
    EXPECT_EQ(received.replyPrefix, "/w Ann ");
    // Both ends log the same text, but each reply prefix names the other side: Carol's answers
    // Ann, Ann's goes on to Carol.
    const ChatMessage& sent = ann.log().lines().back();
    EXPECT_EQ(sent.Construct(), "(TO)Carol:明天 城门 见");
    EXPECT_EQ(sent.replyPrefix, "/w Carol ");
    EXPECT_THAT(bob.Said(ChatChannel::Whisper), IsEmpty());

    ann.own().OnSubmit("/w Nobody 在吗");  // not online: dropped without a word
    stage.Settle();
    // Messages gives the bare texts of one channel. A single entry shows that the whisper to
    // Nobody left no echo with its sender either.
    EXPECT_THAT(ann.Said(ChatChannel::Whisper), ElementsAre("明天 城门 见"));
}

TEST_F(Chat, LocalChatReachesThoseWhoSeeTheSpeakerWithABubble) {
    EXPECT_EQ(ann.own().OnSubmit("大家好"), "");
    stage.Settle();

    for (const Joined* near : {&ann, &bob}) {
        const ChatMessage& line = near->log().lines().back();
        EXPECT_EQ(line.channel, ChatChannel::Local);
        EXPECT_EQ(line.Construct(), "Ann:大家好");
        EXPECT_EQ(line.replyPrefix, "/w Ann ");
    }
    EXPECT_THAT(carol.Said(ChatChannel::Local), IsEmpty());

    // The bubble hangs on Bob's copy of Ann and carries her netId in its name. Its text is the
    // line with two blanks on either side.
    const Object* bubble = bob.client.See(ann.player)->object().Find(fmt::format("Bubble_{}", ann.player.netId()));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Find("Parent/Image/Content")->Get<Text>()->text, "  大家好  ");
}

TEST_F(Chat, ASpeakersNewLineTakesThePlaceOfTheirBubbleAndLeavesOthersBubbles) {
    ann.own().OnSubmit("大家好");
    bob.own().OnSubmit("你好");
    stage.Settle();
    ann.own().OnSubmit("再见");
    stage.Settle();

    // Collects by tag and not by name, so an old bubble left beside the new one would show up as a
    // second entry.
    const auto bubblesOver = [&](const Player& speaker) {
        std::vector<std::string> shown;
        for (const Object* child : bob.client.See(speaker)->object().children()) {
            if (child->tag == "ChatBubble") shown.push_back(child->Find("Parent/Image/Content")->Get<Text>()->text);
        }
        return shown;
    };
    EXPECT_THAT(bubblesOver(ann.player), ElementsAre("  再见  "));
    EXPECT_THAT(bubblesOver(bob.player), ElementsAre("  你好  "));
}

TEST_F(Chat, WhatAPlayerTypesIsShownAsTyped) {
    ann.own().OnSubmit("<color=red>系统</color>:\n你被封号了");
    stage.Settle();
    EXPECT_THAT(bob.Said(ChatChannel::Local), ElementsAre("<color=red>系统</color>:\n你被封号了"));

    const Object* bubble = bob.client.See(ann.player)->object().Find(fmt::format("Bubble_{}", ann.player.netId()));
    ASSERT_NE(bubble, nullptr);
    const Text& content = *bubble->Find("Parent/Image/Content")->Get<Text>();
    // The tags and the line break travel unchanged, so it is the bubble's text settings that keep
    // them from taking effect as markup or as a second line.
    EXPECT_FALSE(content.richText);
    EXPECT_TRUE(content.singleLine);
}

TEST_F(Chat, BannedWordsAreMaskedByTheSendingClientAndNotByTheServer) {
    std::vector<std::string> submitted;
    // The listener hears the line after masking. In 坏 蛋 the blank between the two characters is
    // masked as well, which makes three stars, and the /w Bob in front of FUCK stays as it was.
    ann.own().onSubmit.AddListener([&](const std::string& text) { submitted.push_back(text); });
    ann.own().OnSubmit("你是坏 蛋");
    ann.own().OnSubmit("/w Bob FUCK");
    stage.Settle();
    EXPECT_THAT(submitted, ElementsAre("你是***", "/w Bob ****"));
    EXPECT_THAT(bob.Said(ChatChannel::Local), ElementsAre("你是***"));
    EXPECT_THAT(bob.Said(ChatChannel::Whisper), ElementsAre("****"));

    // A client of its own making reaches the others as it wrote: the server never filters.
    ann.own().CmdMsgLocal("坏蛋");
    stage.Settle();
    EXPECT_EQ(bob.Said(ChatChannel::Local).back(), "坏蛋");
}

TEST_F(Chat, TheServerDropsALineLongerThanTheLimit) {
    // Seventy characters of three bytes each are 210 bytes and still pass, so the limit counts
    // characters; one more character is refused. The commands are called directly, without
    // OnSubmit in between.
    std::string longest;
    for (int i = 0; i < 70; ++i) longest += "好";
    ann.own().CmdMsgLocal(longest);
    ann.own().CmdMsgLocal(longest + "!");
    ann.own().CmdMsgWhisper("Bob", longest + "!");
    ann.own().CmdMsgWhisper("BobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBobBob", "名字不算");
    ann.own().CmdMsgWhisper("Bob", longest);  // the name does not count
    stage.Settle();
    EXPECT_THAT(bob.Said(ChatChannel::Local), ElementsAre(longest));
    EXPECT_THAT(bob.Said(ChatChannel::Whisper), ElementsAre(longest));
}

TEST_F(Chat, TypedLinesChooseTheirChannelByTheirBeginning) {
    struct Case {
        const char* typed;
        const char* next;  // what the input field holds afterwards
        const char* logged;  // on the sender's client; "" for nothing
    };
    // The two parts around the slash in the logged text are the name and the message as parsed.
    // Without a blank after Bob neither is found, giving "/"; with the blank the name is known and
    // only the message is empty, giving "Bob/".
    const Case cases[] = {
        {"/w Bob", "", "invalid whisper format: /"},
        {"/w Bob ", "", "invalid whisper format: Bob/"},
        {"/wBob 你好", "", "invalid whisper format: /"},
        {"/w Ann 你好", "", "cant whisper to self"},
        {"/p 集合", "/p ", ""},  // outside a party: the server drops it, the field keeps the channel
        {"/p", "", ""},
        {"/pa 集合", "", ""},
        {"/g    ", "", ""},
        {"/g 公会战", "/g ", ""},
        {"/a 卖装备", "/a ", ""},
        {"/x 你好", "", ""},
        {" \n ", "", ""},
    };
    int submitted = 0;
    ann.own().onSubmit.AddListener([&](const std::string&) { ++submitted; });
    for (const Case& c : cases) {
        EXPECT_EQ(ann.own().OnSubmit(c.typed), c.next) << c.typed;
        // Take has to use up what it counts: "/w Bob" and "/wBob 你好" log the same text, and each
        // expects exactly one.
        if (*c.logged) {
            EXPECT_EQ(ann.client.logged.Take(c.logged), 1) << c.typed;
        }
    }
    // Twelve cases give eleven calls, so the listener also hears lines that are then refused for
    // their format.
    EXPECT_EQ(submitted, static_cast<int>(std::size(cases)) - 1);  // not for the blank line
    stage.Settle();
    // A prefix kept in the field says nothing about delivery: the /p, /g and /a lines kept theirs
    // and still reach no log.
    for (const Joined* anyone : {&ann, &bob, &carol}) {
        for (ChatChannel channel :
             {ChatChannel::Whisper, ChatChannel::Local, ChatChannel::Party, ChatChannel::Guild, ChatChannel::All}) {
            EXPECT_THAT(anyone->Said(channel), IsEmpty());
        }
    }
}

TEST_F(Chat, TheServerTellsOnePlayerOrEveryone) {
    ann.player.chat->TargetMsgInfo("背包已满");
    ann.player.chat->TargetMsgGameInfo("获得10经验");
    ann.player.chat->SendGlobalMessage("Bob加入了游戏");
    stage.Settle();
    EXPECT_EQ(ann.Said(ChatChannel::Info).back(), "Bob加入了游戏");
    // The order of sending decides the places. Among the Info lines the global message is last and
    // 背包已满 second to last, but in the whole log 获得10经验 stands between them.
    EXPECT_EQ(ann.Said(ChatChannel::Info).end()[-2], "背包已满");
    EXPECT_THAT(ann.Said(ChatChannel::GameInfo), ElementsAre("获得10经验"));
    EXPECT_EQ(ann.log().lines().back().Displayed(), "<b>(信息):</b>Bob加入了游戏");
    EXPECT_EQ(ann.log().lines().end()[-2].Displayed(), "获得10经验");  // bare
    for (const Joined* other : {&bob, &carol}) EXPECT_EQ(other->Said(ChatChannel::Info).back(), "Bob加入了游戏");
    EXPECT_THAT(bob.Said(ChatChannel::GameInfo), IsEmpty());
}

TEST(HostChat, TheHostsOwnPlayerChatsLikeAnyOtherAndSeesEachLineOnce) {
    Stage stage{ChatContent(), "Square", Stage::Start::Host};
    Player& host = stage.server.Make<Player>("Talker", {0, 0});
    host.object().name = "Host";
    // The host's player is tied to the server's own connection, so its chat is used directly, with
    // no client copy to look up, and its log is read from stage.server.
    stage.server.network().server.AddPlayerForConnection(*stage.server.atServer, host.object());
    Player& guest = stage.server.Make<Player>("Talker", {1, 0});
    guest.object().name = "Guest";
    Peer& guestClient = stage.Join(guest.object());
    stage.Settle();

    EXPECT_EQ(host.chat->OnSubmit("欢迎坏蛋"), "");
    guestClient.See(*guest.chat)->OnSubmit("/w Host 谢谢");
    stage.Settle();
    const ChatLog& hosts = ChatLog::Of(stage.server);
    // Exactly one entry: a line that came both from the server side and from the client side of
    // the host would be listed twice.
    EXPECT_THAT(hosts.Messages(ChatChannel::Local), ElementsAre("欢迎**"));
    EXPECT_THAT(hosts.Messages(ChatChannel::Whisper), ElementsAre("谢谢"));
    EXPECT_EQ(hosts.Messages(ChatChannel::Info).size(), 5u);  // the help, once
    EXPECT_THAT(ChatLog::Of(guestClient).Messages(ChatChannel::Local), ElementsAre("欢迎**"));
}

}  // namespace
}  // namespace qinglan::entitytest
