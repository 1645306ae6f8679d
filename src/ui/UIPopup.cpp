/*
 * Runs the client's three message windows, each reached through one instance per world. The popup
 * listens to the network manager's errors and disconnects and shows them itself; the confirmation
 * and the information panel wait for callers of Show. Each Show fills in the text before it
 * activates the panel.
 */
#include "ui/UIPopup.h"

#include "net/NetworkManagerMMO.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"

namespace qinglan {
void UIPopup::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("LieDetectorPanel", LieDetectorPanel);
    f.value("messageText", messageText);
    f.listener("RestartClient", &UIPopup::RestartClient);
}

void UIPopup::Awake() {
    ClaimSingleton(*this);
}

// The manager is looked up once, here; if there is none at this moment, the popup hears no network
// events.
void UIPopup::Start() {
    if (const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(world())) {
        manager->onClientError.AddListener(*this, [this](const std::string& message) { Show(message); });
        manager->onClientDisconnect.AddListener(*this, &UIPopup::OnClientDisconnect);
    }
}

void UIPopup::OnDestroy() {
    ReleaseSingleton(*this);
}

Ref<UIPopup> UIPopup::singleton(World& world) {
    return world.Singleton<UIPopup>();
}

void UIPopup::Show(const std::string& message) {
    if (!panel || !messageText) return;
    // With "A" on screen, a message "B" makes the text "A;" with "B" on the next line. A closed
    // panel starts over with the new message alone, so old messages do not return.
    messageText->text = panel->activeSelf() ? messageText->text + ";\n" + message : message;
    panel->SetActive(true);
}

void UIPopup::RestartClient() {
    if (const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(world())) manager->StartClient();
}

void UIPopup::OnClientDisconnect(Connection*) {
    Show("网络连接中断");
}

void UIConfirmation::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("messageText", messageText);
    f.value("confirmButton", confirmButton);
}

void UIConfirmation::Awake() {
    ClaimSingleton(*this);
}

void UIConfirmation::OnDestroy() {
    ReleaseSingleton(*this);
}

Ref<UIConfirmation> UIConfirmation::singleton(World& world) {
    return world.Singleton<UIConfirmation>();
}

void UIConfirmation::Show(const std::string& message, std::function<void()> onConfirm) {
    if (messageText) messageText->text = message;
    // Bound before the panel opens, so the button cannot run an earlier question's action under
    // the new text.
    if (confirmButton) confirmButton->onClick.SetListener(std::move(onConfirm));
    if (panel) panel->SetActive(true);
}

void UIInfoPanel::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("text", text);
}

void UIInfoPanel::Awake() {
    // Assigned directly instead of claimed as the other two do, so a newer panel takes the place
    // of an older one.
    world().Singleton<UIInfoPanel>() = this;
}

void UIInfoPanel::OnDestroy() {
    ReleaseSingleton(*this);
}

Ref<UIInfoPanel> UIInfoPanel::singleton(World& world) {
    return world.Singleton<UIInfoPanel>();
}

void UIInfoPanel::Show(const std::string& infoText) {
    if (text) text->text = infoText;
    if (panel) panel->SetActive(true);
}

}  // namespace qinglan
