/*
 * Checks a single-line text field through simulated keys, typed text, compositions, pointer and
 * clipboard. The fixture makes a field limited to 8 with a hint, and another box to click on when
 * focus should leave. Helpers queue input and step a frame; the tests then compare the stored
 * text, the text shown, the caret and the events heard. Caret and selection are byte offsets into
 * UTF-8 text, while the limit counts UTF-16 units, so the two numbers differ for the same text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/GameTypes.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Painter.h"
#include "platform/view/widgets/Text.h"

#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;

class InputFieldTest : public testing::Test {
public:
    InputFieldTest()
        : world(ContentOf(GameTypes(), R"(
name: Ui
RectTransform: { anchor: Stretch }
CanvasScaler: {}
children:
  Field:
    RectTransform: { anchor: TopLeft, offset: [0, 0], size: [300, 40] }
    Image: {}
    InputField: { textComponent: Text, placeholder: Hint, characterLimit: 8 }
    children:
      Hint:
        RectTransform: { anchor: Stretch }
        Text: { text: 输入名字, richText: false }
      Text:
        RectTransform: { anchor: Stretch }
        Text: { richText: false, singleLine: true, wrap: false, alignment: UpperLeft }
  Elsewhere:
    RectTransform: { anchor: TopLeft, offset: [0, 100], size: [100, 40] }
    Image: {}
)")) {
        // The clipboard becomes a string of the fixture, so tests neither read nor change that of
        // the machine they run on.
        input.readClipboard = [this] { return clipboard; };
        input.writeClipboard = [this](const std::string& text) { clipboard = text; };
    }

    void Frame() {
        Painter::Of(world).Paint(drawn);
        world.Frames();
    }
    // The frame runs while the key is down. The release gets no frame of its own and is seen with
    // the next one.
    void Press(Key key) {
        input.PressKey(key);
        Frame();
        input.ReleaseKey(key);
    }
    // The held key goes down first and comes up last, so it is down during the frame in which the
    // other key is handled.
    void Chord(Key held, Key key) {
        input.PressKey(held);
        Press(key);
        input.ReleaseKey(held);
    }
    // Characters arrive as text and not as key presses, which is also how a committed composition
    // comes in.
    void Type(std::string_view text) {
        input.TypeText(text);
        Frame();
    }
    void ClickAt(Vec2 point) {
        input.MoveMouse(point);
        Frame();
        input.PressMouse();
        Frame();
        input.ReleaseMouse();
        Frame();
    }

    // The members below are initialised from the world and from one another, so their order
    // matters; Field and Text are looked up in the Ui made just above them.
    TestWorld world;
    Input& input = Input::Of(world);
    Object& ui = world.Make("Ui");
    InputField& field = *ui.Find("Field")->Get<InputField>();
    Text& shown = *ui.Find("Field/Text")->Get<Text>();
    std::string clipboard;
    DrawList drawn;
};

TEST_F(InputFieldTest, EditsMoveTheCaretAndKeepToTheLimit) {
    struct Case {
        std::string name;
        std::function<void(InputFieldTest&)> steps;
        std::string text;
        // Counted in bytes: one Chinese character takes 3, so eight of them end at 24; three emoji
        // after 'ab' end at 2 + 3 * 4 = 14.
        size_t caret;
    };
    const Case cases[] = {
        {"insert before the last", [](auto& t) { t.Type("abc"), t.Press(Key::LeftArrow), t.Type("X"); }, "abXc", 3},
        {"erase a whole character", [](auto& t) { t.Type("你好"), t.Press(Key::Backspace); }, "你", 3},
        {"delete at the start", [](auto& t) { t.Type("abc"), t.Press(Key::Home), t.Press(Key::Delete); }, "bc", 0},
        {"replace a selection",
         [](auto& t) {
             t.Type("abcdef");
             // Shift stays down over both presses, so the selection reaches from 6 back to 4. The
             // typed letter replaces 'ef' and leaves the caret at 5.
             t.input.PressKey(Key::LeftShift);
             t.Press(Key::LeftArrow), t.Press(Key::LeftArrow);
             t.input.ReleaseKey(Key::LeftShift);
             t.Type("Z");
         },
         "abcdZ", 5},
        {"the limit counts characters", [](auto& t) { t.Type("一二三四五六七八九十"); }, "一二三四五六七八", 24},
        // The limit counts UTF-16 units, as the server does: a character beyond the basic plane takes two.
        {"the limit counts UTF-16 units", [](auto& t) { t.Type("ab😀😀😀😀"); }, "ab😀😀😀", 14},
        {"a paste stops before a character that does not fit",
         [](auto& t) {
             // Seven units are taken and an emoji needs two, which would make nine; it is left out
             // whole, never split.
             t.clipboard = "😀😀";
             t.Type("abcdefg"), t.Chord(Key::LeftControl, Key::V);
         },
         "abcdefg", 7},
        {"a committed composition keeps to the limit",
         [](auto& t) {
             t.Type("abcdef");
             // The composition is longer than the room left, and that is allowed, since the limit
             // applies to what is committed: 6 units plus two of the three characters.
             t.input.Compose("yiersan");
             t.Frame();
             t.input.Compose("");
             t.Type("一二三");
         },
         "abcdef一二", 12},
        {"text set from code keeps to the limit", [](auto& t) { t.field.SetText("😀😀😀😀😀"); }, "😀😀😀😀", 16},
        {"cut all",
         [](auto& t) { t.Type("abc"), t.Chord(Key::LeftControl, Key::A), t.Chord(Key::LeftControl, Key::X); }, "", 0},
        {"paste one line",
         [](auto& t) {
             // The line break is dropped on the way into the field, and the caret ends behind the
             // 'y'.
             t.clipboard = "x\ny";
             t.Type("ab"), t.Press(Key::LeftArrow), t.Chord(Key::LeftControl, Key::V);
         },
         "axyb", 3},
        {"numbers only",
         [](auto& t) {
             t.field.contentType = ContentType::IntegerNumber;
             // A minus is taken at the start only, so the second one is dropped along with the
             // letter.
             t.Type("-1a2-3");
         },
         "-123", 4},
    };
    for (const Case& c : cases) {
        // The cases share one field, so its text and content type are reset before each of them.
        field.SetTextWithoutNotify("");
        field.contentType = ContentType::Standard;
        field.ActivateInputField();
        c.steps(*this);
        EXPECT_EQ(field.text(), c.text) << c.name;
        EXPECT_EQ(field.caret(), c.caret) << c.name;
        // An anchor equal to the caret means that no selection is left over.
        EXPECT_EQ(field.selectionAnchor(), c.caret) << c.name;
    }
    // The paste cleaned its own copy of the text; the line break is still on the clipboard.
    EXPECT_EQ(clipboard, "x\ny");
}

TEST_F(InputFieldTest, APasswordShowsStarsAndIsNeverCopied) {
    field.contentType = ContentType::Password;
    field.ActivateInputField();
    Type("秘密ab");
    // There is one star for a character, not for a byte: this text is 8 bytes long.
    EXPECT_EQ(shown.text, "****");
    Chord(Key::LeftControl, Key::A);
    Chord(Key::LeftControl, Key::C);
    EXPECT_EQ(clipboard, "");
    EXPECT_EQ(field.text(), "秘密ab");
}

TEST_F(InputFieldTest, TheCompositionShowsAtTheCaretUntilItIsCommitted) {
    field.ActivateInputField();
    Type("ab");
    Press(Key::LeftArrow);
    input.Compose("ni");
    Frame();
    // The unfinished letters appear between 'a' and 'b' in the shown text, while the field's own
    // text stays as it was.
    EXPECT_EQ(shown.text, "anib");
    EXPECT_EQ(field.text(), "ab");
    Press(Key::Return);  // picks the candidate; the line is not sent
    EXPECT_TRUE(field.isFocused());

    input.Compose("");
    input.TypeText("你");
    Frame();
    EXPECT_EQ(shown.text, "a你b");
    // The caret stands behind the new character: 1 byte for 'a' and 3 for the Chinese one.
    EXPECT_EQ(field.caret(), 4u);
}

TEST_F(InputFieldTest, FocusComesByPointerAndReturnSubmitsOnce) {
    std::vector<std::string> heard;
    field.onValueChanged.AddListener([&](const std::string& text) { heard.push_back("changed " + text); });
    field.onSubmit.AddListener([&](const std::string& text) { heard.push_back("submit " + text); });
    field.onEndEdit.AddListener([&](const std::string& text) { heard.push_back("end " + text); });
    Frame();
    EXPECT_TRUE(ui.Find("Field/Hint")->Get<Text>()->enabled());

    ClickAt({20, 20});
    EXPECT_TRUE(field.isFocused());
    // This flag is shared through Input and tells the rest of the game that the keys belong to a
    // field.
    EXPECT_TRUE(input.textInputFocused);
    Type("hi");
    EXPECT_FALSE(ui.Find("Field/Hint")->Get<Text>()->enabled());
    Press(Key::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(input.textInputFocused);
    EXPECT_EQ(EventSystem::Of(world).selected(), nullptr);

    ClickAt({20, 20});
    field.SetText("hi");  // a panel writing the same text each frame changes nothing
    // The click lands on the other box. Losing focus this way ends the edit without a submit,
    // which is why the last entry heard is a lone 'end hi'.
    ClickAt({50, 120});
    EXPECT_FALSE(field.isFocused());
    EXPECT_THAT(heard, ElementsAre("changed hi", "submit hi", "end hi", "end hi"));

    // A window closed while its field has the keyboard gives the hot keys back.
    ClickAt({20, 20});
    ui.Find("Field")->SetActive(false);
    // Read straight after the field is switched off: the flag must not wait for another frame.
    EXPECT_FALSE(input.textInputFocused);
}

TEST_F(InputFieldTest, APointerPutsTheCaretBetweenCharactersAndDragSelects) {
    field.SetText("abcdef");
    // Characters are 10 wide and the caret goes to the nearest gap: 31 gives 3, and below, 11
    // gives 1 and 52 gives 5.
    ClickAt({31, 10});  // past the middle of 'c' in a half-em font of 20
    EXPECT_EQ(field.caret(), 3u);

    input.MoveMouse({11, 10});
    Frame();
    input.PressMouse();
    Frame();
    input.MoveMouse({52, 10});
    Frame();
    input.ReleaseMouse();
    Frame();
    // The anchor stays where the button went down, and the caret follows the pointer.
    EXPECT_EQ(field.selectionAnchor(), 1u);
    EXPECT_EQ(field.caret(), 5u);
    Painter::Of(world).Paint(drawn);
    EXPECT_TRUE(std::holds_alternative<DrawRect>(drawn.commands().back()));  // the selection
}

}  // namespace
}  // namespace qinglan

namespace qinglan {
namespace {

TEST_F(InputFieldTest, ALongLineShowsThePartAroundTheCaret) {
    // A limit of 0 means no limit; forty characters would not fit otherwise.
    field.characterLimit = 0;
    field.ActivateInputField();
    Type("0123456789012345678901234567890123456789");  // forty half-em characters in a box of thirty
    EXPECT_EQ(shown.text, "012345678901234567890123456789");
    Press(Key::Home);
    Press(Key::End);
    EXPECT_EQ(shown.text, "012345678901234567890123456789");
    // With 42 characters the box begins at the thirteenth, so that the caret at the end stays in
    // view.
    Type("ab");
    EXPECT_EQ(shown.text, "2345678901234567890123456789ab");
    // Erasing moves the window back so that the box stays full. The digits repeat by tens and
    // cannot show where it starts, so the click below reads the position from the caret.
    Press(Key::Backspace);
    Press(Key::Backspace);
    ClickAt({5, 10});  // the first character in the box is the eleventh of the line
    EXPECT_EQ(field.caret(), 10u);
    field.DeactivateInputField();
    Frame();
    EXPECT_EQ(shown.text, field.text().substr(0, 30));  // unfocused, it shows its start
}

}  // namespace
}  // namespace qinglan
