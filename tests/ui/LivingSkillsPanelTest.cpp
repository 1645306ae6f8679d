// The shipped living-skills window on the stage: each row shows its skill's level and the share of the next level
// already earned, read back from its bar.
#include <gtest/gtest.h>

#include "core/vitals/Energy.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/gathering/PlayerGathering.h"
#include "items/PlayerInventory.h"
#include "platform/view/widgets/Text.h"
#include "support/Stage.h"
#include "ui/UiFixture.h"
#include "ui/gathering/UILivingSkillsInfo.h"

namespace qinglan {
namespace {

// The static local builds the content once for the whole test program. The scene holds little more
// than a ground to stand on and the window itself, so nothing else can cover or change the rows.
std::shared_ptr<const Content> StudyContent() {
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: Study
NetworkManager: { visRange: 30 }
UIItemRarity:
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Screen:
    base: ScreenCanvas
    children:
      LivingSkills: { base: LivingSkillsWindow }
)");
    return content;
}

TEST(LivingSkillsPanel, EachRowShowsItsLevelAndTheShareOfTheNextOneEarned) {
    Stage stage{StudyContent(), "Study"};
    Player& ann = stage.server.Make<Player>("Warrior", {0, 0});
    ann.object().name = "Ann";
    ann.health->SetCurrent(ann.health->max());
    Peer& client = stage.Join(ann.object());
    UILivingSkillsInfo& panel = *client.FindAll<UILivingSkillsInfo>().front();
    panel.Show();
    // Levels and experience are written straight to the server's player, while the panel belongs
    // to the client. 4 of the 6 needed is 66.67%.
    ann.gathering->fishLevel = 3;  // needs 6
    ann.gathering->fishExp = 4;
    // 7 of 3 would be 233%, but the row stops at 100.00%.
    ann.gathering->oreLevel = 2;  // needs 3, and has carried more from a large gain
    ann.gathering->oreExp = 7;
    stage.Settle();

    // Finds a text by its path inside the window, so the row and part names must match the object
    // names in the shipped window exactly.
    const auto text = [&](std::string_view row, std::string_view part) {
        return panel.object().Find("Window/Rows/" + std::string{row} + "/" + std::string{part})->Get<Text>()->text;
    };
    struct Row {
        const char* name;
        const char* title;
        const char* level;
        const char* percent;
    };
    // Planting and crafting are never touched above and show the start: level 1 with nothing
    // earned.
    for (const Row& row : {Row{"Fishing", "钓鱼:", "Lv3", "66.67%"}, Row{"Planting", "种植:", "Lv1", "0.00%"},
                           Row{"Mining", "采矿:", "Lv2", "100.00%"}, Row{"Crafting", "制作:", "Lv1", "0.00%"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text(row.name, "Name"), row.title);
        EXPECT_EQ(text(row.name, "Level"), row.level);
        EXPECT_EQ(text(row.name, "Percent"), row.percent);
    }
}

}  // namespace
}  // namespace qinglan
