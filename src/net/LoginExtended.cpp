/*
 * Answers for the network manager whether registration and login are let through, and checks the
 * configured verification code. Both answers start from accessSystem, which decides whether a
 * switch counts at all, and then read openRegistration or openServer. Nothing is cached, so a
 * changed setting applies from the next request on.
 */
#include "net/LoginExtended.h"

#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

// Both bounds are themselves valid codes, so every code has exactly five digits and no leading
// zero.
constexpr int32_t smallestCode = 10'000;
constexpr int32_t largestCode = 99'999;

}  // namespace

void LoginExtended::Describe(Fields& f) {
    f.value("workMode", workMode);
    f.value("accessSystem", accessSystem);
    f.value("openServer", openServer);
    f.value("openRegistration", openRegistration);
    f.value("emailRequiredForRegistration", emailRequiredForRegistration);
    f.value("verificationRequired", verificationRequired);
    f.value("serverTimeout", serverTimeout);
    f.value("sendEmail", sendEmail);
    f.value("permittedMailDomains", permittedMailDomains);
    f.value("smtpServer", smtpServer);
    f.value("smtpPort", smtpPort);
    f.value("emailSubject", emailSubject);
    f.value("emailBody", emailBody);
    f.value("emailRecipient", emailRecipient);
    f.value("verificationCode", verificationCode);
}

void LoginExtended::OnValidate(Validation& check) {
    // 0 means that nothing is pending, so it can never be the code.
    if (verificationCode < smallestCode || verificationCode > largestCode) {
        check.Fail(fmt::format("'verificationCode' is {}, expected five digits", verificationCode));
    }
}

// Under none the switch is ignored and registration is open; under onlyForConnections it is closed
// even if openRegistration is true.
bool LoginExtended::AllowsRegistration() const {
    switch (accessSystem) {
        case AccessSystem::none: return true;
        case AccessSystem::onlyForRegistration:
        case AccessSystem::full: return openRegistration;
        case AccessSystem::onlyForConnections: return false;
    }
    // Reached only by a value outside the four named ones, which is refused.
    return false;
}

// The mirror of AllowsRegistration: onlyForRegistration refuses every login, whatever openServer
// says.
bool LoginExtended::AllowsLogin() const {
    switch (accessSystem) {
        case AccessSystem::none: return true;
        case AccessSystem::onlyForConnections:
        case AccessSystem::full: return openServer;
        case AccessSystem::onlyForRegistration: return false;
    }
    return false;
}

bool LoginExtended::checkMailAddress(const std::string& email) const {
    if (permittedMailDomains.empty()) return true;
    for (const std::string& domain : permittedMailDomains) {
        if (email.find(domain) != std::string::npos) return true;
    }
    return false;
}

void LoginExtended::SendMessage(const std::string&, int32_t, const std::string&) const {}

}  // namespace qinglan
