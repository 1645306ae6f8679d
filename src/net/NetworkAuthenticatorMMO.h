// The login handshake: a new connection stays outside the game until its client proves an account with a LoginMsg.
// The server applies the pre-login's account checks again, since a client may skip the pre-login, then lets the
// connection into the lobby. The client sends only the salted hash of its password, never the password.
#pragma once

#include <cstdint>
#include <string>

#include "net/NetMessages.h"
#include "platform/replication/NetworkManager.h"

namespace qinglan {

class NetworkManagerMMO;

class NetworkAuthenticatorMMO : public NetworkAuthenticator {
public:
    Ref<NetworkManagerMMO> manager;
    std::string loginAccount;
    std::string loginPassword;
    // Client and server must agree on it: changing it turns every stored hash useless.
    std::string passwordSalt = "mix_pepper_kq9xz";
    int32_t accountMaxLength = 16;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    void OnStartServer() override;
    void OnServerAuthenticate(Connection& connection) override;
    void OnStartClient() override;
    void OnClientAuthenticate() override;

    virtual bool IsAllowedAccountName(const std::string& account) const;
    bool AccountLoggedIn(const std::string& account) const;

    // What the client sends for a password, and the store keeps.
    std::string PasswordHash(const std::string& account, const std::string& password) const;

private:
    void OnServerLogin(Connection& connection, const LoginMsg& message);
    void OnClientLoginSuccess(const LoginSuccessMsg& message);
};

}  // namespace qinglan
