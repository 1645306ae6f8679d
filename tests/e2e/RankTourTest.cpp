// A strong character on the shipped game reads the rank list: it walks up to the rank-list keeper, chooses the list
// in his dialogue, turns to the second page and closes it, only through the mouse at the drawn widgets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/entity/Npc.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "net/database/Database.h"
#include "platform/orm/Store.h"
#include "social/ranking/CombatEffectivenessSystem.h"
#include "support/Tour.h"

namespace qinglan {
namespace {

class RankTour : public Tour {
protected:
    // Characters who entered the world earlier in this server's life, strongest first.
    static void SeedHeroesOfToday(World& server) {
        const char* names[] = {"云中鹤", "风无痕", "林小雨", "铁掌柜", "白露", "青岚剑客",
                               "夜行者", "苏小妹", "赤焰",   "墨白",   "霜月", "北辰"};
        const char* guilds[] = {"风云阁", "-", "青岚会"};
        int32_t power = 3280;
        for (int i = 0; i < 12; ++i, power -= 137) {
            CombatEffectivenessSystem::Of(server).tryAdd(CombatEffectiveness{.playername = names[i],
                                                                             .className = i % 2 ? "弓手" : "战士",
                                                                             .guild = guilds[i % 3],
                                                                             .combatEffectiveness = power,
                                                                             .level = 58 - i * 2});
        }
    }

    static Npc* NpcNamed(World& world, std::string_view name) {
        for (Npc* npc : world.FindAll<Npc>()) {
            if (npc->displayName() == name) return npc;
        }
        return nullptr;
    }
};

TEST_F(RankTour, AStrongCharacterReadsTheRankListAtItsKeeper) {
    Screenful& host = Open(hostData.path(), "rank");
    HostAs(host, "ranker_1");
    CreateCharacter(host, "榜上客");

    // Weeks of play later, as the store has it; and others were in the world before today.
    Database::singleton(host.peer)->connection().Execute("UPDATE characters SET level = 45 WHERE name = ?",
                                                         std::string{"榜上客"});
    SeedHeroesOfToday(host.peer);

    StartFirstCharacter(host);
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    const CombatEffectivenessRankList& copy = me->ownerSyncVar->CeRankList.value();
    ASSERT_EQ(copy.size(), 13U) << "it entered the list as it came into the world";
    EXPECT_TRUE(std::ranges::any_of(copy, [](const CombatEffectiveness& row) { return row.playername == "榜上客"; }));

    // A click chooses the keeper, the next walks up to him, and one in reach opens his dialogue.
    Npc* keeper = NpcNamed(host.peer, "排行榜使者");
    ASSERT_TRUE(keeper);
    ASSERT_TRUE(ClickUntil(host, *keeper, [&] { return host.Shown("Windows/NpcDialogue/Window"); }));
    Frames(2);
    host.Shoot("keeper");
    Object* offer = nullptr;
    for (Text* caption : host.Ui("Windows/NpcDialogue/Window/Offers").GetAllInChildren<Text>()) {
        if (caption->text == "排行榜") offer = caption->object().parent();
    }
    ASSERT_TRUE(offer) << "the keeper offers the list";
    ClickAt(host, host.CentreOf(*offer));
    Frames(2);
    ASSERT_TRUE(host.Shown("Windows/RankList/Window"));
    EXPECT_FALSE(host.Shown("Windows/NpcDialogue/Window"));
    EXPECT_EQ(host.TextAt("Windows/RankList/Window/Pages/Range"), "1~10");
    EXPECT_EQ(host.TextAt("Windows/RankList/Window/Rows/Row0/Name"), "云中鹤");
    EXPECT_EQ(host.TextAt("Windows/RankList/Window/Rows/Row0/Power"), "3280");
    host.Shoot("rank-list");

    Click(host, "Windows/RankList/Window/Pages/Down");
    EXPECT_EQ(host.TextAt("Windows/RankList/Window/Pages/Range"), "11~20");
    EXPECT_EQ(host.TextAt("Windows/RankList/Window/Rows/Row0/Ranking"), "11");
    EXPECT_TRUE(host.Shown("Windows/RankList/Window/Rows/Row2"));
    EXPECT_FALSE(host.Shown("Windows/RankList/Window/Rows/Row3"));
    host.Shoot("rank-list-page-2");

    Click(host, "Windows/RankList/Window/Close");
    EXPECT_FALSE(host.Shown("Windows/RankList/Window"));
}

}  // namespace
}  // namespace qinglan
