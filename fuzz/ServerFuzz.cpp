// Feeds each input to the server as one packet from a client: a stranger's, or a logged-in player's when
// FUZZ_AFTER_LOGIN is 1. Whatever arrives, the server may close that connection, and nothing worse.
#include <cstddef>
#include <cstdint>

#include "Harness.h"
#include "platform/replication/Network.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// A client's end that reads nothing of what it is sent.
struct Deaf final : Endpoint::Listener {
    void OnConnected(PeerId, const std::string&) override {}
    void OnPacket(PeerId, std::span<const uint8_t>) override {}
    void OnDisconnected(PeerId, std::string_view) override {}
};

class Fixture {
public:
    Fixture() { stage.Frames(2); }

    // An open connection on the server's side, made anew when the last one was closed.
    Connection& Entry() {
        if (!_entry || !_entry->isOpen()) Enter();
        return *_entry;
    }

    void Step() {
        stage.Frames(1);
        if (_raw) _raw->Poll(_deaf);
        ForgetLog(stage.server);
        // The player's client logs what the server answered to the fuzzed messages, such as a nonsense ping's pong.
        if (_in) ForgetLog(*_in);
    }

    Stage stage{ShippedContent(), "Main"};

private:
    void Enter() {
#if FUZZ_AFTER_LOGIN
        if (_in) stage.Remove(*_in);
        // A new account each time, so that the last one need not have left the lobby yet.
        ++_logins;
        _in = EnterWorld(stage, fmt::format("fuzzer{}", _logins));
        if (!_in) throw std::runtime_error("the fuzzing player could not enter the world");
#else
        _raw = stage.transport->Connect("127.0.0.1", stage.server.manager().chosenPort());
        _raw->Poll(_deaf);
        stage.Frames(1);
#endif
        _entry = stage.server.network().server.connections().back();
        ForgetLog(stage.server);
    }

    Deaf _deaf;
    std::unique_ptr<Endpoint> _raw;
    Peer* _in = nullptr;
    [[maybe_unused]] int _logins = 0;
    std::shared_ptr<Connection> _entry;
};

}  // namespace
}  // namespace qinglan

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qinglan;
    static Fixture fixture;
    Connection& entry = fixture.Entry();
    fixture.stage.server.network().server.handlers.HandlePacket(entry, {data, size}, fixture.stage.server);
    fixture.Step();
    return 0;
}
