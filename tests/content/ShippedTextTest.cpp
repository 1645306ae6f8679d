#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameTypes.h"
#include "core/skills/ScriptableSkill.h"
#include "items/Item.h"
#include "items/ScriptableItem.h"
#include "items/UIItemRarity.h"
#include "platform/base/Text.h"
#include "platform/scene/content/ContentLoader.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

bool IsChinese(char16_t unit) {
    return (unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0x3000 && unit <= 0x303F) ||
           (unit >= 0xFF00 && unit <= 0xFFEF);
}

// Chinese text takes the full-width colon; an ASCII one touching a Chinese character is a slip of the keyboard.
TEST(ShippedText, ChineseTextUsesTheFullWidthColon) {
    int lines = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ProjectFolder() / "content")) {
        if (entry.path().extension() != ".yaml") continue;
        std::ifstream file(entry.path());
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            ++lines;
            const std::u16string units = ToUtf16(line.substr(0, line.find(" #")));
            for (size_t i = 0; i < units.size(); ++i) {
                if (units[i] != u':') continue;
                const bool touches =
                    (i > 0 && IsChinese(units[i - 1])) || (i + 1 < units.size() && IsChinese(units[i + 1]));
                EXPECT_FALSE(touches) << entry.path().filename() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(lines, 100);  // the content was found
}

// A tooltip as a player first meets it, on a fresh copy of an item or on a skill at its first level, names every value
// it speaks of: a placeholder that nothing fills shows as braces in the game.
TEST(ShippedText, EveryItemAndSkillTooltipHasEveryPlaceholderFilled) {
    Stage stage{LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}}), "Main"};
    const Content& content = stage.server.content();
    // The game's own rarity table, which colours the names.
    const UIItemRarity* rarities = stage.server.FindAll<UIItemRarity>().front();
    int tips = 0;
    for (const ScriptableItem* item : ScriptableItem::All(content)) {
        const std::string tip = Item(*item).ToolTip(rarities);
        EXPECT_FALSE(tip.empty()) << item->name();
        EXPECT_EQ(tip.find('{'), std::string::npos) << item->name() << ": " << tip;
        ++tips;
    }
    for (const ScriptableSkill* skill : content.All<ScriptableSkill>()) {
        const std::string tip = skill->ToolTip(1);
        EXPECT_EQ(tip.find('{'), std::string::npos) << skill->name() << ": " << tip;
        ++tips;
    }
    EXPECT_GT(tips, 100);
}

}  // namespace
}  // namespace qinglan
