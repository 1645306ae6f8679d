// The chat window: the history of this client's chat lines, the line being typed with its send button, and a switch
// that lights up the background. It shows whenever there is a local player. Return focuses the input, and Return in
// the input sends the line; a click on a line that can be answered prepares a whisper to its sender.
//
// The history is this world's ChatLog, drawn one line object each, from the template of the line's channel. What a
// player typed is drawn as typed, on one line, so that nobody can forge a system line.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/view/Key.h"
#include "ui/UIPanel.h"

namespace qinglan {

class Button;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Toggle;
class UIChatEntry;
struct ChatMessage;

class UIChat : public UIPanel {
public:
    Ref<InputField> messageInput;
    Ref<Button> sendButton;
    Ref<RectTransform> content;  // the line objects, oldest first
    Ref<ScrollRect> scrollRect;
    std::vector<Key> activationKeys{Key::Return, Key::KeypadEnter};
    int keepHistory = 200;  // at this many lines the older half goes
    Ref<Toggle> bacgroundToggle;
    Ref<Image> image;
    Color highlightColor{1, 1, 1, 1};
    Color defaultColor{1, 1, 1, 1};  // the background's own, taken when the window starts
    bool eatActivation = false;  // the key that sent a line does not focus the input again

    static Ref<UIChat>& singleton(World& world);

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OnEntryClicked(const UIChatEntry& entry);
    void MoveTextEnd();
    void AutoScroll();

protected:
    bool showsItself() const override { return true; }
    void Refresh(Player& player) override;

private:
    bool ActivationKeyDown() const;
    void Focus();
    void Submit();
    void DrawNewLines();

    std::deque<std::pair<uint64_t, Ref<Object>>> _drawn;  // each line object with the number of its line in the log
    uint64_t _drawnEnd = 0;  // the number of the next line to draw
    bool _submitting = false;  // leaving the field ends its editing once more
};

}  // namespace qinglan
