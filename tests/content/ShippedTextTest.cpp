#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Text.h"
#include "support/Places.h"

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

}  // namespace
}  // namespace qinglan
