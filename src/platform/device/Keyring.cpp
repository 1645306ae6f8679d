/*
 * Picks a keyring once for a world and keeps it in a slot there: one backed by libsecret when the
 * secret service can be reached, otherwise one that stores nothing. Callers see only the Keyring
 * interface, and a failed load or store comes back as no value or false, without the reason. The
 * libsecret calls are the synchronous ones, so the caller waits for the service to answer.
 */
#include "platform/device/Keyring.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scene/World.h"

namespace qinglan {

namespace {

// Load, Store and Forget must share this schema and its "account" attribute, since libsecret
// matches a password by both: a changed name would put stored passwords out of reach. The null
// name ends the attribute list.
const SecretSchema* PasswordSchema() {
    static const SecretSchema schema = {
        "org.qinglan.Password",
        SECRET_SCHEMA_NONE,
        {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0};
    return &schema;
}

// The desktop's secret service, reached over the session bus.
class DesktopKeyring : public Keyring {
public:
    std::optional<std::string> Load(const std::string& key) override {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(PasswordSchema(), nullptr, &error, "account", key.c_str(), nullptr);
        if (error) g_error_free(error);
        // Null without an error means nothing is stored for the key; the caller can't tell that
        // from a failure.
        if (!secret) return std::nullopt;
        std::string found = secret;
        secret_password_free(secret);
        return found;
    }

    bool Store(const std::string& key, const std::string& secret) override {
        GError* error = nullptr;
        // The label is only what people see in a keyring manager; lookups go by the account.
        const std::string label = "青岚: " + key;
        const bool stored =
            secret_password_store_sync(PasswordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                       nullptr, &error, "account", key.c_str(), nullptr);
        if (error) g_error_free(error);
        return stored;
    }

    void Forget(const std::string& key) override {
        GError* error = nullptr;
        secret_password_clear_sync(PasswordSchema(), nullptr, &error, "account", key.c_str(), nullptr);
        if (error) g_error_free(error);
    }
};

// Where there is no keyring, nothing is remembered: a password is never kept anywhere else.
class ForgetfulKeyring : public Keyring {
public:
    std::optional<std::string> Load(const std::string&) override { return std::nullopt; }
    bool Store(const std::string&, const std::string&) override { return false; }
    void Forget(const std::string&) override {}
};

bool SessionBusExists() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

std::unique_ptr<Keyring> FindKeyring() {
    // Without a session bus the library would try to start one.
    if (!SessionBusExists()) return std::make_unique<ForgetfulKeyring>();
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error) g_error_free(error);
    if (!service) return std::make_unique<ForgetfulKeyring>();
    // The service was fetched only to learn whether it answers, so this reference is given back at
    // once.
    g_object_unref(service);
    return std::make_unique<DesktopKeyring>();
}

struct KeyringSlot {
    std::unique_ptr<Keyring> keyring;
};

}  // namespace

Keyring& Keyring::Of(World& world) {
    KeyringSlot& slot = world.Service<KeyringSlot>();
    // The choice sticks, even a forgetful one: a secret service that starts later is not noticed.
    if (!slot.keyring) slot.keyring = FindKeyring();
    return *slot.keyring;
}

void Keyring::Install(World& world, std::unique_ptr<Keyring> keyring) {
    // Destroys the keyring held before, so references from an earlier Of end here. After a null
    // one, the next Of searches again.
    world.Service<KeyringSlot>().keyring = std::move(keyring);
}

}  // namespace qinglan
