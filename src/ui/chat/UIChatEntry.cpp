/*
 * Leans a chat line while the pointer is over it and hands a click to the chat window among its
 * parents. The style lives in two flags of the text, which style() reads and SetStyle() writes
 * back. Entering saves the current style in defaultStyle, and leaving restores it from there.
 */
#include "ui/chat/UIChatEntry.h"

#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Text.h"
#include "ui/chat/UIChat.h"

namespace qinglan {

void UIChatEntry::Describe(Fields& f) {
    f.link("text", text);
    f.value("mouseOverStyle", mouseOverStyle);
    f.value("defaultStyle", defaultStyle);
}

void UIChatEntry::Awake() {
    // A line leaving the pointer without having leaned keeps the style it was made with.
    defaultStyle = style();
}

FontStyle UIChatEntry::style() const {
    if (!text) return FontStyle::Normal;
    if (text->bold) return text->italic ? FontStyle::BoldItalic : FontStyle::Bold;
    return text->italic ? FontStyle::Italic : FontStyle::Normal;
}

void UIChatEntry::SetStyle(FontStyle style) {
    if (!text) return;
    text->bold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
    text->italic = style == FontStyle::Italic || style == FontStyle::BoldItalic;
}

void UIChatEntry::OnPointerEnter(const PointerData&) {
    if (IsBlank(message.replyPrefix)) return;
    // Read anew on each entry, so that a style given after Awake is the one that leaving restores.
    defaultStyle = style();
    SetStyle(mouseOverStyle);
}

void UIChatEntry::OnPointerExit(const PointerData&) {
    SetStyle(defaultStyle);
}

void UIChatEntry::OnPointerClick(const PointerData&) {
    if (UIChat* chat = object().GetInParents<UIChat>()) chat->OnEntryClicked(*this);
}

}  // namespace qinglan
