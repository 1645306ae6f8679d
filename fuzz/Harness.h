// What the fuzz targets share: the shipped content, and a stage whose traffic can be kept.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/replication/transport/Transport.h"
#include "platform/scene/Content.h"

namespace qinglan {

class Peer;
class Stage;
class TestWorld;

// The content folder of the project, loaded once.
std::shared_ptr<const Content> ShippedContent();

// Forgets what the world logged: a fuzz run logs a line for nearly every input, and keeps none.
void ForgetLog(TestWorld& world);

// Registers the account, makes its character and enters the world with it, each step as soon as the last is done; a
// player's client whose connection is open, or none when that failed.
Peer* EnterWorld(Stage& stage, const std::string& account);

// Passes everything through to another transport, and keeps a copy of every packet that its endpoints send and take.
class RecordingTransport : public Transport {
public:
    explicit RecordingTransport(std::shared_ptr<Transport> inner) : _inner(std::move(inner)) {}

    struct Packet {
        bool sent;
        std::vector<uint8_t> bytes;
    };
    std::vector<Packet> packets;

    std::unique_ptr<Endpoint> Listen(uint16_t port) override;
    std::unique_ptr<Endpoint> Connect(const std::string& address, uint16_t port) override;

private:
    class Recorder;

    std::shared_ptr<Transport> _inner;
};

}  // namespace qinglan
