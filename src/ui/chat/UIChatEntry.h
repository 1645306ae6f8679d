// One line of the chat window. It keeps the line it shows, so that a click can answer it; a line that can be answered
// leans while the pointer is over it.
#pragma once

#include <array>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/view/widgets/PointerHandlers.h"
#include "social/chat/ChatMessage.h"

namespace qinglan {

class Text;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

constexpr auto NamesOf(FontStyle) {
    using enum FontStyle;
    return std::array{Named{Normal, "Normal"}, Named{Bold, "Bold"}, Named{Italic, "Italic"},
                      Named{BoldItalic, "BoldItalic"}};
}

class UIChatEntry : public Component,
                    public PointerEnterHandler,
                    public PointerExitHandler,
                    public PointerClickHandler {
public:
    Ref<Text> text;
    ChatMessage message;
    FontStyle mouseOverStyle = FontStyle::Italic;
    FontStyle defaultStyle = FontStyle::Normal;

    void Describe(Fields& f) override;
    void Awake() override;

    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;

    FontStyle style() const;

private:
    void SetStyle(FontStyle style);
};

}  // namespace qinglan
