/*
 * Runs the extended login in one of two forms, client or server, chosen by loginExtended's
 * workMode. On a client, a repeating check opens a probe connection to the chosen server, and the
 * pre-login goes over it. Once that is accepted, the login is stored, the check stops and the real
 * client replaces the probe. A disconnect brings the client back to its login panel and starts the
 * check again. Meanwhile Update copies the fields of the visible panel into the authenticator and
 * the manager, from where the login takes them.
 */
#include "ui/connection/UILoginExtended.h"

#include <fmt/format.h>

#include "core/shared/Utils.h"
#include "platform/device/Keyring.h"
#include "platform/device/Preferences.h"
#include "platform/replication/Network.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "ui/connection/ScreenParts.h"
#include "ui/connection/ServerChoice.h"

namespace qinglan {

using namespace ScreenParts;

void UILoginExtended::Describe(Fields& f) {
    f.value("manager", manager);
    f.value("auth", auth);
    f.value("loginExtended", loginExtended);
    f.value("useAutoLogin", useAutoLogin);
    f.value("timeInfoMessage", timeInfoMessage);
    f.value("ServerStatusInfoMessages", ServerStatusInfoMessages);
    f.value("InfoStrings", InfoStrings);
    f.value("soundSystem", soundSystem);
    f.value("audioSource", audioSource);
    f.value("soundButtonClick", soundButtonClick);
    f.value("soundFalse", soundFalse);
    f.value("successColor", successColor);
    f.value("failedColor", failedColor);
    f.value("normalColor", normalColor);
    f.value("panelServer", panelServer);
    f.value("panelClients", panelClients);
    f.value("panelVerification", panelVerification);
    f.value("panelRegistration", panelRegistration);
    f.value("panelRecoverAccount", panelRecoverAccount);
    f.value("panelQuitRestart", panelQuitRestart);
    f.value("textServer", textServer);
    f.value("accountInput", accountInput);
    f.value("passwordInput", passwordInput);
    f.value("serverDropdown", serverDropdown);
    f.value("toggleAutoLogin", toggleAutoLogin);
    f.value("loginButton", loginButton);
    f.value("registerButton", registerButton);
    f.value("rememberButton", rememberButton);
    f.value("quitButton", quitButton);
    f.value("PanelInfo", PanelInfo);
    f.value("statusTexta", statusTexta);
    f.value("statusTextb", statusTextb);
    f.value("onlineNumber", onlineNumber);
    f.value("ServerStateImage", ServerStateImage);
    f.value("ServerStateText", ServerStateText);
    f.value("codeInput", codeInput);
    f.value("ContinueButton", ContinueButton);
    f.value("CancelButton", CancelButton);
    f.value("resendButton", resendButton);
    f.value("VerificationQuitButton", VerificationQuitButton);
    f.value("VerificationsStatusText", VerificationsStatusText);
    f.value("accountInputRegister", accountInputRegister);
    f.value("passwordInputRegister", passwordInputRegister);
    f.value("emailInputRegister", emailInputRegister);
    f.value("buttonRegister", buttonRegister);
    f.value("cancelButtonRegister", cancelButtonRegister);
    f.value("statusTextRegister", statusTextRegister);
    f.value("emailInputRecover", emailInputRecover);
    f.value("codeVerificationInput", codeVerificationInput);
    f.value("codeVerificationText", codeVerificationText);
    f.value("RecoverStatusText", RecoverStatusText);
    f.value("ButtonRecover", ButtonRecover);
    f.value("cancelButtonRecover", cancelButtonRecover);
    f.value("serverAccountInput", serverAccountInput);
    f.value("serverPasswordInput", serverPasswordInput);
    f.value("serverServerDropdown", serverServerDropdown);
    f.value("hostButton", hostButton);
    f.value("dedicatedButton", dedicatedButton);
    f.value("buttonServerCreateAccount", buttonServerCreateAccount);
    f.value("buttonServerQuit", buttonServerQuit);
    f.value("statusTextServer", statusTextServer);
    f.value("panelAccessSystem", panelAccessSystem);
    f.value("toggleServerOpen", toggleServerOpen);
    f.value("toggleRegistrationOpen", toggleRegistrationOpen);
    f.value("buttonRestart", buttonRestart);
    f.value("buttonQuit", buttonQuit);
    f.value("textRestartInfo", textRestartInfo);
    f.listener("ShowQuitRestart", &UILoginExtended::ShowQuitRestart);
}

// Both lists are read by fixed positions. Info answers a missing text with an empty one, but the
// status messages are read with at(), which throws when position 1 or 2 does not exist, so their
// count matters more.
void UILoginExtended::OnValidate(Validation& check) {
    if (InfoStrings.size() < infoStringCount) {
        check.Fail(
            fmt::format("'InfoStrings' has {} texts, expected at least {}", InfoStrings.size(), infoStringCount));
    }
    if (ServerStatusInfoMessages.size() < 3) {
        check.Fail(fmt::format("'ServerStatusInfoMessages' has {} texts, expected at least 3 (1 reachable, 2 not)",
                               ServerStatusInfoMessages.size()));
    }
}

// The last screen to wake is the one that singleton() returns.
void UILoginExtended::Awake() {
    world().Singleton<UILoginExtended>() = this;
}

Ref<UILoginExtended> UILoginExtended::singleton(World& world) {
    return world.Singleton<UILoginExtended>();
}

// Also false when loginExtended is missing, in which case OnDestroy looks at the server panel's
// dropdown.
bool UILoginExtended::clientMode() const {
    return loginExtended && loginExtended->workMode == WorkMode::client;
}

// Asks the world's one network client, so it is true for an open connection of either kind, the
// probe's or the real one.
bool UILoginExtended::probeConnected() const {
    return Network::Of(world()).client.isConnected();
}

void UILoginExtended::Start() {
    if (!manager) manager = NetworkManagerMMO::singleton(world());
    if (manager && !auth) auth = manager->auth;
    if (manager && !loginExtended) loginExtended = manager->loginExtended;
    // With one of the three missing, no button is bound and neither form starts. The manager is
    // looked up first because the other two are taken from it when the layout leaves them unset.
    if (!manager || !auth || !loginExtended) return;

    Network::Of(world()).client.onDisconnected.AddListener(*this, [this] { OnClientDisconnect_Registration(); });
    // The buttons of both forms are bound whatever the mode is; the mode decides only which form
    // starts below.
    BindClientScreens();
    BindServerScreen();
    if (buttonQuit) Bind(buttonQuit, [this] { world().Quit(); });
    if (buttonRestart) Bind(buttonRestart, [this] { StartRoutine(Restart(), "Restart"); });
    clientMode() ? StartClientScreens() : StartServerScreen();
}

void UILoginExtended::StartClientScreens() {
    world().log().enabled = false;  // a player's client keeps no log
    SetShown(panelServer, false);
    SetShown(panelClients, true);
    // A single server leaves nothing to choose, so the label and the dropdown are hidden. The
    // dropdown is still filled below, and Update still takes the address from it.
    const bool choice = manager->serverList.size() >= 2;
    if (textServer) SetShown(textServer, choice);
    if (serverDropdown) {
        SetShown(serverDropdown, choice);
        serverDropdown->onValueChanged.AddListener(*this, [this](int) { CheckAnotherServer(); });
    }
    RegisterHandles();
    // A request that the server could not store is told in the popup; the form it came from may send it again.
    manager->onClientError.AddListener(*this, [this](const std::string&) { SetUsable(buttonRegister, true); });
    StartProbe(0);

    const Preferences& preferences = Preferences::Of(world());
    if (accountInput && preferences.HasKey(lastLoginKey)) accountInput->SetText(preferences.GetString(lastLoginKey));
    // The account comes from Preferences, but the password from the Keyring, and the field stays
    // as it is when no password was stored.
    if (passwordInput) {
        if (const auto password = Keyring::Of(world()).Load(lastPassKey)) passwordInput->SetText(*password);
    }
    // Restore sets the remembered server without notifying, so that choice does not run
    // CheckAnotherServer.
    if (serverDropdown) ServerChoice::Restore(*serverDropdown, *manager);
    if (toggleAutoLogin) SetShown(toggleAutoLogin, useAutoLogin);
}

void UILoginExtended::BindClientScreens() {
    Bind(loginButton, [this] { ButtonLoginPressed(); });
    Bind(registerButton, [this] {
        PlayClick();
        SetShown(panelClients, false);
        SetShown(panelRegistration, true);
    });
    Bind(rememberButton, [this] {
        PlayClick();
        ShowRecovery();
    });
    Bind(quitButton, [this] { world().Quit(); });

    Bind(buttonRegister, [this] { ButtonRegisterPressed(); });
    Bind(cancelButtonRegister, [this] {
        PlayClick();
        SetShown(panelRegistration, false);
        // Enabled again on leaving, so that a button held by an earlier request does not greet the
        // next visit disabled.
        SetUsable(buttonRegister, true);
        // Goes back to the panel of the mode this process runs in.
        SetShown(clientMode() ? panelClients : panelServer, true);
    });

    Bind(ContinueButton, [this] {
        PlayClick();
        // An empty code is refused on the spot: the button stays usable, and SetActive clears the
        // message after timeInfoMessage.
        if (TextOf(codeInput).empty()) {
            Status(VerificationsStatusText, Info(2), failedColor);
            StartRoutine(SetActive(), "SetActive");
            return;
        }
        // Held before the code is passed on, so that a second press cannot submit it again.
        SetUsable(ContinueButton, false);
        UpdateVerification(Extensions::ToInt(TextOf(codeInput)), false);
    });
    Bind(resendButton, [this] {
        PlayClick();
        // No code goes with this request: 0 takes its place, and the second argument sets it apart
        // from a submitted code, which passes false.
        UpdateVerification(0, true);
    });
    Bind(CancelButton, [this] {
        PlayClick();
        SetShown(panelClients, true);
        SetShown(panelVerification, false);
    });
    Bind(VerificationQuitButton, [this] { world().Quit(); });

    Bind(ButtonRecover, [this] {
        PlayClick();
        AccountRecovery();
    });
    Bind(cancelButtonRecover, [this] {
        PlayClick();
        SetShown(panelClients, true);
        SetShown(panelRecoverAccount, false);
    });
}

// Runs when the client form starts and again in ReOpenPanel after a disconnect. The handlers are
// open to anyone because answers such as the one to the pre-login arrive over the probe, before
// the real client has started.
void UILoginExtended::RegisterHandles() {
    MessageHandlers& handlers = Network::Of(world()).client.handlers;
    handlers.Add(*this, &UILoginExtended::ReceiveMsgRegistrationReply, Access::Anyone);
    handlers.Add(*this, &UILoginExtended::ReceiveMsgTryLogin, Access::Anyone);
    handlers.Add(*this, &UILoginExtended::ReceiveMsgVerification, Access::Anyone);
    handlers.Add(*this, &UILoginExtended::ReceiveMsgAccountRecovery, Access::Anyone);
}

// The first check comes after the delay, and later ones follow at intervals of serverTimeout.
// StopProbe cancels by the same name, so the two strings must stay equal.
void UILoginExtended::StartProbe(double delay) {
    InvokeRepeating("CheckServerStatus", delay, loginExtended->serverTimeout, [this] { CheckServerStatus(); });
}

// Ends only the repetition. A connection that is already open stays, and ButtonLoginPressed relies
// on this, as it sends the pre-login right after.
void UILoginExtended::StopProbe() {
    CancelInvoke("CheckServerStatus");
}

void UILoginExtended::Update() {
    if (!manager || !auth) return;
    const bool reachable = probeConnected();
    if (ServerStateText) {
        const std::string& status = reachable ? ServerStatusInfoMessages.at(1) : ServerStatusInfoMessages.at(2);
        if (ServerStateText->text != status) ServerStateText->text = status;
    }
    if (ServerStateImage) ServerStateImage->color = reachable ? successColor : failedColor;
    // The pre-login travels over the open connection, so without one there is nothing to press
    // for; _loginPending holds the button while an answer is due.
    SetUsable(loginButton, reachable && !_loginPending);
    SetUsable(registerButton, reachable);
    SetUsable(rememberButton, reachable);

    const bool idle = !manager->isNetworkActive();
    const bool web = world().application().isWebBuild;
    const auto follow = [&](const Ref<Dropdown>& choice, const Ref<InputField>& account,
                            const Ref<InputField>& password) {
        if (choice) {
            choice->interactable = idle;
            ServerChoice::Apply(*choice, *manager);
        }
        if (account) account->interactable = idle;
        if (password) password->interactable = idle;
        auth->loginAccount = TextOf(account);
        auth->loginPassword = TextOf(password);
    };
    // At most one panel is followed, the server's first, because both would write the same
    // loginAccount and loginPassword. With neither active, as during verification, the values
    // copied last stay in place.
    if (panelServer && panelServer->activeSelf()) {
        follow(serverServerDropdown, serverAccountInput, serverPasswordInput);
        SetUsable(hostButton, !web && idle && auth->IsAllowedAccountName(TextOf(serverAccountInput)));
        SetUsable(dedicatedButton, !web);
    } else if (panelClients && panelClients->activeSelf()) {
        follow(serverDropdown, accountInput, passwordInput);
    }
}

void UILoginExtended::OnDestroy() {
    // Both dropdowns are remembered under one key, so only that of the mode in use may write it.
    const Ref<Dropdown>& choice = clientMode() ? serverDropdown : serverServerDropdown;
    if (choice) ServerChoice::Remember(world(), *choice);
}

// One round of the repeating check. It does nothing while the login panel is hidden, so the other
// client panels are not disturbed. With the manager not offline, or a connection open or under
// way, it leaves the network alone; otherwise it stops the client and opens a new probe.
void UILoginExtended::CheckServerStatus() {
    if (!panelClients || !panelClients->activeSelf()) return;
    NetworkClient& client = Network::Of(world()).client;
    if (manager->state != NetworkState::Offline || client.isConnected() || manager->isNetworkActive()) {
        Status(ServerStateText, ServerStatusInfoMessages.at(1), successColor);
        return;
    }
    manager->StopClient();
    manager->StartProbe();
}

void UILoginExtended::CheckAnotherServer() {
    Status(ServerStateText, ServerStatusInfoMessages.at(2), failedColor);
    SetUsable(registerButton, false);
    SetUsable(rememberButton, false);
    // Applied now and not left to the next Update, because the check below may start a probe at
    // once and has to find the new address.
    if (serverDropdown) ServerChoice::Apply(*serverDropdown, *manager);
    if (!probeConnected()) return CheckServerStatus();
    // The next probe reaches the newly chosen server.
    manager->StopClient();
}

void UILoginExtended::OnClientDisconnect_Registration() {
    if (!clientMode()) return;
    // An answer can no longer come over a closed connection, so the hold ends here; otherwise the
    // login button would stay disabled after the next probe connects.
    _loginPending = false;
    ReOpenPanel();
}

void UILoginExtended::ReOpenPanel() {
    RegisterHandles();
    Status(ServerStateText, ServerStatusInfoMessages.at(2), failedColor);
    SetUsable(registerButton, false);
    SetUsable(rememberButton, false);
    // The old repetition is cancelled before a new one is set up, so that the two do not run side
    // by side. The first check now waits for a delay of 1, where the start of the screen uses 0.
    StopProbe();
    StartProbe(1);
    for (const Ref<Object>& other : {panelVerification, panelRegistration, panelRecoverAccount}) {
        SetShown(other, false);
    }
    SetShown(panelClients, true);
}

void UILoginExtended::ButtonLoginPressed() {
    PlayClick();
    // Account and password must both hold more than white space; otherwise nothing is sent and the
    // check goes on running.
    if (IsBlank(TextOf(accountInput)) || IsBlank(TextOf(passwordInput))) {
        Refuse(Info(14), true);
        return;
    }
    // Held until the server answers, so that one press sends one pre-login.
    _loginPending = true;
    StopProbe();
    TryConnect();
}

// Sends what Update last copied into the authenticator, not the fields themselves. This message
// carries the password only as the hash that PasswordHash makes from account and password. The
// version goes along, and an answer may be LoginError::outdated.
void UILoginExtended::TryConnect() {
    Network::Of(world()).client.Send(
        TryLoginMsg{.account = auth->loginAccount,
                    .password = auth->PasswordHash(auth->loginAccount, auth->loginPassword),
                    .version = world().application().version});
}

void UILoginExtended::ReceiveMsgTryLogin(const TryLoginMsgtoClient& message) {
    if (!panelClients || !panelClients->activeSelf()) return;
    _loginPending = false;
    switch (message.error) {
        case LoginError::none:
            // A value other than 0 asks for a code first, so the login is neither stored nor
            // continued yet, and the verification panel takes over.
            if (message.verification != 0) {
                SetShown(panelClients, false);
                SetShown(panelVerification, true);
                return;
            }
            RememberLogin(auth->loginAccount, auth->loginPassword);
            SetShown(panelClients, false);
            // Cancels without a name, unlike StopProbe, and has to come before StartRealClient,
            // whose own delayed call would otherwise be cancelled with the rest.
            CancelInvoke();
            StartRealClient();
            return;
        case LoginError::serverNotReady: return Refuse(Info(21), true);
        case LoginError::ipAddressIsBlock:
        case LoginError::outdated:
            SetUsable(rememberButton, false);
            SetUsable(registerButton, false);
            // Passing false starts no SetActive, so the refusal is not cleared by a timer: text 20
            // for an outdated client, text 17 for the other case.
            return Refuse(Info(message.error == LoginError::outdated ? 20 : 17), false);
        case LoginError::invalidAccountOrPassword: return Refuse(Info(14), true);
        case LoginError::banned:
            // The end of the ban has a label of its own, shown only when the server names a time.
            // Without one the label is hidden, and a fixed text replaces text 18.
            if (statusTextb) {
                statusTextb->text = message.endBanTime;
                SetShown(statusTextb, !message.endBanTime.empty());
            }
            return Refuse(message.endBanTime.empty() ? std::string{"账号被封禁"} : Info(18), true);
        case LoginError::alreadyLoggedIn: return Refuse(Info(19), true);
    }
}

void UILoginExtended::StartRealClient() {
    // The probe is replaced by the real connection; not from inside the probe's own message, which is still read.
    Invoke("StartClient", 0, [this] {
        manager->StopClient();
        manager->StartClient();
    });
}

// ReceiveMsgTryLogin calls this only after an answer with neither an error nor a verification, so
// a refused password does not replace the stored one. StartClientScreens fills the fields from
// both stores.
void UILoginExtended::RememberLogin(const std::string& account, const std::string& password) const {
    Preferences::Of(world()).SetString(lastLoginKey, account);
    Keyring::Of(world()).Store(lastPassKey, password);
}

// A position past the end gives an empty text: with 14 texts, 13 is the last that exists and
// Info(14) is empty. The empty string is static because a reference to it is returned.
const std::string& UILoginExtended::Info(size_t index) const {
    static const std::string none;
    return index < InfoStrings.size() ? InfoStrings[index] : none;
}

void UILoginExtended::Status(const Ref<Text>& label, const std::string& text, Color color) const {
    if (!label) return;
    label->text = text;
    label->color = color;
}

// Shows the text with the info panel and the refusal sound. With reset, SetActive takes it away
// after timeInfoMessage; without it, this call leaves the text standing.
void UILoginExtended::Refuse(const std::string& text, bool reset) {
    Status(statusTexta, text, failedColor);
    SetShown(PanelInfo, true);
    PlayFalse();
    if (reset) StartRoutine(SetActive(), "SetActive");
}

void UILoginExtended::PlayClick() const {
    if (soundSystem != SoundsSystem::none && audioSource) audioSource->PlayOneShot(soundButtonClick);
}

void UILoginExtended::PlayFalse() const {
    if (soundSystem != SoundsSystem::none && audioSource) audioSource->PlayOneShot(soundFalse);
}

// Clears messages, in spite of its name: after the wait it empties the status labels of the login,
// registration, recovery and verification forms together, so that each of them can start this one
// routine.
Routine UILoginExtended::SetActive() {
    co_await Wait{timeInfoMessage};
    Status(statusTexta, "", failedColor);
    SetShown(statusTextb, false);
    SetShown(PanelInfo, false);
    Status(statusTextRegister, "", failedColor);
    Status(RecoverStatusText, "", failedColor);
    Status(VerificationsStatusText, "", failedColor);
    // The server's label gets its standing question back in white, where the other labels are
    // emptied.
    Status(statusTextServer, "Game server is turned off. \n What do you want to do ? ", Color{1, 1, 1, 1});
}

}  // namespace qinglan
