/*
 * Checks who receives party and world lines and what a world line costs, with three players on one
 * staged server. Lines are typed on the clients' copies, while coins are set and read on the
 * server's objects. Each exchange needs stage.Settle() before its outcome can be seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/EntityWorld.h"
#include "social/chat/ChatLog.h"

namespace qinglan::entitytest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GroupChannels : public testing::Test {
protected:
    // Declared before the players, since Join uses it while they are being initialized.
    Stage stage{ContentOf(CreatureTypes(), R"(
name: Square
NetworkManager: { visRange: 15 }
children:
  Ground: { position: [-40, -20], NavSurface: { size: [80, 40] } }
---
name: Talker
base: Hero
Player: { boolChatBalloon: true, chatBubble: Bubble }
---
)" + creatureTemplates),
                "Square"};

    struct Joined {
        Player& player;
        Peer& client;

        PlayerChat& chat() const { return *client.See(*player.chat); }
        PlayerParty& party() const { return *client.See(*player.party); }
        Synced<int64_t>& coins() const { return player.object().Get<PlayerItemMall>()->coins; }
        std::vector<std::string> Said(ChatChannel channel) const { return ChatLog::Of(client).Messages(channel); }
    };

    Joined Join(std::string name, Vec2 position) {
        Player& player = stage.server.Make<Player>("Talker", position);
        player.object().name = std::move(name);
        Peer& client = stage.Join(player.object());
        return {player, client};
    }

    // Ann and Bob are a party, Carol stands far away and alone.
    Joined ann = Join("Ann", {-30, 0});
    Joined bob = Join("Bob", {-28, 0});
    Joined carol = Join("Carol", {30, 0});

    // The settle between the two commands matters: the invitation has to arrive before Bob can
    // accept it. The assertion stops a test whose party was never formed.
    void SetUp() override {
        stage.Settle();
        ann.party().CmdInvite("Bob");
        stage.Settle();
        bob.party().CmdAcceptInvite();
        stage.Settle();
        ASSERT_TRUE(bob.player.party->InParty());
    }
};

TEST_F(GroupChannels, APartyLineReachesEveryMemberTheSenderTooAndNoOneElse) {
    // Bob, who was invited, is the one speaking, so Ann's log shows the line crossing to another
    // member and his own shows the echo.
    EXPECT_EQ(bob.chat().OnSubmit("/p 集合"), "/p ");
    EXPECT_EQ(carol.chat().OnSubmit("/p 有人吗"), "/p ");  // outside a party: the server drops it
    stage.Settle();

    for (const Joined* member : {&ann, &bob}) {
        EXPECT_THAT(member->Said(ChatChannel::Party), ElementsAre("集合")) << member->player.name();
        const ChatMessage& line = ChatLog::Of(member->client).lines().back();
        EXPECT_EQ(line.Construct(), "(队伍)Bob:集合");
    }
    EXPECT_THAT(carol.Said(ChatChannel::Party), IsEmpty());

    // One character over the limit of 70.
    std::string tooLong(71, 'x');
    ann.chat().CmdMsgParty(tooLong);
    stage.Settle();
    EXPECT_THAT(bob.Said(ChatChannel::Party), ElementsAre("集合"));
}

TEST_F(GroupChannels, AWorldLineCostsFiveCoinsAndReachesEveryoneInTheWorld) {
    // Five is the exact price, so Ann ends at 0, and Bob with 4 lies just below it.
    ann.coins() = 5;
    bob.coins() = 4;
    EXPECT_EQ(ann.chat().OnSubmit("/a 卖装备"), "/a ");
    bob.chat().OnSubmit("/a 买装备");  // one coin short: dropped, the coins kept
    stage.Settle();

    for (const Joined* anyone : {&ann, &bob, &carol}) {
        EXPECT_THAT(anyone->Said(ChatChannel::All), ElementsAre("卖装备")) << anyone->player.name();
    }
    EXPECT_EQ(ann.coins().value(), 0);
    EXPECT_EQ(bob.coins().value(), 4);
    // The sender who paid is also told how many are online, here Ann, Bob and Carol. Bob's line
    // was dropped, so he gets no such notice.
    EXPECT_EQ(ann.Said(ChatChannel::Info).back(), "在线人数:3");
    EXPECT_NE(bob.Said(ChatChannel::Info).back(), "在线人数:3");
    // The line stands over the sender's head for those who see it.
    const Object* bubble = bob.client.See(ann.player)->object().Find(fmt::format("Bubble_{}", ann.player.netId()));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Find("Parent/Image/Content")->Get<Text>()->text, "  卖装备  ");

    // A line over the limit costs nothing.
    bob.coins() = 10;
    // Ten coins would pay for two lines, so only the length can be the reason for dropping this
    // one, and an unchanged 10 shows that nothing was charged.
    bob.chat().CmdMsgAll(std::string(71, 'x'));
    stage.Settle();
    EXPECT_EQ(bob.coins().value(), 10);
    EXPECT_THAT(carol.Said(ChatChannel::All), ElementsAre("卖装备"));
}

}  // namespace
}  // namespace qinglan::entitytest
