/*
 * Checks that a keyring with no secret service to reach says so and leaves nothing in the data
 * folder. UnreachableBus redirects the session bus through the environment, so it has to exist
 * before the world and its keyring.
 */
#include "platform/device/Keyring.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/scene/content/ContentLoader.h"
#include "support/TestWorld.h"

namespace qinglan {
namespace {

// Points the session bus somewhere nothing answers, for as long as it lives.
class UnreachableBus {
public:
    UnreachableBus() {
        // The value is copied because setenv may invalidate the pointer getenv gave. An empty
        // optional means the variable was unset, and the destructor then removes it again.
        if (const char* address = std::getenv(variable)) _saved = address;
        setenv(variable, "unix:path=/nonexistent/bus", 1);
    }
    ~UnreachableBus() {
        if (_saved) {
            setenv(variable, _saved->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
    UnreachableBus(const UnreachableBus&) = delete;
    UnreachableBus& operator=(const UnreachableBus&) = delete;

private:
    static constexpr const char* variable = "DBUS_SESSION_BUS_ADDRESS";
    std::optional<std::string> _saved;
};

TEST(Keyring, WithoutTheSecretServiceNothingIsRememberedAnywhere) {
    const UnreachableBus bus;
    const TemporaryFolder data;
    TestWorld world{ContentOf(TypeRegistry{}, ""), data.path()};
    Keyring& keyring = Keyring::Of(world);
    EXPECT_FALSE(keyring.Store("lastPass", "secret"));
    EXPECT_EQ(keyring.Load("lastPass"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(data.path()) || !std::filesystem::exists(data.path()));
}

}  // namespace
}  // namespace qinglan
