// The login screen's other forms: registration, the mail code, account recovery, the operator's screen and the
// window that quits or goes back to the character choice.
#include <fmt/format.h>

#include "net/database/Database.h"
#include "platform/device/Keyring.h"
#include "platform/device/Preferences.h"
#include "platform/replication/Network.h"
#include "platform/scene/World.h"
#include "platform/view/Camera.h"
#include "ui/connection/ScreenParts.h"
#include "ui/connection/ServerChoice.h"
#include "ui/connection/UILoginExtended.h"

namespace qinglan {

using namespace ScreenParts;

namespace {

constexpr const char* serverOffText = "Game server is turned off. \nWhat do you want to do ? ";

// The limits go straight after the given text: with a minimum of 4 and a maximum of 16 the message
// ends in "4~16长度的字母、数字".
std::string LengthRule(const std::string& text, int32_t minimum, int32_t maximum) {
    return fmt::format("{}{}~{}长度的字母、数字", text, minimum, maximum);
}

void Clear(const Ref<InputField>& field) {
    if (field) field->SetText("");
}

}  // namespace

// The address is checked here, and only when loginExtended requires one; a refusal of the account
// or password length comes back with the reply. The request goes out over the probe connection and
// its outcome arrives in ReceiveMsgRegistrationReply.
void UILoginExtended::ButtonRegisterPressed() {
    PlayClick();
    if (!clientMode()) return;
    const std::string email = TextOf(emailInputRegister);
    if (loginExtended->emailRequiredForRegistration && (IsBlank(email) || !loginExtended->checkMailAddress(email))) {
        Status(statusTextRegister, Info(16), failedColor);
        StartRoutine(SetActive(), "SetActive");
        return;
    }
    // Off before the request is sent, so that a second press cannot send another registration
    // while the first is unanswered. The reply turns it on again.
    SetUsable(buttonRegister, false);
    if (!probeConnected()) {
        Status(statusTextRegister, "Not Connected", failedColor);
        StartRoutine(SetActive(), "SetActive");
        return;
    }
    // Kept in members because the fields can be edited before the reply arrives;
    // RegistrationSuccess fills the login form from these.
    _registeringAccount = TextOf(accountInputRegister);
    _registeringPassword = TextOf(passwordInputRegister);
    Network::Of(world()).client.Send(
        RegistrationMsg{.account = _registeringAccount, .password = _registeringPassword, .email = email});
}

// A reply that comes while the registration panel is closed is dropped, so it cannot switch panels
// behind the player's back. Otherwise the button is freed first, whatever the outcome.
void UILoginExtended::ReceiveMsgRegistrationReply(const RegistrationReplyMsgtoClient& message) {
    if (!panelRegistration || !panelRegistration->activeSelf()) return;
    SetUsable(buttonRegister, true);
    std::string refusal;
    switch (message.reply) {
        case RegistrationError::none:
            Status(statusTextRegister, Info(0), successColor);
            StartRoutine(RegistrationSuccess(false), "RegistrationSuccess");
            return;
        // The two length refusals are built from the manager's limits, so they follow its
        // settings; the other refusals are fixed texts.
        case RegistrationError::accountLengthIsNotCorrect:
            refusal = LengthRule(Info(5), manager->accountMinLength, manager->accountMaxLength);
            break;
        case RegistrationError::passwordLengthIsNotCorrect:
            refusal = LengthRule(Info(6), manager->passwordMinLength, manager->passwordMaxLength);
            break;
        case RegistrationError::loginIsNotFree: refusal = Info(1); break;
        case RegistrationError::emailIsNotFree: refusal = Info(7); break;
        case RegistrationError::serverNotReady: refusal = Info(22); break;
        case RegistrationError::IPIsNotFree: refusal = Info(23); break;
    }
    Status(statusTextRegister, refusal, failedColor);
    StartRoutine(SetActive(), "SetActive");
}

// Leaves the success text up for timeInfoMessage seconds, then puts the new account and password
// into the login form of the chosen side and swaps the panels. Nothing is sent from here, so the
// login itself is a separate step.
Routine UILoginExtended::RegistrationSuccess(bool isServer) {
    co_await Wait{timeInfoMessage};
    Status(statusTextRegister, "", successColor);
    const Ref<InputField>& account = isServer ? serverAccountInput : accountInput;
    const Ref<InputField>& password = isServer ? serverPasswordInput : passwordInput;
    if (account) account->SetText(_registeringAccount);
    if (password) password->SetText(_registeringPassword);
    SetShown(isServer ? panelServer : panelClients, true);
    // Emptied so that the next registration starts blank and the password does not stay in the
    // hidden form.
    Clear(accountInputRegister);
    Clear(passwordInputRegister);
    Clear(emailInputRegister);
    SetShown(panelRegistration, false);
}

// One message serves both a typed code and the request for a new one, and the resend flag tells
// them apart. The account is the one held by auth, not the text of an input field.
void UILoginExtended::UpdateVerification(int32_t code, bool resend) {
    Network::Of(world()).client.Send(
        UpdateVerificationMsg{.account = auth->loginAccount, .verification = code, .resend = resend});
}

// On success the continue button is left as it is, because VerificationSuccess enables it after
// hiding the panel; a refusal enables it at once for another try.
void UILoginExtended::ReceiveMsgVerification(const UpdateVerificationMsgtoClient& message) {
    if (!panelVerification || !panelVerification->activeSelf()) return;
    if (message.verificationSucces) {
        StartRoutine(VerificationSuccess(), "VerificationSuccess");
        return;
    }
    Status(VerificationsStatusText, Info(12), failedColor);
    SetUsable(ContinueButton, true);
    StartRoutine(SetActive(), "SetActive");
}

Routine UILoginExtended::VerificationSuccess() {
    Status(VerificationsStatusText, Info(13), successColor);
    co_await Wait{timeInfoMessage};
    Clear(codeInput);
    SetShown(panelVerification, false);
    SetUsable(ContinueButton, true);
    // Stored only after the server has accepted the code, and before the real client starts.
    RememberLogin(auth->loginAccount, auth->loginPassword);
    // Cancelled first, so that a scheduled check of the probe does not run into the start of the
    // real client.
    CancelInvoke("CheckServerStatus");
    StartRealClient();
}

// Each opening draws a new number and clears the typed one with it, since an answer to the earlier
// number would no longer match in AccountRecovery.
void UILoginExtended::ShowRecovery() {
    // A number the player types back: a script that floods the recovery has to read the screen first.
    if (codeVerificationText) codeVerificationText->text = std::to_string(random().Range(10000, 99999));
    Clear(codeVerificationInput);
    SetShown(panelClients, false);
    SetShown(panelRecoverAccount, true);
}

// The typed number is compared as text with the label, and only then is the address looked at. For
// the address it is enough here not to be empty; whether it belongs to an account is answered in
// ReceiveMsgAccountRecovery.
void UILoginExtended::AccountRecovery() {
    const std::string shown = codeVerificationText ? codeVerificationText->text : "";
    if (TextOf(codeVerificationInput) != shown) {
        Status(RecoverStatusText, Info(12), failedColor);
        StartRoutine(SetActive(), "SetActive");
        return;
    }
    if (TextOf(emailInputRecover).empty()) {
        Status(RecoverStatusText, Info(8), failedColor);
        StartRoutine(SetActive(), "SetActive");
        return;
    }
    Network::Of(world()).client.Send(AccountRecoveryMsg{.email = TextOf(emailInputRecover)});
}

// An address that was not found gives the same text as an empty one, and the panel stays open.
// Only a found address leads back to the login form, through SetActiveRecovery.
void UILoginExtended::ReceiveMsgAccountRecovery(const AccountRecoveryMsgtoClient& message) {
    if (!panelRecoverAccount || !panelRecoverAccount->activeSelf()) return;
    if (message.findEmail) {
        Status(RecoverStatusText, Info(9), successColor);
        StartRoutine(SetActiveRecovery(), "SetActiveRecovery");
        return;
    }
    Status(RecoverStatusText, Info(8), failedColor);
    StartRoutine(SetActive(), "SetActive");
}

Routine UILoginExtended::SetActiveRecovery() {
    co_await Wait{timeInfoMessage};
    Status(RecoverStatusText, "", successColor);
    SetShown(panelClients, true);
    SetShown(panelRecoverAccount, false);
}

void UILoginExtended::StartServerScreen() {
    SetShown(panelClients, false);
    SetShown(panelServer, true);
    // The account name is read from the preferences but the password from the keyring. Either can
    // be missing, and its field then keeps what it has.
    const Preferences& preferences = Preferences::Of(world());
    if (serverAccountInput && preferences.HasKey(lastLoginKey)) {
        serverAccountInput->SetText(preferences.GetString(lastLoginKey));
    }
    if (serverPasswordInput) {
        if (const auto password = Keyring::Of(world()).Load(lastPassKey)) serverPasswordInput->SetText(*password);
    }
    if (serverServerDropdown) ServerChoice::Restore(*serverServerDropdown, *manager);

    // Each toggle is shown only when its side is gated: with onlyForConnections the login toggle
    // appears, the registration toggle is hidden and the surrounding panel is shown. With none,
    // all three are hidden.
    const AccessSystem access = loginExtended->accessSystem;
    const bool gatesLogin = access == AccessSystem::onlyForConnections || access == AccessSystem::full;
    const bool gatesRegistration = access == AccessSystem::onlyForRegistration || access == AccessSystem::full;
    SetShown(toggleServerOpen, gatesLogin);
    SetShown(toggleRegistrationOpen, gatesRegistration);
    // Set without notifying, because the listeners from BindServerScreen write to loginExtended
    // and should answer the operator's changes, not this setup.
    if (toggleServerOpen) toggleServerOpen->SetIsOnWithoutNotify(true);
    if (toggleRegistrationOpen) toggleRegistrationOpen->SetIsOnWithoutNotify(true);
    SetShown(panelAccessSystem, access != AccessSystem::none);
}

void UILoginExtended::BindServerScreen() {
    Bind(hostButton, [this] {
        PlayClick();
        HostPressed();
    });
    Bind(dedicatedButton, [this] {
        PlayClick();
        DedicatedPressed();
    });
    // Creates no account: it shows a hint, and ServerInfo puts the question about the stopped
    // server back after timeInfoMessage seconds.
    Bind(buttonServerCreateAccount, [this] {
        PlayClick();
        Status(statusTextServer, "For Create account : Just login", normalColor);
        StartRoutine(ServerInfo(), "ServerInfo");
    });
    Bind(buttonServerQuit, [this] { world().Quit(); });
    if (toggleServerOpen) {
        toggleServerOpen->onValueChanged.AddListener(*this, [this](bool on) { loginExtended->openServer = on; });
    }
    if (toggleRegistrationOpen) {
        toggleRegistrationOpen->onValueChanged.AddListener(*this,
                                                           [this](bool on) { loginExtended->openRegistration = on; });
    }
}

// The host's account is checked directly against the database, since no server is running yet to
// ask. The connection is opened before the query, and without a database the login counts as
// refused.
void UILoginExtended::HostPressed() {
    const Ref<Database> database = Database::singleton(world());
    const std::string account = TextOf(serverAccountInput);
    const std::string password = TextOf(serverPasswordInput);
    bool accepted = false;
    if (database) {
        database->Connect();
        // The database is given a hash made from account and password together, not the typed
        // password.
        accepted = database->TryLogin(account, auth->PasswordHash(account, password));
    }
    if (!accepted) {
        Status(statusTextServer, Info(14), failedColor);
        StartRoutine(SetActive(), "SetActive");
        return;
    }
    SetShown(panelServer, false);
    RememberLogin(account, password);
    manager->StartHost();
}

// One button both starts and stops the server, and the manager's network state decides which. Its
// label names the next action, so it reads "Stop Server" after a start and "Server Only" after a
// stop.
void UILoginExtended::DedicatedPressed() {
    Text* label = dedicatedButton ? dedicatedButton->object().GetInChildren<Text>() : nullptr;
    if (manager->isNetworkActive()) {
        if (label) label->text = "Server Only";
        manager->StopServer();
        Status(statusTextServer, serverOffText, normalColor);
        return;
    }
    Status(statusTextServer, "Server running", successColor);
    if (label) label->text = "Stop Server";
    manager->StartServer();
}

Routine UILoginExtended::ServerInfo() {
    co_await Wait{timeInfoMessage};
    Status(statusTextServer, "Game server is turned off.\nWhat do you want to do ? ", normalColor);
}

void UILoginExtended::ShowQuitRestart() {
    // Written again at each opening, because Restart uses the same label for its countdown.
    if (textRestartInfo) textRestartInfo->text = "你想怎么做？";
    SetShown(panelQuitRestart, true);
}

Routine UILoginExtended::Restart() {
    // Shows 3, 2 and 1 for a second each, so the client is stopped about three seconds after the
    // start.
    for (int seconds = 3; seconds >= 1; --seconds) {
        if (textRestartInfo)
            textRestartInfo->text = std::to_string(seconds) + " 秒后选择角色\n(断开连接中，请耐心等待)";
        co_await Wait{1};
    }
    // A camera that hangs on another object is detached before the client stops, so that it does
    // not depend on what becomes of that object.
    if (const Ref<Camera> camera = Camera::main(world()); camera && camera->object().parent()) {
        camera->object().SetParent(nullptr);
    }
    manager->StopClient();
    SetShown(panelQuitRestart, false);
    if (textRestartInfo) textRestartInfo->text = "你想怎么做？";
    // Back to the login, which leads to the character choice again.
    clientMode() ? ReOpenPanel() : SetShown(panelServer, true);
}

}  // namespace qinglan
