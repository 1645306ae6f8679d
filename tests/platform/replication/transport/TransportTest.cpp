/*
 * Holds the in-memory transport and the ENet one to the same rules on order, size limits, backlog,
 * closing and lost links. Each typed test runs once for each of the two, with a server and clients
 * whose events are recorded in a Side. Nothing moves unless an endpoint is polled, which Until
 * does for all sides in turn while it waits. The last tests cover what one transport alone offers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <thread>

#include "platform/replication/transport/EnetTransport.h"
#include "platform/replication/transport/MemoryTransport.h"
#include "support/FreePort.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Text that differs along its length, so a lost, repeated or swapped piece shows: each step
// appends the length so far, giving 0 to 9, then 10, then 12.
std::string Numbered(size_t size) {
    std::string text;
    while (text.size() < size) text += std::to_string(text.size());
    return text.substr(0, size);
}

struct Side : Endpoint::Listener {
    std::unique_ptr<Endpoint> endpoint;
    // Until passes over a stalled side, which then acts like a peer that has stopped reading.
    bool stalled = false;
    std::vector<std::string> addresses;
    std::vector<std::string> packets;
    std::vector<PeerId> senders;
    std::vector<PeerId> gone;
    // Runs inside Poll, after the packet is recorded, so a test can send or close from within the
    // delivery.
    std::function<void(PeerId)> onPacket;

    void OnConnected(PeerId /*peer*/, const std::string& address) override { addresses.push_back(address); }
    void OnDisconnected(PeerId peer, std::string_view) override { gone.push_back(peer); }
    void OnPacket(PeerId peer, std::span<const uint8_t> bytes) override {
        packets.emplace_back(bytes.begin(), bytes.end());
        senders.push_back(peer);
        if (onPacket) onPacket(peer);
    }

    // For a client the server is peer 1; the server numbers its clients 1, 2, 3 in the order they
    // join.
    void Send(PeerId peer, const std::string& text, Channel channel = Channel::Reliable) const {
        endpoint->Send(peer, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, channel);
    }
};

// The fixture creates its transport without arguments, so the loopback address is fixed here.
struct LoopbackTransport : EnetTransport {
    LoopbackTransport() : EnetTransport("127.0.0.1") {}
};

template <class T>
struct Transports : testing::Test {
    T transport;
    uint16_t port = FreePort();
    // A list, because tests keep references to sides while more are added, and a vector would move
    // them.
    std::list<Side> sides;
    Side& server = sides.emplace_back();

    // Starts a connection without waiting for it, so it also serves where nobody is listening.
    Side& Dial() {
        sides.emplace_back().endpoint = transport.Connect("127.0.0.1", port);
        return sides.back();
    }

    Side& Join() {
        if (!server.endpoint) server.endpoint = transport.Listen(port);
        // Counted beforehand so that the wait ends on this client's arrival and not on an earlier
        // one's.
        const size_t before = server.addresses.size();
        Side& client = Dial();
        EXPECT_TRUE(Until([&] { return !client.addresses.empty() && server.addresses.size() > before; }));
        return client;
    }

    // Polls until the condition holds or the time is up, and returns the condition's last value.
    // Tests also expect false from it, to show that something does not happen within the limit.
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 4s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            for (Side& side : sides) {
                if (side.endpoint && !side.stalled) side.endpoint->Poll(side);
            }
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
};

using Kinds = testing::Types<MemoryTransport, LoopbackTransport>;
TYPED_TEST_SUITE(Transports, Kinds);

TYPED_TEST(Transports, PacketsReachTheirOwnPeerInOrder) {
    Side& server = this->server;
    Side& first = this->Join();
    Side& second = this->Join();
    EXPECT_THAT(server.addresses, ElementsAre("127.0.0.1", "127.0.0.1"));

    server.onPacket = [&](PeerId peer) { server.Send(peer, "echo", Channel::Unreliable); };
    for (const char* text : {"a", "", "c"}) second.Send(1, text);
    // Sending to a peer that does not exist must do nothing.
    server.Send(99, "nobody");
    ASSERT_TRUE(this->Until([&] { return second.packets.size() == 3; }));
    EXPECT_THAT(server.packets, ElementsAre("a", "", "c"));
    EXPECT_THAT(server.senders, ElementsAre(2, 2, 2));
    EXPECT_THAT(first.packets, IsEmpty());
}

TYPED_TEST(Transports, TheLargestPacketsArriveWholeAndLeaveTheBacklog) {
    Side& server = this->server;
    Side& client = this->Join();
    client.Send(1, Numbered(maxPacketToServer));
    server.Send(1, Numbered(maxPacketToClient));
    server.Send(1, "after");

    client.stalled = true;
    // Waits for the backlog to differ from the large packet plus the five bytes of "after".
    // Running out of time is the wanted result: nothing counts as taken while the client is
    // stalled.
    ASSERT_FALSE(this->Until([&] { return server.endpoint->Backlog(1) != maxPacketToClient + 5; }, 30ms));
    client.stalled = false;
    ASSERT_TRUE(this->Until([&] { return server.endpoint->Backlog(1) + client.endpoint->Backlog(1) == 0; }));
    // Compared inside EXPECT_TRUE, so a mismatch does not print the huge strings.
    EXPECT_TRUE(server.packets == std::vector{Numbered(maxPacketToServer)});
    EXPECT_TRUE((client.packets == std::vector<std::string>{Numbered(maxPacketToClient), "after"}));
}

TYPED_TEST(Transports, AnOversizedPacketCostsOnlyItsSenderTheLink) {
    Side& server = this->server;
    Side& rude = this->Join();
    Side& polite = this->Join();
    // One byte over the limit. The packet behind it must not be delivered either.
    rude.Send(1, Numbered(maxPacketToServer + 1));
    rude.Send(1, "unheard");
    ASSERT_TRUE(this->Until([&] { return !rude.gone.empty() && !server.gone.empty(); }));

    polite.Send(1, "hello");
    this->Join().Send(1, "hello");
    ASSERT_TRUE(this->Until([&] { return server.packets.size() == 2; }));
    // The new client is 3, not 1 again, so a number that has gone is not given to another peer.
    // The two links are independent, so either packet may come first.
    EXPECT_THAT(server.senders, testing::UnorderedElementsAre(2, 3));
    EXPECT_THAT(server.gone, ElementsAre(1));
}

TYPED_TEST(Transports, CloseDeliversWhatIsQueuedAndReportsNothingMore) {
    Side& server = this->server;
    Side& client = this->Join();
    // The large packet is still queued when Close is called and must arrive whole, while what is
    // sent after Close is dropped. The client's second packet, already on its way, must not be
    // reported.
    server.onPacket = [&](PeerId peer) {
        server.Send(peer, Numbered(200'000));
        server.endpoint->Close(peer);
        server.Send(peer, "too late");
    };
    client.Send(1, "first");
    client.Send(1, "second");
    ASSERT_TRUE(this->Until([&] { return !client.gone.empty(); }));
    // The server closed the link itself, so it gets no OnDisconnected for it.
    EXPECT_FALSE(this->Until([&] { return !server.gone.empty(); }, 20ms));
    EXPECT_TRUE(client.packets == std::vector{Numbered(200'000)});
    EXPECT_THAT(server.packets, ElementsAre("first"));
}

TYPED_TEST(Transports, ADestroyedServerSaysItsLastWordsAndFreesThePort) {
    Side& client = this->Join();
    EXPECT_THAT([&] { this->transport.Listen(this->port); },
                ThrowsMessage<std::runtime_error>(HasSubstr(std::to_string(this->port) + " is already in use")));

    this->server.Send(1, "bye");
    // Destroying the endpoint must still deliver the queued "bye" and tell the client that the
    // link is gone.
    this->server.endpoint.reset();
    ASSERT_TRUE(this->Until([&] { return !client.gone.empty(); }));
    EXPECT_THAT(client.packets, ElementsAre("bye"));
    EXPECT_NO_THROW(this->transport.Listen(this->port));
}

TYPED_TEST(Transports, AServerThatIsNotThereIsReported) {
    // ENet's wait for an answer is cut to 50 ms, well within the four seconds of Until. The
    // in-memory transport does not derive from EnetTransport, so the line is left out for it.
    if constexpr (std::is_base_of_v<EnetTransport, TypeParam>) this->transport.patience.connecting = 50ms;
    Side& client = this->Dial();
    ASSERT_TRUE(this->Until([&] { return !client.gone.empty(); }));
    EXPECT_THAT(client.addresses, IsEmpty());
}

using RealNetwork = Transports<LoopbackTransport>;

TEST_F(RealNetwork, ADeadPeerIsDroppedAndAnIdleOneKept) {
    transport.patience.silence = 1500ms;
    Join();
    // The second client is no longer polled and so stops answering. The first sends no packets
    // either, but polling keeps its link alive.
    Join().stalled = true;
    ASSERT_TRUE(Until([&] { return !server.gone.empty(); }));
    // The condition can never hold: this just lets 200 ms pass, in which the idle client might be
    // dropped by mistake.
    Until([] { return false; }, 200ms);
    EXPECT_THAT(server.gone, ElementsAre(2));
}

// What a save frame relies on: the peers hear their packets acknowledged, and the frame after it handles them all.
TEST_F(RealNetwork, AReadAheadAnswersThePeersAndLeavesTheReportsForThePoll) {
    Side& client = Join();
    // Keeps Until from polling the server, so ReadAhead alone does its reading.
    server.stalled = true;
    client.Send(1, "first");
    client.Send(1, Numbered(5'000));
    ASSERT_TRUE(Until([&] {
        server.endpoint->ReadAhead();
        // An empty backlog means the server has acknowledged both packets, though its listener has
        // heard of neither.
        return client.endpoint->Backlog(1) == 0;
    }));
    // A new client can even finish connecting during the read-ahead, while the server's report of
    // it waits for the next Poll.
    Side& late = Dial();
    ASSERT_TRUE(Until([&] {
        server.endpoint->ReadAhead();
        return !late.addresses.empty();
    }));
    EXPECT_THAT(server.packets, IsEmpty());
    EXPECT_THAT(server.addresses, ElementsAre("127.0.0.1"));

    client.Send(1, "third");
    late.Send(1, "late");
    server.stalled = false;
    ASSERT_TRUE(Until([&] { return server.packets.size() == 4; }));
    EXPECT_THAT(server.packets, testing::UnorderedElementsAre("first", Numbered(5'000), "third", "late"));
    // What was read ahead is reported first and in its own order; just the packets sent later may
    // come in either order.
    EXPECT_THAT(std::vector(server.packets.begin(), server.packets.begin() + 2), ElementsAre("first", Numbered(5'000)));
    EXPECT_THAT(server.addresses, ElementsAre("127.0.0.1", "127.0.0.1"));
}

using MemoryNetwork = Transports<MemoryTransport>;

TEST_F(MemoryNetwork, APollTakesOnlyWhatWasSentBeforeIt) {
    transport.clientAddress = "10.0.0.7";
    Side& client = Join();
    // Each delivery sends another packet, so a Poll that also took what arrives during it would
    // never end.
    server.onPacket = [&](PeerId) { client.Send(1, "again"); };
    client.Send(1, "once");
    server.endpoint->Poll(server);
    EXPECT_THAT(server.packets, ElementsAre("once"));
    EXPECT_THAT(server.addresses, ElementsAre("10.0.0.7"));
}

}  // namespace
}  // namespace qinglan
