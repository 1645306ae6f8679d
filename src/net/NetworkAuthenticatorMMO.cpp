/*
 * Takes a connection from its first message into the lobby. The client sends its account, password
 * hash and version; the server checks version, name, access, account and login in turn, then
 * whether the account is already in use, and the first check that fails sends an error text and
 * closes the connection. A connection that passes is entered in the manager's lobby, gets a
 * LoginSuccessMsg and is accepted, and the client accepts on its side when that message arrives.
 */
#include "net/NetworkAuthenticatorMMO.h"

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/base/Pattern.h"
#include "platform/replication/Network.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr size_t saltLength = 16;

constexpr auto outdatedText = "请更新至最新版本";
constexpr auto invalidNameText = "账户名称不合法";
constexpr auto invalidAccountText = "无效的账户";
// The 5s in the text matches the default of the manager's combatLogoutDelay but is written out by
// hand, so a changed delay needs a changed text.
constexpr auto loggedInText = "该帐户已登录\n(如直接从后台关闭游戏,需等待5s重新登录)";

}  // namespace

// loginPassword is not among the described fields; it lives only in the running component.
void NetworkAuthenticatorMMO::Describe(Fields& f) {
    f.link("manager", manager);
    f.value("loginAccount", loginAccount);
    f.value("passwordSalt", passwordSalt);
    f.value("accountMaxLength", accountMaxLength);
}

void NetworkAuthenticatorMMO::OnValidate(Validation& check) {
    if (passwordSalt.size() != saltLength) {
        check.Fail(fmt::format("'passwordSalt' has {} characters, expected {}", passwordSalt.size(), saltLength));
    }
}

// Open to Anyone because a connection is not yet authenticated when it sends its LoginMsg.
void NetworkAuthenticatorMMO::OnStartServer() {
    Network::Of(world()).server.handlers.Add(*this, &NetworkAuthenticatorMMO::OnServerLogin, Access::Anyone);
}

// The server waits for the client's LoginMsg.
void NetworkAuthenticatorMMO::OnServerAuthenticate(Connection&) {}

void NetworkAuthenticatorMMO::OnStartClient() {
    Network::Of(world()).client.handlers.Add(*this, &NetworkAuthenticatorMMO::OnClientLoginSuccess, Access::Anyone);
}

void NetworkAuthenticatorMMO::OnClientAuthenticate() {
    Network::Of(world()).client.Send(LoginMsg{.account = loginAccount,
                                              .password = PasswordHash(loginAccount, loginPassword),
                                              .version = world().application().version});
    log().Info("login message was sent");
    manager->state = NetworkState::Handshake;
}

// The empty name fails too, since the pattern asks for at least one character. The length limit is
// this component's own field, apart from the manager's field of the same name.
bool NetworkAuthenticatorMMO::IsAllowedAccountName(const std::string& account) const {
    static const Pattern allowed("^[a-zA-Z0-9_]+$");
    return account.size() <= static_cast<size_t>(accountMaxLength) && allowed.Matches(account);
}

bool NetworkAuthenticatorMMO::AccountLoggedIn(const std::string& account) const {
    for (const auto& [connection, name] : manager->lobby) {
        if (name == account) return true;
    }
    return manager->OnlinePlayerOf(account) != nullptr;
}

// The account is part of the salt, so two accounts with the same password get different hashes,
// and a hash stored for one account name does not fit another.
std::string NetworkAuthenticatorMMO::PasswordHash(const std::string& account, const std::string& password) const {
    return Utils::PBKDF2Hash(password, passwordSalt + account);
}

void NetworkAuthenticatorMMO::OnServerLogin(Connection& connection, const LoginMsg& message) {
    // A second login on one connection would put it in the lobby twice, under two accounts.
    if (connection.isAuthenticated || manager->LobbyAccount(connection)) return;

    if (message.version != world().application().version) {
        manager->ServerSendError(connection, outdatedText, true);
        return;
    }
    if (!IsAllowedAccountName(message.account)) {
        manager->ServerSendError(connection, invalidNameText, true);
        return;
    }
    std::optional<accounts> stored;
    // The order matters: stored is read only once AccountCheck has answered none, and relies on
    // being filled by then. All three refusals share one text, so the client cannot tell which of
    // them it met.
    if (manager->AccessCheck(connection) != LoginError::none ||
        manager->AccountCheck(connection, message.account, message.password, stored) != LoginError::none ||
        stored->verification != 0) {
        manager->ServerSendError(connection, invalidAccountText, true);
        return;
    }
    bool passed = false;
    try {
        passed = Database::singleton(world())->TryLogin(message.account, message.password);
    } catch (const std::runtime_error& error) {
        // Told, then closed all the same: a client waits out its handshake for its entry or a close, and closed it is
        // back at its login, where it may try again.
        log().Error("login of {} not stored: {}", message.account, error.what());
        manager->ServerSendError(connection, storeFailedText, true);
        return;
    }
    if (!passed) {
        manager->ServerSendError(connection, invalidAccountText, true);
        return;
    }
    // Asked before this connection enters the lobby, where it would find its own entry. The new
    // login is refused even when the old player is sent away, so the client has to log in again.
    if (AccountLoggedIn(message.account)) {
        manager->ServerSendError(connection, loggedInText, true);
        // A client that vanished without a goodbye leaves its player behind; the new login sends it on its way.
        if (Player* old = manager->OnlinePlayerOf(message.account)) {
            const NetworkIdentity* identity = old->object().Get<NetworkIdentity>();
            if (identity && identity->owner()) manager->Disconnect(*identity->owner(), true);
        }
        return;
    }

    // Entered before the accept, because OnServerConnect looks up the account in the lobby to send
    // the character list.
    manager->lobby[connection.shared_from_this()] = message.account;
    log().Info("login successful: {}", message.account);
    connection.Send(LoginSuccessMsg{});
    manager->ServerAccept(connection);
}

void NetworkAuthenticatorMMO::OnClientLoginSuccess(const LoginSuccessMsg&) {
    manager->ClientAccept();
}

}  // namespace qinglan
