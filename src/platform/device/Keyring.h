// The desktop's keyring, for the one secret the client remembers: the password. Without a keyring nothing is
// remembered, and nothing is ever written in the clear.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace qinglan {

class World;

class Keyring {
public:
    virtual ~Keyring() = default;

    virtual std::optional<std::string> Load(const std::string& key) = 0;
    virtual bool Store(const std::string& key, const std::string& secret) = 0;
    virtual void Forget(const std::string& key) = 0;

    // The desktop's, or one that remembers nothing when there is none.
    static Keyring& Of(World& world);
    static void Install(World& world, std::unique_ptr<Keyring> keyring);  // tests put one in memory
};

}  // namespace qinglan
