/*
 * Edits one line of UTF-8 text with a caret, a selection, the clipboard and an input method.
 * Update turns keys and typed text into edits; these go through Insert, which replaces the range
 * between `_caret` and `_anchor`, and Change, which tells the listeners. LateUpdate then builds
 * the text to show, lets FollowCaret choose the part that fits, and writes it to the text
 * component. `_caret` and `_anchor` are byte offsets into `_text`, while painting and pointer hits
 * work on the visible text, so ShownByte, VisibleByte and ByteAtScreen convert between them.
 */
#include "platform/view/widgets/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/DrawList.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/TextLayout.h"

namespace qinglan {
namespace {

constexpr double doubleClickSeconds = 0.4;
constexpr std::string_view maskCharacter = "*";

// UTF-8 bytes after the first of a character have the form 10xxxxxx; skipping them keeps the caret
// from landing inside a character.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// In "aéb", whose é takes two bytes, the boundary after 1 is 3, and PreviousBoundary leads from 3
// back to 1.
size_t NextBoundary(const std::string& text, size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

size_t PreviousBoundary(const std::string& text, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuation(text[at])) --at;
    return at;
}

size_t CountCharacters(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char c) { return !IsContinuation(c); }));
}

// The byte at which the `count`th character begins.
size_t ByteOfCharacter(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t i = 0; i < count && at < text.size(); ++i) at = NextBoundary(text, at);
    return at;
}

// The end of the longest run of whole characters from the start that takes at most `units` UTF-16 units: the
// length every limit of the game counts, so that a line the field takes is one the server takes too.
size_t ByteWithinUnits(const std::string& text, size_t units) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t next = NextBoundary(text, at);
        const size_t width = next - at == 4 ? 2 : 1;  // beyond the basic plane: a surrogate pair
        // With 2 units allowed, "a" and then a four-byte character keep just the "a": the second
        // needs 2 and 1 is left.
        if (width > units) break;
        units -= width;
        at = next;
    }
    return at;
}

// Punctuation belongs to the word; a space or a tab ends it.
bool IsWordCharacter(char c) {
    return c != ' ' && c != '\t';
}

}  // namespace

void InputField::Describe(Fields& f) {
    Selectable::Describe(f);
    f.value("textComponent", textComponent);
    f.value("placeholder", placeholder);
    f.value("contentType", contentType);
    f.value("characterLimit", characterLimit);
    f.value("text", _text);
    f.value("onValueChanged", onValueChanged);
    f.value("onEndEdit", onEndEdit);
    f.value("onSubmit", onSubmit);
}

std::string InputField::Accepted(std::string_view typed) const {
    std::string kept;
    for (size_t at = 0; at < typed.size();) {
        const size_t start = at;
        ++at;
        while (at < typed.size() && IsContinuation(typed[at])) ++at;
        const std::string_view character = typed.substr(start, at - start);
        // One line only: a pasted line break would end the line on the server's side as well.
        if (character == "\n" || character == "\r" || character == "\t") continue;
        if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20) continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
            // A minus is kept just at the front: pasting "-1-2" into an empty field gives "-12".
            const bool sign = character == "-" && _caret == 0 && kept.empty() && !_text.starts_with('-');
            if (!digit && !sign) continue;
        }
        kept.append(character);
    }
    return kept;
}

// An empty string deletes the selection, which is how cut, Backspace and Delete work.
void InputField::Insert(std::string_view typed) {
    std::string kept = Accepted(typed);
    const size_t from = std::min(_caret, _anchor);
    const size_t to = std::max(_caret, _anchor);
    if (characterLimit > 0) {
        // What stays once the selection is gone: with a limit of 10 and 9 units of text, 3 of them
        // selected, 6 remain and 4 may come in.
        const auto remaining =
            static_cast<size_t>(Utf16Length(_text) - Utf16Length(std::string_view(_text).substr(from, to - from)));
        // Text already over the limit leaves no room; the unsigned subtraction would wrap round.
        const size_t room = static_cast<size_t>(characterLimit) > remaining ? characterLimit - remaining : 0;
        kept.resize(ByteWithinUnits(kept, room));
    }
    if (kept.empty() && from == to) return;
    std::string changed = _text;
    changed.replace(from, to - from, kept);
    // Moved before Change, so a listener that sets the text, and the caret with it, has the last
    // word.
    _caret = _anchor = from + kept.size();
    Change(std::move(changed));
}

void InputField::Change(std::string text) {
    // Replacing a selection with the same text tells nobody.
    if (text == _text) return;
    _text = std::move(text);
    onValueChanged.Invoke(_text);
}

std::string InputField::Selected() const {
    const size_t from = std::min(_caret, _anchor);
    return _text.substr(from, std::max(_caret, _anchor) - from);
}

void InputField::Update() {
    if (!_focused) return;
    // A field that can no longer be used gives up the focus before it reads a key.
    if (!IsInteractable()) return DeactivateInputField();
    Input& input = Input::Of(world());
    const bool control = input.KeyHeld(Key::LeftControl) || input.KeyHeld(Key::RightControl);
    const bool shift = input.KeyHeld(Key::LeftShift) || input.KeyHeld(Key::RightShift);
    const bool secret = contentType == ContentType::Password;

    _composition = input.composition();
    if (control && input.KeyDown(Key::A)) {
        _anchor = 0;
        _caret = _text.size();
    }
    // Copying comes before the cut below, which removes the selection it reads. A password is
    // neither copied nor cut.
    if (control && (input.KeyDown(Key::C) || input.KeyDown(Key::X)) && !secret && _caret != _anchor &&
        input.writeClipboard) {
        input.writeClipboard(Selected());
    }
    if (control && input.KeyDown(Key::X) && !secret && _caret != _anchor) Insert("");
    if (control && input.KeyDown(Key::V) && input.readClipboard) Insert(input.readClipboard());

    // With Shift the anchor stays behind, so the selection stretches to the new caret.
    const auto moveTo = [&](size_t at) {
        _caret = at;
        if (!shift) _anchor = at;
    };
    if (input.KeyRepeated(Key::LeftArrow)) {
        // Without Shift, a selection from 2 to 5 collapses to its edge: left goes to 2, right to
        // 5.
        moveTo(_caret != _anchor && !shift ? std::min(_caret, _anchor) : PreviousBoundary(_text, _caret));
    }
    if (input.KeyRepeated(Key::RightArrow)) {
        moveTo(_caret != _anchor && !shift ? std::max(_caret, _anchor) : NextBoundary(_text, _caret));
    }
    if (input.KeyDown(Key::Home)) moveTo(0);
    if (input.KeyDown(Key::End)) moveTo(_text.size());
    // During a composition the key belongs to the input method.
    if (input.KeyRepeated(Key::Backspace) && _composition.empty()) {
        // With nothing selected, the character before the caret is selected and then deleted; at
        // the start this selects nothing and Insert returns.
        if (_caret == _anchor) _anchor = PreviousBoundary(_text, _caret);
        Insert("");
    }
    if (input.KeyRepeated(Key::Delete) && _composition.empty()) {
        if (_caret == _anchor) _anchor = NextBoundary(_text, _caret);
        Insert("");
    }
    if (!input.typedText().empty()) Insert(input.typedText());

    if (input.KeyDown(Key::Return) || input.KeyDown(Key::KeypadEnter)) {
        if (!_composition.empty()) return;  // Return commits the input method's choice, not the line
        // A copy, since a listener may change the field's text while it runs. The onEndEdit that
        // follows carries the text as the listeners left it.
        const std::string submitted = _text;
        onSubmit.Invoke(submitted);
        DeactivateInputField();
    } else if (input.KeyDown(Key::Escape)) {
        DeactivateInputField();
    }
}

std::string InputField::Shown() const {
    std::string shown;
    if (contentType == ContentType::Password) {
        // One mask for each character, not each byte: "é1" has three bytes and shows "**".
        for (size_t i = CountCharacters(_text); i > 0; --i) shown.append(maskCharacter);
    } else {
        shown = _text;
    }
    // The composition is only displayed here; it enters `_text` when it arrives as typed text.
    if (_focused && !_composition.empty()) shown.insert(ShownByte(_caret), _composition);
    return shown;
}

// In a password "aé", byte 3 of the text is byte 2 of the mask. The composition is not counted, so
// callers that want the place after it add its size.
size_t InputField::ShownByte(size_t byte) const {
    if (contentType != ContentType::Password) return byte;
    return CountCharacters(std::string_view(_text).substr(0, byte)) * maskCharacter.size();
}

void InputField::LateUpdate() {
    const size_t caretNow = ShownByte(_caret) + _composition.size();
    // A caret that moved starts its blink anew, so it stays visible while one types.
    if (caretNow != _caretShown) {
        _caretShown = caretNow;
        _caretSince = world().time().elapsed;
    }
    const std::string shown = Shown();
    // Sets `_firstByte` and `_endByte`, which the cut below reads.
    FollowCaret(shown, caretNow);
    const std::string visible =
        shown.substr(_firstByte, _endByte == std::string::npos ? std::string::npos : _endByte - _firstByte);
    if (textComponent && textComponent->text != visible) textComponent->text = visible;
    if (placeholder) {
        // Taken from the shown text, so a composition hides the placeholder before anything is
        // committed.
        const bool empty = shown.empty();
        if (placeholder->enabled() != empty) placeholder->SetEnabled(empty);
    }
}

// A line longer than the box shows the part around the caret, and as much of the rest as fits.
void InputField::FollowCaret(const std::string& shown, size_t caretByte) {
    // Unfocused, the line shows from its start.
    const size_t before = _focused ? _firstByte : 0;
    const size_t caret = _focused ? caretByte : 0;
    _firstByte = 0;
    _endByte = std::string::npos;
    const RectTransform* box = textComponent ? textComponent->rectTransform() : nullptr;
    const float room = box ? box->screenRect().size().x : 0;
    // Without a box, or before it has a width, the whole text counts as visible.
    if (room <= 0) return;

    TextSettings settings = textComponent->settings(box->scale());
    // One unwrapped line, so that its width can exceed the room and show that it does not fit.
    settings.wrap = false;
    settings.singleLine = true;
    settings.richText = false;
    const FontMetrics& metrics = FontMetrics::Of(world());
    const auto width = [&](size_t from, size_t to) {
        return LayOutText(std::string_view(shown).substr(from, to - from), settings, {room, 0}, metrics).size.x;
    };
    // Starting from the last view keeps the text still while the caret moves inside it. With room
    // for 10 equal characters and the caret after the 15th, the loops below move the start to 5.
    _firstByte = std::min(before, caret);
    while (_firstByte > 0 && IsContinuation(shown[_firstByte])) --_firstByte;
    while (_firstByte < caret && width(_firstByte, caret) > room) _firstByte = NextBoundary(shown, _firstByte);
    // Shortened text slides back to fill the box: cut to 12 characters in that example, it starts
    // at 2.
    while (_firstByte > 0 && width(PreviousBoundary(shown, _firstByte), shown.size()) <= room) {
        _firstByte = PreviousBoundary(shown, _firstByte);
    }
    // The end is trimmed last and stops at the caret, which therefore stays in view.
    _endByte = shown.size();
    while (_endByte > caret && width(_firstByte, _endByte) > room) _endByte = PreviousBoundary(shown, _endByte);
}

size_t InputField::VisibleByte(size_t shownByte) const {
    // A place left of the view counts as its left edge, so a selection that begins out of sight is
    // painted from there.
    return shownByte > _firstByte ? shownByte - _firstByte : 0;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::SetText(const std::string& text) {
    if (text == _text) return;
    const std::string before = _text;
    SetTextWithoutNotify(text);
    // Compared after the limit has cut the text: with "abcd" in a field of 4, setting "abcde"
    // notifies nobody.
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    if (text == _text) return;
    std::string kept = text;
    if (characterLimit > 0) kept.resize(ByteWithinUnits(kept, static_cast<size_t>(characterLimit)));
    _text = std::move(kept);
    // The old offsets might lie beyond the new text, so the caret goes to its end.
    _caret = _anchor = _text.size();
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    // Set before SetSelected, whose OnSelect calls this method again and must find the field
    // focused.
    _focused = true;
    _caret = _anchor = _text.size();
    Input::Of(world()).textInputFocused = true;
    EventSystem::Of(world()).SetSelected(&object());
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first, so the OnDeselect that SetSelected causes below returns at once and onEndEdit
    // is told once.
    _focused = false;
    _composition.clear();
    _anchor = _caret;
    Input::Of(world()).textInputFocused = false;
    EventSystem& events = EventSystem::Of(world());
    // When the selection has already moved to another widget, it must not be cleared.
    if (events.selected() == &object()) events.SetSelected(nullptr);
    onEndEdit.Invoke(_text);
}

size_t InputField::ByteAtScreen(Vec2 point) const {
    if (!textComponent) return _text.size();
    const RectTransform* box = textComponent->rectTransform();
    if (!box) return _text.size();
    const LaidOutText laid = textComponent->LaidOut();
    const size_t visibleByte = laid.ByteAt(point - box->screenRect().min);
    // The stops count the visible text; the caret counts the real one.
    const std::string shown = Shown();
    const size_t shownByte = std::min(_firstByte + visibleByte, shown.size());
    // Counting characters bridges text and mask: for the password "éa", a press after the first
    // star is 1 character, which is byte 2 of the text.
    const size_t characters = CountCharacters(std::string_view(shown).substr(0, shownByte));
    return ByteOfCharacter(_text, characters);
}

void InputField::PaintCaret(DrawList& list) const {
    if (!_focused || !textComponent || !textComponent->isRunning()) return;
    const RectTransform* box = textComponent->rectTransform();
    if (!box) return;
    const Bounds screen = box->screenRect();
    const LaidOutText laid = textComponent->LaidOut();
    // Text without a laid out line still needs a caret, so its height comes from the font size.
    const float height = laid.lineHeight > 0 ? laid.lineHeight : textComponent->fontSize * box->scale();
    Color ink = textComponent->color;
    // A selection is painted as a translucent box in the text's colour, in place of the caret.
    if (_caret != _anchor) {
        const Vec2 from = laid.CaretAt(VisibleByte(ShownByte(std::min(_caret, _anchor))));
        const Vec2 to = laid.CaretAt(VisibleByte(ShownByte(std::max(_caret, _anchor))));
        ink.a *= 0.3f;
        list.Add(DrawRect{{screen.min + from, screen.min + Vec2{to.x, to.y + height}}, ink});
        return;
    }
    // The caret sits after the composition, where the next committed character will go.
    const Vec2 at = laid.CaretAt(VisibleByte(ShownByte(_caret) + _composition.size()));
    // Underlines the composition from where it was inserted to the caret after it.
    if (!_composition.empty()) {
        const Vec2 start = laid.CaretAt(VisibleByte(ShownByte(_caret)));
        list.Add(DrawLine{screen.min + Vec2{start.x, start.y + height}, screen.min + Vec2{at.x, at.y + height}, ink,
                          std::max(1.0f, box->scale())});
    }
    // It blinks, on for a little over half a second and off as long.
    if (std::fmod(world().time().elapsed - _caretSince, 1.06) >= 0.53) return;
    // At least one pixel wide, so a canvas scaled down to 0.5 still shows it.
    list.Add(DrawLine{screen.min + at, screen.min + Vec2{at.x, at.y + height}, ink, std::max(1.0f, box->scale())});
}

void InputField::OnPointerDown(const PointerData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != MouseButton::Left || !IsInteractable()) return;
    ActivateInputField();
    // Comes after the activation, which puts the caret at the end of the text.
    _caret = _anchor = ByteAtScreen(data.position);
}

void InputField::OnPointerClick(const PointerData& data) {
    if (data.button != MouseButton::Left || !_focused) return;
    const double at = world().time().elapsed;
    // Clicks at 10.0 and 10.3 seconds make a pair. OnPointerDown has already put the caret under
    // the pointer, so the word grows from there: in "say hello" with the caret at 6, it runs from
    // 4 to 9.
    if (_lastClick >= 0 && at - _lastClick <= doubleClickSeconds) {
        // A double click takes the word under the pointer.
        size_t from = _caret;
        size_t to = _caret;
        while (from > 0 && IsWordCharacter(_text[PreviousBoundary(_text, from)])) from = PreviousBoundary(_text, from);
        while (to < _text.size() && IsWordCharacter(_text[to])) to = NextBoundary(_text, to);
        _anchor = from;
        _caret = to;
        // Forgotten, so a third quick click starts a new pair.
        _lastClick = -1;
        return;
    }
    _lastClick = at;
}

void InputField::OnBeginDrag(const PointerData& data) {
    // Just the caret follows the pointer; the anchor stays where the press put it, and the range
    // between them is the selection.
    if (_focused) _caret = ByteAtScreen(data.position);
}

void InputField::OnDrag(const PointerData& data) {
    if (_focused) _caret = ByteAtScreen(data.position);
}

// Nothing is left to finish: the last OnDrag has already placed the caret.
void InputField::OnEndDrag(const PointerData&) {}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    // A left press elsewhere moves the selection away, which ends the edit and tells onEndEdit.
    DeactivateInputField();
}

}  // namespace qinglan
