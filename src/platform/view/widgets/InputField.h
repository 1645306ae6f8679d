// A line of text the player types: caret and selection (by keys, pointer and double click), copy, cut and paste,
// masking for passwords, a limit, and the composition of an input method shown under the caret until it is committed.
// Text set from code that equals the text already there changes nothing, so a panel can write it every frame.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/base/Names.h"
#include "platform/view/widgets/Selectable.h"

namespace qinglan {

class DrawList;
class Text;

enum class ContentType { Standard, Password, IntegerNumber };

constexpr auto NamesOf(ContentType) {
    return std::array{Named{ContentType::Standard, "Standard"}, Named{ContentType::Password, "Password"},
                      Named{ContentType::IntegerNumber, "IntegerNumber"}};
}

class InputField : public Selectable, public PointerClickHandler, public DragHandler, public SelectHandler {
public:
    Ref<Text> textComponent;  // shows the text; drawn literally, on one line
    Ref<Text> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // in UTF-16 units, as every length of the game; 0 for none
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;  // focus lost or Return pressed
    Event<std::string> onSubmit;  // Return pressed

    void Describe(Fields& f) override;
    void Update() override;  // typing, while focused
    void LateUpdate() override;  // what the text and placeholder show
    void OnDisable() override;  // a hidden field lets go of the keyboard

    const std::string& text() const { return _text; }
    void SetText(const std::string& text);  // tells the listeners only when it differs
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return _focused; }
    void ActivateInputField();  // takes the focus
    void DeactivateInputField();

    // In bytes of `text`; the selection runs from anchor to caret.
    size_t caret() const { return _caret; }
    size_t selectionAnchor() const { return _anchor; }
    // The caret after the last character, nothing selected: where a prepared reply goes on.
    void MoveTextEnd() { _caret = _anchor = _text.size(); }
    const std::string& composition() const { return _composition; }

    // The caret, or the selection behind it, over the shown text; nothing while unfocused.
    void PaintCaret(DrawList& list) const;

    void OnPointerDown(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;
    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    std::string Accepted(std::string_view typed) const;  // what of it the field takes
    void Insert(std::string_view typed);  // in place of the selection
    void Change(std::string text);
    std::string Selected() const;
    std::string Shown() const;
    size_t ShownByte(size_t byte) const;
    size_t ByteAtScreen(Vec2 point) const;
    void FollowCaret(const std::string& shown, size_t caretByte);
    size_t VisibleByte(size_t shownByte) const;

    std::string _text;
    std::string _composition;
    size_t _caret = 0;
    size_t _anchor = 0;
    bool _focused = false;
    double _lastClick = -1;
    double _caretSince = 0;  // when the caret last moved: it shows at once, then blinks
    size_t _caretShown = 0;
    size_t _firstByte = 0;  // of the shown text, where the box begins
    size_t _endByte = std::string::npos;  // and where it ends
};

}  // namespace qinglan
