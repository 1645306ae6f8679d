// Feeds each input to a logged-in client as one packet from its server. The client may close the connection, and
// nothing worse.
#include <cstddef>
#include <cstdint>

#include "Harness.h"
#include "platform/replication/Network.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

class Fixture {
public:
    NetworkClient& Entry() {
        if (!_in || !_in->network().client.isConnected()) Enter();
        return _in->network().client;
    }

    void Step() {
        stage.Frames(1);
        ForgetLog(stage.server);
        ForgetLog(*_in);
    }

    Stage stage{ShippedContent(), "Main"};

    TestWorld& client() { return *_in; }

private:
    void Enter() {
        if (_in) stage.Remove(*_in);
        // A new account each time, so that the last one need not have left the lobby yet.
        ++_logins;
        _in = EnterWorld(stage, fmt::format("fuzzer{}", _logins));
        if (!_in) throw std::runtime_error("the fuzzing player could not enter the world");
        ForgetLog(stage.server);
        ForgetLog(*_in);
    }

    Peer* _in = nullptr;
    int _logins = 0;
};

}  // namespace
}  // namespace qinglan

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qinglan;
    static Fixture fixture;
    NetworkClient& entry = fixture.Entry();
    if (!entry.isConnected()) return 0;
    entry.handlers.HandlePacket(*entry.connection(), {data, size}, fixture.client());
    fixture.Step();
    return 0;
}
