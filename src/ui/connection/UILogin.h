// The plain login screen: account, password and server, and the buttons that start this process as a client, a host
// (a server with its own player) or a server alone. It sends nothing itself: the authenticator logs in with the
// account and password once the connection opens, and the first login of an account makes it. It shows while the
// client is offline or shaking hands, and gives way to the lobby.
#pragma once

#include <string>

#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/view/widgets/Dropdown.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIPopup.h"

namespace qinglan {

class UILogin : public Component {
public:
    Ref<UIPopup> uiPopup;
    Ref<NetworkManagerMMO> manager;
    Ref<NetworkAuthenticatorMMO> auth;
    Ref<Object> panel;
    Ref<Text> statusText;
    Ref<InputField> accountInput;
    Ref<InputField> passwordInput;
    Ref<Dropdown> serverDropdown;
    Ref<Button> loginButton;
    Ref<Button> registerButton;
    std::string registerMessage = "第一次游玩？直接登录，就会自动创建一个帐户。";
    Ref<Button> hostButton;
    Ref<Button> dedicatedButton;
    Ref<Button> cancelButton;
    Ref<Button> quitButton;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind();
    bool isConnecting() const;
};

}  // namespace qinglan
