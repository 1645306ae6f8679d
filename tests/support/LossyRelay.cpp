/*
 * Passes UDP datagrams between clients and a server on a thread of its own, dropping some at
 * random and holding the others back. Clients send to one public socket, and Run opens a further
 * socket toward the server for each of them, which also tells it whose reply is whose. The lambda
 * take reads a socket, decides on loss and delay and queues the datagram; the loop then sends what
 * has fallen due. The owner's thread shares only atomics and values fixed before the thread
 * starts.
 */
#include "support/LossyRelay.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <map>
#include <queue>
#include <random>
#include <stdexcept>
#include <vector>

namespace qinglan {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// Port 0 leaves the choice to the system, and PortOf then reads it back. The socket must not
// block, as take reads until nothing is left.
int BoundSocket(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    const sockaddr_in address = Loopback(port);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("the relay cannot bind a loopback port");
    }
    return fd;
}

uint16_t PortOf(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

struct Datagram {
    Clock::time_point due;
    uint64_t arrival;  // its place in the order in which the relay took them
    // The relay's own socket that it will be sent from, not the one it came in on.
    int from;
    sockaddr_in to;
    std::vector<uint8_t> bytes;

    // Used through std::greater, this puts the earliest due on top of the queue, where the default
    // order would put the latest.
    bool operator>(const Datagram& other) const { return due > other.due; }
};

}  // namespace

LossyRelay::LossyRelay(uint16_t serverPort, Faults faults, uint32_t seed)
    : _socket(BoundSocket(0)), _port(PortOf(_socket)), _serverPort(serverPort) {
    // Started last, when every member has its value, because Run uses the socket and the flags at
    // once.
    _thread = std::thread([this, faults, seed] { Run(faults, seed); });
}

LossyRelay::~LossyRelay() {
    _stop = true;
    // Joined before the socket is closed, so that Run never works on a closed descriptor. The poll
    // timeout keeps the wait short.
    _thread.join();
    close(_socket);
}

void LossyRelay::Run(Faults faults, uint32_t seed) {
    std::mt19937 random{seed};
    std::uniform_real_distribution<double> chance{0, 1};
    std::uniform_int_distribution<int64_t> jitter{0, faults.jitter.count()};

    // One socket toward the server for each client, so that the server tells them apart.
    std::map<uint16_t, int> upstream;  // by the client's port
    std::map<int, sockaddr_in> clientOf;  // by the upstream socket
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> waiting;
    uint64_t arrivals = 0;
    uint64_t lastSent = 0;
    // Larger than any UDP payload, so no datagram is cut short.
    std::array<uint8_t, 65536> buffer{};

    const auto take = [&](int from, int via, const sockaddr_in& to) {
        while (true) {
            sockaddr_in sender{};
            socklen_t size = sizeof sender;
            const ssize_t got =
                recvfrom(from, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
            if (got < 0) return;
            int out = via;
            sockaddr_in destination = to;
            // The socket tells the direction. What comes in on the public one is a client's and
            // leaves for the server through that client's upstream socket; what comes in on an
            // upstream socket is the server's and goes back to the client noted in clientOf.
            if (from == _socket) {
                // The -1 is a placeholder, replaced at once when the port is seen for the first
                // time.
                auto [found, isNew] = upstream.try_emplace(ntohs(sender.sin_port), -1);
                if (isNew) {
                    found->second = BoundSocket(0);
                    clientOf[found->second] = sender;
                }
                out = found->second;
            } else {
                out = _socket;
                destination = clientOf.at(from);
            }
            // The draw lies in [0, 1), so a loss of 0 drops nothing by chance and a loss of 1
            // everything.
            if (_cut || chance(random) < faults.loss) {
                ++dropped;
                continue;
            }
            // With a delay of 200 and a jitter of 50, a datagram taken at 0 ms that draws 40 is
            // due at 240, while one taken at 10 ms that draws 5 is due at 215 and goes first.
            const auto due = Clock::now() + faults.delay + std::chrono::milliseconds{jitter(random)};
            waiting.push(
                {due, ++arrivals, out, destination, {buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(got)}});
        }
    };

    const sockaddr_in server = Loopback(_serverPort);
    while (!_stop) {
        // Built anew in each round, since take may have opened more upstream sockets.
        std::vector<pollfd> watched{{_socket, POLLIN, 0}};
        for (const auto& [port, fd] : upstream) watched.push_back({fd, POLLIN, 0});
        // The timeout of 2 ms lets the loop send what is due, and notice _stop, even when nothing
        // comes in.
        poll(watched.data(), watched.size(), 2);
        for (const pollfd& entry : watched) {
            if (entry.revents & POLLIN) take(entry.fd, -1, server);
        }
        while (!waiting.empty() && waiting.top().due <= Clock::now()) {
            const Datagram& next = waiting.top();
            // Sent in the order 1, 3, 2, the datagram 2 is counted, as 3 went out before it.
            if (next.arrival < lastSent) ++overtaken;
            lastSent = std::max(lastSent, next.arrival);
            sendto(next.from, next.bytes.data(), next.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&next.to),
                   sizeof next.to);
            ++forwarded;
            // Comes last, because next refers to the element that this removes.
            waiting.pop();
        }
    }
    for (const auto& [port, fd] : upstream) close(fd);
}

}  // namespace qinglan
