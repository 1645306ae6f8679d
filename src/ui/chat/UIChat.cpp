/*
 * Runs the chat window: typing and sending, replying by a click on a line, and drawing what the
 * chat log has gained. Refresh wires the widgets again and draws new lines, while LateUpdate gives
 * the field the focus when an activation key is pressed. Two flags keep these apart: _submitting
 * stops the end-of-edit handler from re-entering itself, and eatActivation stops the key press
 * that sent a line from opening the field again.
 */
#include "ui/chat/UIChat.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/EventSystem.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "social/chat/ChatLog.h"
#include "social/chat/PlayerChat.h"
#include "ui/UIUtils.h"
#include "ui/chat/UIChatEntry.h"

namespace qinglan {
namespace {

// Long enough for the field to have taken the focus, which may select its whole text.
constexpr double caretDelay = 0.1;

}  // namespace

Ref<UIChat>& UIChat::singleton(World& world) {
    // Returned by reference, so that Awake can fill the world's entry through it.
    return world.Singleton<UIChat>();
}

void UIChat::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.link("messageInput", messageInput);
    f.link("sendButton", sendButton);
    f.link("content", content);
    f.link("scrollRect", scrollRect);
    f.value("activationKeys", activationKeys);
    f.value("keepHistory", keepHistory);
    f.link("bacgroundToggle", bacgroundToggle);
    f.link("image", image);
    f.value("highlightColor", highlightColor);
}

void UIChat::Awake() {
    // The first window keeps the place; a later one does not replace it.
    if (!singleton(world())) singleton(world()) = this;
    ChatLog::Of(world()).keepHistory = keepHistory;
}

void UIChat::Start() {
    // Remembered before the toggle can recolour the image, since switching it off returns to this
    // colour.
    if (image) defaultColor = image->color;
    if (bacgroundToggle) bacgroundToggle->SetIsOnWithoutNotify(false);
}

bool UIChat::ActivationKeyDown() const {
    const Input& input = Input::Of(world());
    return std::ranges::any_of(activationKeys, [&](Key key) { return input.KeyDown(key); });
}

void UIChat::Refresh(Player& player) {
    if (player.chat) messageInput->characterLimit = player.chat->maxLength;

    // Refresh runs repeatedly, so the old listeners go first; otherwise they would pile up and one
    // Return would send several times.
    messageInput->onEndEdit.RemoveListeners();
    messageInput->onEndEdit.AddListener(*this, [this](const std::string&) {
        if (_submitting) return;
        // An edit also ends when the focus moves elsewhere. Only an activation key pressed in this
        // frame means the line is to be sent. Submit has to run before _submitting is raised
        // below, because it returns at once while that is set.
        if (ActivationKeyDown()) {
            Submit();
            eatActivation = true;
        }
        // Deselecting the field can itself end the edit and call this handler again; the flag
        // makes that nested call return.
        _submitting = true;
        UIUtils::DeselectCarefully(world());
        _submitting = false;
    });
    sendButton->onClick.RemoveListeners();
    sendButton->onClick.AddListener(*this, [this] {
        Submit();
        UIUtils::DeselectCarefully(world());
    });
    if (bacgroundToggle) {
        bacgroundToggle->onValueChanged.RemoveListeners();
        bacgroundToggle->onValueChanged.AddListener(*this, [this](bool on) {
            if (image) image->color = on ? highlightColor : defaultColor;
        });
    }

    DrawNewLines();
}

// After every update of the frame, the field's own included: a field focused earlier would take the same press of
// Return as the end of a line not yet typed.
void UIChat::LateUpdate() {
    if (!IsShown() || !Player::localPlayer(world())) return;
    // Without the flag, the press that has just sent a line would focus the field again in the
    // same frame.
    if (ActivationKeyDown() && !eatActivation) Focus();
    eatActivation = false;
}

void UIChat::Focus() {
    EventSystem::Of(world()).SetSelected(&messageInput->object());
    messageInput->ActivateInputField();
}

void UIChat::Submit() {
    const Ref<Player> player = Player::localPlayer(world());
    if (!player || !player->chat || _submitting) return;
    _submitting = true;
    // OnSubmit returns what the field is to hold next, so its result replaces the typed text.
    messageInput->SetText(player->chat->OnSubmit(messageInput->text()));
    MoveTextEnd();
    _submitting = false;
}

void UIChat::OnEntryClicked(const UIChatEntry& entry) {
    if (IsBlank(entry.message.replyPrefix)) return;
    // Replaces whatever was typed so far with the prefix.
    messageInput->SetText(entry.message.replyPrefix);
    Focus();
    // Moving the caret at once would be undone if taking the focus selects the text, and the next
    // key would then overwrite the prefix.
    Invoke("MoveTextEnd", caretDelay, [this] { MoveTextEnd(); });
}

void UIChat::MoveTextEnd() {
    messageInput->MoveTextEnd();
}

void UIChat::AutoScroll() {
    // Lines added just now have no place in the layout yet, so it is brought up to date before the
    // scroll position is set.
    CanvasScaler::LayOutCanvasOf(scrollRect->object());
    scrollRect->SetNormalizedPosition({0, 1});
}

void UIChat::DrawNewLines() {
    const ChatLog& log = ChatLog::Of(world());
    // Entries lie in rising order of number, so those the log has dropped are all at the front.
    while (!_drawn.empty() && _drawn.front().first < log.firstNumber()) {
        if (const Ref<Object>& line = _drawn.front().second) line->Destroy();
        _drawn.pop_front();
    }
    const uint64_t first = std::max(_drawnEnd, log.firstNumber());
    for (uint64_t number = first; number < log.endNumber(); ++number) {
        const ChatMessage& message = log.line(number);
        if (!message.textTemplate) continue;  // a channel whose lines the content does not show
        Object& line = world().Instantiate(message.textTemplate, &content->object());
        if (UIChatEntry* entry = line.Get<UIChatEntry>()) {
            // The entry keeps the message because OnEntryClicked later reads the reply prefix from
            // it.
            entry->message = message;
            if (entry->text) entry->text->text = message.Displayed();
        }
        _drawn.emplace_back(number, &line);
    }
    // Also moves past lines skipped for want of a template, so they are not looked at again.
    _drawnEnd = log.endNumber();
    // With nothing new the two are equal and the reader's scroll position is left alone.
    if (first < _drawnEnd) AutoScroll();
}

}  // namespace qinglan
