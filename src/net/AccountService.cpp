// The account service's side of the network manager: registration, the pre-login, verification and recovery. Each
// refusal is a reply code, which the client's login panel turns into its texts.
#include "core/shared/AddonHooks.h"
#include "net/LoginExtended.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"
#include "platform/base/Crypto.h"
#include "platform/replication/Network.h"

namespace qinglan {
namespace {

// Both ends are included. The size is in bytes, so a character that takes three bytes in UTF-8
// counts as three.
bool LengthWithin(const std::string& text, int32_t shortest, int32_t longest) {
    return text.size() >= static_cast<size_t>(shortest) && text.size() <= static_cast<size_t>(longest);
}

}  // namespace

// All four are open to anyone, since they come from clients that have not logged in yet. Each
// handler therefore has to check for itself what the message claims.
void NetworkManagerMMO::OnStartServer_Registration() {
    MessageHandlers& handlers = network().server.handlers;
    handlers.Add(*this, &NetworkManagerMMO::AccountRegistration, Access::Anyone);
    handlers.Add(*this, &NetworkManagerMMO::TryLogin, Access::Anyone);
    handlers.Add(*this, &NetworkManagerMMO::UpdateVerification, Access::Anyone);
    handlers.Add(*this, &NetworkManagerMMO::AccountRecovery, Access::Anyone);
}

// The checks run in order and the first that fails gives the reply, with the tests on the text
// alone ahead of those that ask the database. Only when all pass is the account stored.
void NetworkManagerMMO::AccountRegistration(Connection& connection, const RegistrationMsg& message) {
    Database& database = *Database::singleton(world());
    const RegistrationError error = [&] {
        if (!loginExtended->AllowsRegistration()) return RegistrationError::serverNotReady;
        // A name of the right length that IsAllowedAccountName turns down gets the length code
        // too, and so does a password below.
        if (!LengthWithin(message.account, accountMinLength, accountMaxLength) ||
            !auth->IsAllowedAccountName(message.account)) {
            return RegistrationError::accountLengthIsNotCorrect;
        }
        if (!LengthWithin(message.password, passwordMinLength, passwordMaxLength) ||
            !auth->IsAllowedAccountName(message.password)) {
            return RegistrationError::passwordLengthIsNotCorrect;
        }
        if (!database.CheckIPAvailable(connection.address())) return RegistrationError::IPIsNotFree;
        // Here true means that the account is already there, unlike CheckIPAvailable above, where
        // true lets the registration go on. CheckEmailAvailable reads like this one, and is asked
        // only when an email is required.
        if (database.CheckAccountAvailable(message.account)) return RegistrationError::loginIsNotFree;
        if (loginExtended->emailRequiredForRegistration && database.CheckEmailAvailable(message.email)) {
            return RegistrationError::emailIsNotFree;
        }
        return RegistrationError::none;
    }();
    if (error != RegistrationError::none) {
        SendRegistrationReplyMessage(connection, error);
        return;
    }

    // 0 is stored when no verification is needed, and TryLogin later reads it as nothing pending.
    const int32_t verification = loginExtended->verificationRequired ? loginExtended->verificationCode : 0;
    const bool registered = StoredFor(connection, fmt::format("registration of {}", message.account), [&] {
        database.Registration(message.account, auth->PasswordHash(message.account, message.password), message.email,
                              verification, connection.address());
    });
    // The success reply and the mail wait for the store, so a client is never told of an account
    // that was not written.
    if (!registered) return;
    SendRegistrationReplyMessage(connection, RegistrationError::none);
    if (loginExtended->sendEmail) loginExtended->SendMessage(message.account, verification, message.email);
}

// The server's own state is asked before the address, so a closed server answers serverNotReady to
// a banned address as well.
LoginError NetworkManagerMMO::AccessCheck(Connection& connection) {
    if (!loginExtended->AllowsLogin()) return LoginError::serverNotReady;
    if (CheckIPBannedSystem(connection)) return LoginError::ipAddressIsBlock;
    return LoginError::none;
}

// Fills `stored` for the caller, which may read it without a test once the result is none. An
// unknown account and a wrong password give the same code, and a ban is reported before the
// password is looked at.
LoginError NetworkManagerMMO::AccountCheck(Connection& connection, const std::string& account,
                                           const std::string& passwordHash, std::optional<accounts>& stored) {
    stored = Database::singleton(world())->LoadAccount(account);
    if (!stored) return LoginError::invalidAccountOrPassword;
    if (CheckBannedAcccount(account, stored->banned, connection)) return LoginError::banned;
    if (!CheckPassword(account, stored->password, passwordHash, connection)) {
        return LoginError::invalidAccountOrPassword;
    }
    return LoginError::none;
}

// Only answers whether a login would pass: it puts nobody in the lobby and makes no player. Access
// comes first, then the version, then the account, so an outdated client learns that before its
// password is compared.
void NetworkManagerMMO::TryLogin(Connection& connection, const TryLoginMsg& message) {
    int32_t pendingCode = 0;
    const LoginError error = [&] {
        if (const LoginError access = AccessCheck(connection); access != LoginError::none) return access;
        if (message.version != world().application().version) return LoginError::outdated;
        std::optional<accounts> stored;
        if (const LoginError account = AccountCheck(connection, message.account, message.password, stored);
            account != LoginError::none) {
            return account;
        }
        // An account whose player is online but not in the lobby passes: its handshake sends the old player away.
        for (const auto& [entry, name] : lobby) {
            // Both must hold: an account that waits in the lobby without a player is let through.
            if (name == message.account && OnlinePlayerOf(message.account)) return LoginError::alreadyLoggedIn;
        }
        // The reply says only whether a code is pending: the code itself is the proof that the mail arrived.
        pendingCode = stored->verification != 0 ? 1 : 0;
        return LoginError::none;
    }();
    SendLoginReplyMessage(connection, error, "", pendingCode);
}

// Serves two requests. A resend stores the configured code, hands it to the mail step and sends no
// reply of its own; otherwise the code sent is compared with the stored one and the client is told
// the outcome.
void NetworkManagerMMO::UpdateVerification(Connection& connection, const UpdateVerificationMsg& message) {
    Database& database = *Database::singleton(world());
    const std::optional<accounts> stored = database.LoadAccount(message.account);
    if (message.resend) {
        // Only a pending code is sent again: a resend must not put a code on someone else's account.
        if (!stored || stored->verification == 0) return;
        const bool renewed = StoredFor(connection, fmt::format("verification of {}", message.account), [&] {
            database.UpdateVerification(message.account, loginExtended->verificationCode);
        });
        if (!renewed) return;
        if (loginExtended->sendEmail) {
            loginExtended->SendMessage(message.account, loginExtended->verificationCode, stored->email);
        }
        return;
    }
    // An unknown account answers false, just as a wrong code does.
    const bool matches = stored && stored->verification == message.verification;
    // With 52417 stored and sent, 0 is written first and only then is success reported, so the
    // next TryLogin finds nothing pending. A mismatch skips the write and goes straight to the
    // reply.
    if (matches && !StoredFor(connection, fmt::format("verification of {}", message.account),
                              [&] { database.UpdateVerification(message.account, 0); })) {
        return;
    }
    connection.Send(UpdateVerificationMsgtoClient{.verificationSucces = matches});
}

void NetworkManagerMMO::AccountRecovery(Connection& connection, const AccountRecoveryMsg& message) {
    const std::optional<accounts> stored = Database::singleton(world())->LoadAccountByEmail(message.email);
    // The reply says only whether the email was found; the account's name goes to the mail step
    // alone.
    connection.Send(AccountRecoveryMsgtoClient{.findEmail = stored.has_value()});
    if (!stored) return;
    loginExtended->SendMessage(stored->name, stored->verification, message.email);
    log().Info("Send Email {}", message.email);
}

void NetworkManagerMMO::SendRegistrationReplyMessage(Connection& connection, RegistrationError reply) {
    connection.Send(RegistrationReplyMsgtoClient{.reply = reply});
}

void NetworkManagerMMO::SendLoginReplyMessage(Connection& connection, LoginError error, const std::string& dateEnd,
                                              int32_t verification) {
    connection.Send(TryLoginMsgtoClient{.error = error, .verification = verification, .endBanTime = dateEnd});
}

void NetworkManagerMMO::SendLoginExtendedMessage_LoginExtended(Connection& connection, LoginError error,
                                                               const std::string& dateEnd, int32_t verification) {
    SendLoginReplyMessage(connection, error, dateEnd, verification);
}

// The verdict comes from the hooks invoked under this name; no rule about addresses is kept here.
bool NetworkManagerMMO::CheckIPBannedSystem(Connection& connection) {
    return ExtendeUtils::InvokeBool(*this, "checkIpAddressBool_", connection.address());
}

// The stored flag is handed to the hooks along with the account, and it is their answer, not the
// flag itself, that decides.
bool NetworkManagerMMO::CheckBannedAcccount(const std::string& account, bool banned, Connection& connection) {
    return ExtendeUtils::InvokeBool(*this, "checkBannedAccountBool_", account, banned, connection);
}

// Both strings are hashes: the client sends its password already hashed. The hooks are told of
// either outcome, but only the failing one is given the connection.
bool NetworkManagerMMO::CheckPassword(const std::string& account, const std::string& passwordInDatabase,
                                      const std::string& tryPassword, Connection& connection) {
    // The time taken does not tell how much of the hash matched, as an ordinary comparison could.
    if (EqualInConstantTime(passwordInDatabase, tryPassword)) {
        Utils::InvokeMany(*this, "checkPasswordTrue_", account);
        return true;
    }
    Utils::InvokeMany(*this, "checkPasswordFalse_", account, connection);
    return false;
}

}  // namespace qinglan
