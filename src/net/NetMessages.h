// The messages of registration, pre-login, handshake and lobby. They travel outside the synchronised objects, since
// they come before the client has a player, and always on the reliable channel. Each names its fields once, in order.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/shared/AddonHooks.h"
#include "items/ItemSlot.h"

namespace qinglan {

class Player;

enum class RegistrationError : int32_t {
    none = 0,
    accountLengthIsNotCorrect = 1,
    passwordLengthIsNotCorrect = 2,
    loginIsNotFree = 3,
    emailIsNotFree = 4,
    serverNotReady = 5,
    IPIsNotFree = 6,
};

enum class LoginError : int32_t {
    none = 0,
    serverNotReady = 1,
    ipAddressIsBlock = 2,
    outdated = 3,
    invalidAccountOrPassword = 4,
    banned = 5,
    alreadyLoggedIn = 6,
};

// The typed password travels here once, so that the server can hash it with the account's salt.
struct RegistrationMsg {
    std::string account;
    std::string password;
    std::string email;
    static constexpr auto wire =
        std::tuple{&RegistrationMsg::account, &RegistrationMsg::password, &RegistrationMsg::email};
};

struct RegistrationReplyMsgtoClient {
    RegistrationError reply = RegistrationError::none;
    static constexpr auto wire = std::tuple{&RegistrationReplyMsgtoClient::reply};
};

// `password` is the hash, as in the login.
struct TryLoginMsg {
    std::string account;
    std::string password;
    std::string version;
    static constexpr auto wire = std::tuple{&TryLoginMsg::account, &TryLoginMsg::password, &TryLoginMsg::version};
};

// `verification` only says whether a code is pending; the code itself reaches the user by mail.
struct TryLoginMsgtoClient {
    LoginError error = LoginError::none;
    int32_t verification = 0;
    std::string endBanTime;
    static constexpr auto wire =
        std::tuple{&TryLoginMsgtoClient::error, &TryLoginMsgtoClient::verification, &TryLoginMsgtoClient::endBanTime};
};

struct UpdateVerificationMsg {
    std::string account;
    int32_t verification = 0;
    bool resend = false;
    static constexpr auto wire = std::tuple{&UpdateVerificationMsg::account, &UpdateVerificationMsg::verification,
                                            &UpdateVerificationMsg::resend};
};

struct UpdateVerificationMsgtoClient {
    bool verificationSucces = false;
    static constexpr auto wire = std::tuple{&UpdateVerificationMsgtoClient::verificationSucces};
};

struct AccountRecoveryMsg {
    std::string email;
    static constexpr auto wire = std::tuple{&AccountRecoveryMsg::email};
};

struct AccountRecoveryMsgtoClient {
    bool findEmail = false;
    static constexpr auto wire = std::tuple{&AccountRecoveryMsgtoClient::findEmail};
};

// `password` is the hash of the typed password, salted with the account name.
struct LoginMsg {
    std::string account;
    std::string password;
    std::string version;
    static constexpr auto wire = std::tuple{&LoginMsg::account, &LoginMsg::password, &LoginMsg::version};
};

struct LoginSuccessMsg {
    static constexpr auto wire = std::tuple{};
};

struct ErrorMsg {
    std::string text;
    bool causesDisconnect = false;
    static constexpr auto wire = std::tuple{&ErrorMsg::text, &ErrorMsg::causesDisconnect};
};

struct CharactersAvailableMsg {
    // What the lobby shows of one character.
    struct CharacterPreview {
        std::string name;
        std::string className;
        std::vector<ItemSlot> equipment;  // in slot order
        int64_t coin = 0;
        static constexpr auto wire = std::tuple{&CharacterPreview::name, &CharacterPreview::className,
                                                &CharacterPreview::equipment, &CharacterPreview::coin};
    };

    std::vector<CharacterPreview> characters;
    static constexpr auto wire = std::tuple{&CharactersAvailableMsg::characters};

    // Add-ons see the loaded previews once the list is made; they work on a copy, so the list sent stays as made.
    void Load_Example(const std::vector<Player*>&) {}
    static constexpr auto addonHooks =
        std::tuple{AddonHook<void (CharactersAvailableMsg::*)(const std::vector<Player*>&)>{
            "Load_Example", &CharactersAvailableMsg::Load_Example}};
};

struct CharacterCreateMsg {
    std::string name;
    int32_t classIndex = 0;
    static constexpr auto wire = std::tuple{&CharacterCreateMsg::name, &CharacterCreateMsg::classIndex};
};

struct CharacterSelectMsg {
    int32_t index = 0;
    static constexpr auto wire = std::tuple{&CharacterSelectMsg::index};
};

struct CharacterDeleteMsg {
    int32_t index = 0;
    static constexpr auto wire = std::tuple{&CharacterDeleteMsg::index};
};

}  // namespace qinglan
