/*
 * Builds one sample window on the project's own Theme.yaml, draws it at three screen sizes and
 * checks that each active, non-empty text fits its box and keeps within the screen's left and
 * right edges. The fixture links the real art folder into a temporary content folder and loads the
 * theme next to the sample, so the measures under test are those of the theme itself. The test
 * fills in the name field and the server choice once, then for each size resizes, runs frames and
 * takes a picture before it measures anything.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameTypes.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/widgets/Dropdown.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Text.h"

#include "support/Places.h"
#include "support/Shots.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

// A window of every kind of widget that the theme offers, anchored to each side of the screen.
constexpr std::string_view sample = R"(
name: Sample
base: ScreenCanvas
children:
  Window:
    base: Window
    RectTransform: { anchor: Center, size: [560, 520] }
    children:
      Title: { children: { Text: { Text: { text: 设置 } } } }
      Body:
        RectTransform: { anchor: Stretch, offset: [0, 30], size: [-40, -120] }
        ColumnLayout: { spacing: 10 }
        children:
          Name: { base: TextField }
          Music: { base: Switch, children: { Text: { Text: { text: 音乐 } } } }
          Volume: { base: SliderBar }
          Server: { base: ChoiceBox }
          Health: { base: ProgressBar, children: { Text: { Text: { text: 320 / 500 } } } }
          Slots:
            RectTransform: { size: [520, 64] }
            RowLayout: { spacing: 8 }
            children:
              A: { base: SlotFrame, children: { Amount: { children: { Text: { Text: { text: "99" } } } } } }
              B: { base: SlotFrame }
          Buttons:
            RectTransform: { size: [520, 52] }
            RowLayout: { spacing: 16, childAlignment: MiddleCenter }
            children:
              Ok: { base: TextButton, children: { Text: { Text: { text: 确定 } } } }
              Cancel: { base: WarmButton, children: { Text: { Text: { text: 取消 } } } }
  Corner:
    base: IconButton
    RectTransform: { anchor: BottomRight, offset: [-20, -20] }
    children: { Caption: { Text: { text: 背包 } } }
  Note:
    base: Label
    RectTransform: { anchor: TopLeft, offset: [20, 20], size: [300, 60] }
    Text: { text: "<color=#C94F3D>警告</color>：<b>背包</b>已满，请整理后再拾取物品。", wrap: true, alignment: UpperLeft }
)";

// Copies the stream buffer whole, line breaks included. A file that cannot be opened gives an
// empty string and no error here.
std::string FileText(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream{path}.rdbuf();
    return text.str();
}

class Theme : public testing::Test {
protected:
    Theme() {
        // The link must stand before the content is loaded from this folder, which is why the
        // world is built in the body and not in the initializer list.
        std::filesystem::create_directory_symlink(ProjectFolder() / "content" / "art", folder.path() / "art");
        const std::filesystem::path theme = ProjectFolder() / "content" / "ui" / "Theme.yaml";
        world.emplace(LoadContent(GameTypes(),
                                  {.folders = {folder.path()},
                                   .files = {{"Theme.yaml", FileText(theme)}, {"Sample.yaml", std::string{sample}}}}));
    }

    // Declared before the world, so it is destroyed after it and the folder outlasts the world
    // loaded from it.
    TemporaryFolder folder;
    std::optional<TestWorld> world;
};

TEST_F(Theme, EveryTextFitsItsBoxOnAPhoneAMonitorAndAnOldScreen) {
    Object& ui = world->Make("Sample");
    InputField& name = *ui.Find("Window/Body/Name")->Get<InputField>();
    name.SetText("青岚山下的少年");
    name.ActivateInputField();
    Input::Of(*world).Compose("qing");  // shown at the caret, underlined, until it is chosen
    ui.Find("Window/Body/Server")->Get<Dropdown>()->SetOptions({"一区 青岚"});
    ScreenShooter shooter(*world, {1280, 720});
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{1024, 768}}) {
        shooter.Resize(size);
        world->Frames();
        shooter.Take(fmt::format("theme-{}x{}", size.x, size.y));
        for (const Text* text : ui.GetAllInChildren<Text>()) {
            // An empty or switched-off text shows nothing, so its box is not held to any size.
            if (text->text.empty() || !text->object().isActive()) continue;
            const Bounds box = text->rectTransform()->screenRect();
            const LaidOutText laid = text->LaidOut();
            // Half a pixel of slack absorbs rounding in the scaled sizes: a text 100.4 wide passes
            // in a box of 100, one of 100.6 does not.
            EXPECT_LE(laid.size.x, box.size().x + 0.5f) << text->text << " at " << fmt::format("{}", size);
            EXPECT_LE(laid.size.y, box.size().y + 0.5f) << text->text << " at " << fmt::format("{}", size);
            // A label stretched over its frame stays within it; a caption may hang below its button.
            const RectTransform& own = *text->rectTransform();
            const Bounds parent = text->object().parent()->Get<RectTransform>()->screenRect();
            // Anchors from (0, 0) to (1, 1) mean stretched on both axes; a text anchored otherwise
            // is not held to its parent.
            if (own.anchorMin == Vec2(0, 0) && own.anchorMax == Vec2(1, 1)) {
                // Both corners are drawn in by half a pixel, so a label exactly as large as its
                // frame passes. Two opposite corners are enough for an upright box.
                EXPECT_TRUE(parent.Contains(box.min + 0.5f) && parent.Contains(box.max - 0.5f)) << text->text;
            }
            EXPECT_GE(box.min.x, 0) << text->text;
            EXPECT_LE(box.max.x, size.x) << text->text;
        }
    }
}

}  // namespace
}  // namespace qinglan
