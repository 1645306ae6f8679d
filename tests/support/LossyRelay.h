// A bad network between UDP clients and a server on this machine: each datagram, either way, may be lost, and the
// others arrive late by a delay that varies, so that some overtake others.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace qinglan {

class LossyRelay {
public:
    struct Faults {
        double loss = 0.1;
        std::chrono::milliseconds delay{200};
        std::chrono::milliseconds jitter{50};  // added to the delay, evenly drawn up to this
    };

    // Listens on a free loopback port and forwards to the server's.
    LossyRelay(uint16_t serverPort, Faults faults, uint32_t seed = 1);
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;
    ~LossyRelay();

    uint16_t port() const { return _port; }

    // While cut, every datagram is lost, as when the server's machine has gone.
    void Cut(bool cut) { _cut = cut; }

    std::atomic<uint64_t> forwarded = 0;
    std::atomic<uint64_t> dropped = 0;
    std::atomic<uint64_t> overtaken = 0;  // sent before one that came in earlier

private:
    void Run(Faults faults, uint32_t seed);

    int _socket = -1;
    uint16_t _port = 0;
    uint16_t _serverPort;
    std::atomic<bool> _cut = false;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

}  // namespace qinglan
