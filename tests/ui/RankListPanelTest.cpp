/*
 * Builds a small scene around a rank panel, sends a list from the server to a joined client and
 * checks the rows and the range text of each page visited. The scene is generated as text; the
 * fixture then fills a player's list, joins a client as that player and returns the shown panel.
 * Presses run that client's frames, so the panel must be opened before a button is pressed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/content/TypeRegistry.h"
#include "platform/view/widgets/Text.h"
#include "support/Stage.h"
#include "ui/UiTypes.h"
#include "ui/ranking/UIRankList.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

std::shared_ptr<const Content> RankPanelContent() {
    TypeRegistry types;
    types.Add<NetworkManager, NetworkIdentity, Text>();
    AddCoreTypes(types);
    AddUiTypes(types);
    std::string slots;
    std::string rows;
    for (int i = 0; i < 10; ++i) {
        slots += fmt::format("{}Panel/Row{}", i ? ", " : "", i);
        // Ten spaces put each row beside Range under the panel's children, and the closing newline
        // lets the separator after the last row start a line of its own.
        rows += fmt::format("          Row{}: {{ base: Row }}\n", i);
    }
    return ContentOf(types, fmt::format(R"(
name: Square
NetworkManager:
children:
  Ranks:
    UIRankList: {{ panel: Panel, rangeText: Panel/Range, slots: [{}] }}
    children:
      Panel:
        active: false
        children:
          Range: {{ Text: }}
{}---
name: Row
CombatEffectivenessSlot:
  {{ ranking: Ranking, playerName: Name, className: Class, guildNmae: Guild, level: Level,
    combatEffectiveness: Power }}
children:
  {{ Ranking: {{ Text: }}, Name: {{ Text: }}, Class: {{ Text: }}, Guild: {{ Text: }}, Level: {{ Text: }},
    Power: {{ Text: }} }}
---
name: Reader
NetworkIdentity:
Level:
Health:
PlayerOwnerSyncVar: {{ ownerOnly: true }}
Player:
)",
                                        slots, rows));
}

// A reader whose client received a list of `rows` rows, "R1" with power 1000 down to "Rn".
class RankListPanel : public testing::Test {
protected:
    Stage stage{RankPanelContent(), "Square"};

    UIRankList& OpenWith(int rows) {
        Player& reader = stage.server.Make<Player>("Reader");
        reader.object().name = "Ann";
        CombatEffectivenessRankList list;
        for (int i = 1; i <= rows; ++i) {
            // Values follow from i, so a row can be checked by hand: i = 13 is odd and gets a
            // guild, level 30 + 13 = 43 and power 1000 - 13 = 987, while i = 91 wraps to level 31.
            list.push_back({.playername = fmt::format("R{}", i),
                            .className = "弓手",
                            .guild = i % 2 ? "青岚会" : "-",
                            .combatEffectiveness = 1000 - i,
                            .level = 30 + i % 30});
        }
        // The list is in place before the client joins, so the panel is tested on data that was
        // there from the start, not on a later change.
        reader.ownerSyncVar->SetRankList(std::move(list));
        _client = &stage.Join(reader.object());
        stage.Settle();
        UIRankList& panel = *_client->FindAll<UIRankList>().at(0);
        panel.Show();
        _client->Frames();
        return panel;
    }

    // Each slot as "rank name class guild level power", hidden ones as "".
    static std::vector<std::string> Shown(const UIRankList& panel) {
        std::vector<std::string> lines;
        for (const Ref<CombatEffectivenessSlot>& slot : panel.slots) {
            // Texts of a hidden slot are not read, so whatever an earlier page left in them cannot
            // affect a comparison.
            lines.push_back(!slot->object().activeSelf()
                                ? ""
                                : fmt::format("{} {} {} {} {} {}", slot->ranking->text, slot->playerName->text,
                                              slot->className->text, slot->guildNmae->text, slot->level->text,
                                              slot->combatEffectiveness->text));
        }
        return lines;
    }

    void Press(UIRankList& panel, void (UIRankList::*button)()) {
        (panel.*button)();
        _client->Frames();
    }

private:
    // Null until OpenWith has joined the reader, so Press may only follow it.
    Peer* _client = nullptr;
};

TEST_F(RankListPanel, TheSecondPageOfThirteenRowsShowsThreeAndHidesTheRest) {
    UIRankList& panel = OpenWith(13);
    EXPECT_EQ(panel.rangeText->text, "1~10");
    EXPECT_EQ(Shown(panel).front(), "1 R1 弓手 青岚会 31 999");
    EXPECT_EQ(Shown(panel).back(), "10 R10 弓手 - 40 990");

    Press(panel, &UIRankList::PageDown);
    // The range counts full pages and is not cut to the list: 13 rows still read 11~20, with three
    // slots filled and seven hidden.
    EXPECT_EQ(panel.rangeText->text, "11~20");
    EXPECT_THAT(Shown(panel), ElementsAre("11 R11 弓手 青岚会 41 989", "12 R12 弓手 - 42 988",
                                          "13 R13 弓手 青岚会 43 987", "", "", "", "", "", "", ""));

    // A page past the end hides every slot.
    Press(panel, &UIRankList::PageDown);
    EXPECT_EQ(panel.rangeText->text, "21~30");
    EXPECT_THAT(Shown(panel), ElementsAreArray(std::vector<std::string>(10, "")));
}

TEST_F(RankListPanel, PagesStopAtTheFirstAndTheTenth) {
    UIRankList& panel = OpenWith(100);
    Press(panel, &UIRankList::PageUp);
    EXPECT_EQ(panel.initialIndex, 0);
    EXPECT_EQ(panel.rangeText->text, "1~10");

    // Nine presses reach index 90, the tenth page; the other three must change nothing.
    for (int page = 0; page < 12; ++page) Press(panel, &UIRankList::PageDown);
    EXPECT_EQ(panel.initialIndex, 90);
    EXPECT_EQ(panel.rangeText->text, "91~100");
    EXPECT_EQ(Shown(panel).front(), "91 R91 弓手 青岚会 31 909");
    EXPECT_EQ(Shown(panel).back(), "100 R100 弓手 - 40 900");

    // One step back lands on 81, so the surplus presses were not counted up behind the limit.
    Press(panel, &UIRankList::PageUp);
    EXPECT_EQ(panel.rangeText->text, "81~90");
}

}  // namespace
}  // namespace qinglan
