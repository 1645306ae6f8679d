// The settings of the account service, beside the network manager: which of login and registration the server lets
// through, what a registration needs, and the mail step. The operator's panel opens and closes the server and the
// registration while it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Names.h"
#include "platform/scene/Component.h"

namespace qinglan {

enum class WorkMode : int32_t { server = 0, client = 1 };

enum class AccessSystem : int32_t { none = 0, onlyForConnections = 1, onlyForRegistration = 2, full = 3 };

constexpr auto NamesOf(WorkMode) {
    return std::array{Named{WorkMode::server, "server"}, Named{WorkMode::client, "client"}};
}

constexpr auto NamesOf(AccessSystem) {
    return std::array{Named{AccessSystem::none, "none"}, Named{AccessSystem::onlyForConnections, "onlyForConnections"},
                      Named{AccessSystem::onlyForRegistration, "onlyForRegistration"},
                      Named{AccessSystem::full, "full"}};
}

class LoginExtended : public Component {
public:
    WorkMode workMode = WorkMode::server;
    AccessSystem accessSystem = AccessSystem::none;
    bool openServer = true;
    bool openRegistration = true;
    bool emailRequiredForRegistration = false;
    bool verificationRequired = false;
    int32_t serverTimeout = 5;
    bool sendEmail = false;
    std::vector<std::string> permittedMailDomains;
    std::string smtpServer;
    int32_t smtpPort = 587;
    std::string emailSubject;
    std::vector<std::string> emailBody;
    std::string emailRecipient;
    // Every new account and every resend gets this one code: the mail is the proof, not the code's secrecy.
    int32_t verificationCode = 52417;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;

    bool AllowsRegistration() const;
    bool AllowsLogin() const;

    // True when the address contains any permitted domain, or when none is listed.
    bool checkMailAddress(const std::string& email) const;

    // Delivers nothing: this server has no mail transport. It is handed the name and the code, never a password.
    void SendMessage(const std::string& account, int32_t verification, const std::string& email) const;
};

}  // namespace qinglan
