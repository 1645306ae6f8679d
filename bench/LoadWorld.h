// The world that the load scenario's server runs: a field grown with the number of players and monsters so that a
// player has about fifty of them within sight, written as content beside the shipped one; its characters, seeded
// through the store as registration and play would leave them; and a count of what the server sends to its peers.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "LoadPlan.h"
#include "platform/replication/transport/Transport.h"

namespace qinglan {
class Content;
}

namespace qinglan::bench {

// The scene that the overlay adds: the shipped main scene with the field in place of the meadow.
inline constexpr std::string_view loadScene = "LoadMain";

// What a player should see around him: this many objects, players and monsters together.
inline constexpr int objectsInSight = 50;

// The side of the square field for that many players and monsters.
float FieldSize(int players, int monsters);

// Writes the scene and its field, with `monsters` slimes strewn over it, as a content folder at `folder`.
void WriteField(const std::filesystem::path& folder, float size, int monsters, uint32_t seed);

// `count` accounts registered in the store of `dataFolder`, each with one outfitted character saved where it last
// stood, somewhere on the field. Gives what the bots need to log in and to play them.
struct Seeded {
    std::vector<BotAccount> accounts;
    std::vector<ClassCalls> classes;
};
Seeded SeedPlayers(std::shared_ptr<const Content> content, const std::filesystem::path& dataFolder, int count,
                   float fieldSize, uint32_t seed);

// A transport that counts the bytes its endpoints hand to the network, for all peers together.
class CountingTransport : public Transport {
public:
    explicit CountingTransport(std::shared_ptr<Transport> inner) : _inner(std::move(inner)) {}

    std::unique_ptr<Endpoint> Listen(uint16_t port) override;
    std::unique_ptr<Endpoint> Connect(const std::string& address, uint16_t port) override;

    uint64_t sent() const { return _sent->load(); }

private:
    std::shared_ptr<Transport> _inner;
    std::shared_ptr<std::atomic<uint64_t>> _sent = std::make_shared<std::atomic<uint64_t>>(0);
};

// A UDP port on the loopback that nothing listens on just now.
uint16_t FreePort();

}  // namespace qinglan::bench
