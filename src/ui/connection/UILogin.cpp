/*
 * Keeps the plain login screen in step with the connection: Start fills in what the layout left
 * unset, restores the last server and wires the buttons, and Update refreshes the parts each
 * frame. While the screen shows, account, password and server address are copied into the
 * authenticator and the manager, so a button press only has to start the network. The chosen
 * server's name is kept when the screen is destroyed.
 */
#include "ui/connection/UILogin.h"

#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "ui/connection/ServerChoice.h"

namespace qinglan {

void UILogin::Describe(Fields& f) {
    f.value("uiPopup", uiPopup);
    f.value("manager", manager);
    f.value("auth", auth);
    f.value("panel", panel);
    f.value("statusText", statusText);
    f.value("accountInput", accountInput);
    f.value("passwordInput", passwordInput);
    f.value("serverDropdown", serverDropdown);
    f.value("loginButton", loginButton);
    f.value("registerButton", registerButton);
    f.value("registerMessage", registerMessage);
    f.value("hostButton", hostButton);
    f.value("dedicatedButton", dedicatedButton);
    f.value("cancelButton", cancelButton);
    f.value("quitButton", quitButton);
}

void UILogin::Start() {
    if (!manager) manager = NetworkManagerMMO::singleton(world());
    if (!uiPopup) uiPopup = UIPopup::singleton(world());
    // Taken from the manager, which therefore has to be found first.
    if (!auth && manager) auth = manager->auth;
    if (manager && serverDropdown) ServerChoice::Restore(*serverDropdown, *manager);
    Bind();
}

void UILogin::OnDestroy() {
    if (serverDropdown) ServerChoice::Remember(world(), *serverDropdown);
}

// True between the start of the client and the opening of its connection: active, but not yet
// connected. Without a manager it is false.
bool UILogin::isConnecting() const {
    const NetworkClient& client = Network::Of(world()).client;
    return client.active() && !client.isConnected() && manager && manager->isNetworkActive();
}

void UILogin::Bind() {
    if (registerButton) {
        registerButton->onClick.SetListener([this] {
            if (uiPopup) uiPopup->Show(registerMessage);
        });
    }
    if (loginButton) loginButton->onClick.SetListener([this] { manager->StartClient(); });
    if (hostButton) hostButton->onClick.SetListener([this] { manager->StartHost(); });
    if (dedicatedButton) dedicatedButton->onClick.SetListener([this] { manager->StartServer(); });
    if (cancelButton) cancelButton->onClick.SetListener([this] { manager->StopClient(); });
    if (quitButton) quitButton->onClick.SetListener([this] { world().Quit(); });
}

void UILogin::Update() {
    if (!manager || !panel) return;
    const bool inGame = manager->state == NetworkState::Lobby || manager->state == NetworkState::World;
    // Being equal is the wrong state here, since the panel must be active exactly when inGame is
    // false.
    if (panel->activeSelf() == inGame) panel->SetActive(!inGame);
    // In the lobby and the world nothing more is copied, so this screen leaves the authenticator
    // with the values of its last visible frame.
    if (inGame) return;

    const bool idle = !manager->isNetworkActive();
    const bool web = world().application().isWebBuild;
    const std::string account = accountInput ? accountInput->text() : "";
    const bool allowed = auth && auth->IsAllowedAccountName(account);

    if (statusText) {
        const char* status = isConnecting()                              ? "Connecting..."
                             : manager->state == NetworkState::Handshake ? "Handshake..."
                                                                         : "";
        if (statusText->text != status) statusText->text = status;
    }
    if (registerButton) registerButton->interactable = idle;
    if (loginButton) loginButton->interactable = idle && allowed;
    if (hostButton) hostButton->interactable = idle && allowed && !web;
    if (cancelButton && cancelButton->object().activeSelf() != isConnecting()) {
        cancelButton->object().SetActive(isConnecting());
    }
    // A server alone has no player of its own, so unlike login and host it asks for no allowed
    // account name.
    if (dedicatedButton) dedicatedButton->interactable = idle && !web;

    if (auth) {
        auth->loginAccount = account;
        auth->loginPassword = passwordInput ? passwordInput->text() : "";
    }
    if (serverDropdown) {
        // Locked while the network is active, so that the player cannot choose another server
        // under a running connection.
        serverDropdown->interactable = idle;
        ServerChoice::Apply(*serverDropdown, *manager);
    }
}

}  // namespace qinglan
