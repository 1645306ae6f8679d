// The first screen of the program. On a client it talks to the chosen server over a probe connection before the
// real client starts: the pre-login (which may first ask for the code that came by mail), registration and account
// recovery, with the server's reachability shown all along. On a server it is the operator's screen that starts a
// host or a server alone and opens or closes logins and registration. It also holds the window that quits, or
// leaves the world for the character choice.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/LoginExtended.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "platform/base/Color.h"
#include "platform/base/Names.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/AudioSource.h"
#include "platform/view/Sound.h"
#include "platform/view/widgets/Dropdown.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"
#include "ui/SoundsSystem.h"

namespace qinglan {

class UILoginExtended : public Component {
public:
    Ref<NetworkManagerMMO> manager;
    Ref<NetworkAuthenticatorMMO> auth;
    Ref<LoginExtended> loginExtended;
    bool useAutoLogin = false;
    float timeInfoMessage = 2;
    std::vector<std::string> ServerStatusInfoMessages;  // 1 while the server answers, 2 while it does not
    std::vector<std::string> InfoStrings;  // the outcome texts, by the index of the outcome
    SoundsSystem soundSystem = SoundsSystem::none;
    Ref<AudioSource> audioSource;
    AudioClip soundButtonClick;
    AudioClip soundFalse;
    Color successColor{0, 1, 0, 1};
    Color failedColor{1, 0, 0, 1};
    Color normalColor{0.5f, 0.5f, 0.5f, 1};

    Ref<Object> panelServer;
    Ref<Object> panelClients;
    Ref<Object> panelVerification;
    Ref<Object> panelRegistration;
    Ref<Object> panelRecoverAccount;
    Ref<Object> panelQuitRestart;

    Ref<Text> textServer;
    Ref<InputField> accountInput;
    Ref<InputField> passwordInput;
    Ref<Dropdown> serverDropdown;
    Ref<Toggle> toggleAutoLogin;
    Ref<Button> loginButton;
    Ref<Button> registerButton;
    Ref<Button> rememberButton;
    Ref<Button> quitButton;
    Ref<Object> PanelInfo;
    Ref<Text> statusTexta;
    Ref<Text> statusTextb;
    Ref<Text> onlineNumber;
    Ref<Image> ServerStateImage;
    Ref<Text> ServerStateText;

    Ref<InputField> codeInput;
    Ref<Button> ContinueButton;
    Ref<Button> CancelButton;
    Ref<Button> resendButton;
    Ref<Button> VerificationQuitButton;
    Ref<Text> VerificationsStatusText;

    Ref<InputField> accountInputRegister;
    Ref<InputField> passwordInputRegister;
    Ref<InputField> emailInputRegister;
    Ref<Button> buttonRegister;
    Ref<Button> cancelButtonRegister;
    Ref<Text> statusTextRegister;

    Ref<InputField> emailInputRecover;
    Ref<InputField> codeVerificationInput;
    Ref<Text> codeVerificationText;
    Ref<Text> RecoverStatusText;
    Ref<Button> ButtonRecover;
    Ref<Button> cancelButtonRecover;

    Ref<InputField> serverAccountInput;
    Ref<InputField> serverPasswordInput;
    Ref<Dropdown> serverServerDropdown;
    Ref<Button> hostButton;
    Ref<Button> dedicatedButton;
    Ref<Button> buttonServerCreateAccount;
    Ref<Button> buttonServerQuit;
    Ref<Text> statusTextServer;
    Ref<Object> panelAccessSystem;
    Ref<Toggle> toggleServerOpen;
    Ref<Toggle> toggleRegistrationOpen;

    Ref<Button> buttonRestart;
    Ref<Button> buttonQuit;
    Ref<Text> textRestartInfo;

    static constexpr size_t infoStringCount = 24;
    static constexpr const char* lastLoginKey = "LastLogin";
    static constexpr const char* lastPassKey = "LastPass";

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static Ref<UILoginExtended> singleton(World& world);

    // The shortcut bar's quit button opens this.
    void ShowQuitRestart();

    void CheckServerStatus();
    void CheckAnotherServer();
    void ReOpenPanel();
    void ButtonLoginPressed();
    void TryConnect();
    void ButtonRegisterPressed();
    void UpdateVerification(int32_t code, bool resend);
    void AccountRecovery();

private:
    void StartClientScreens();
    void StartServerScreen();
    void BindClientScreens();
    void BindServerScreen();
    void RegisterHandles();
    void StartProbe(double delay);
    void StopProbe();

    void ReceiveMsgRegistrationReply(const RegistrationReplyMsgtoClient& message);
    void ReceiveMsgTryLogin(const TryLoginMsgtoClient& message);
    void ReceiveMsgVerification(const UpdateVerificationMsgtoClient& message);
    void ReceiveMsgAccountRecovery(const AccountRecoveryMsgtoClient& message);
    void OnClientDisconnect_Registration();

    void HostPressed();
    void DedicatedPressed();
    void ShowRecovery();

    Routine SetActive();
    Routine RegistrationSuccess(bool isServer);
    Routine VerificationSuccess();
    Routine SetActiveRecovery();
    Routine ServerInfo();
    Routine Restart();

    const std::string& Info(size_t index) const;
    void Status(const Ref<Text>& label, const std::string& text, Color color) const;
    void Refuse(const std::string& text, bool reset);
    void PlayClick() const;
    void PlayFalse() const;
    void RememberLogin(const std::string& account, const std::string& password) const;
    void StartRealClient();
    bool clientMode() const;
    bool probeConnected() const;

    bool _loginPending = false;  // a pre-login was sent and is not answered yet  // this screen's probe connection is
                                 // the client's connection
    std::string _registeringAccount;
    std::string _registeringPassword;
};

}  // namespace qinglan
