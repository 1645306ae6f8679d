// The load scenario's players: each a small state machine over the game's wire codec that logs in as the client does,
// enters the world and then walks, fights the nearest slime it has seen, loots it and chats. It decodes only what it
// acts on — its own player's spawn, the spawns and despawns of monsters, the server's pulls on its position — and
// builds no object of the world. All of them share one network host with a peer each, so that a thousand cost the
// machine little beside the server they load.
#include <enet/enet.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <random>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "LoadPlan.h"
#include "net/NetMessages.h"
#include "platform/replication/Messages.h"
#include "platform/replication/Protocol.h"

namespace qinglan::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto tick = std::chrono::nanoseconds{std::chrono::seconds{1}} / 30;
constexpr size_t channels = 3;  // as the server's endpoint opens them
constexpr int socketBufferBytes = 4 * 1024 * 1024;
// Players come in as a queue would let them: a few at a time, so that no frame of the server takes all the logins at
// once and holds up everyone's acknowledgements past the network's patience.
constexpr size_t loginsAtOnce = 64;
// A player's frames fall at any moment, not at the same one for all: the bots are ticked a share at a time over the
// tick, so that what they send reaches the server spread over its frame as players' datagrams do, and not in one burst.
constexpr size_t slicesPerTick = 16;
constexpr double pingInterval = 2;  // as the client pings
constexpr double moveReportInterval = 0.1;  // the client reports its walk at most this often
constexpr float walkSpeed = 4.5f;  // a little under a player's, so that the server's agent keeps up
constexpr float reach = 1.2f;  // near enough for every class's first skill
constexpr float sightRange = 20;
constexpr float wanderRange = 12;
constexpr double swingInterval = 0.8;
constexpr double fightSeconds = 3;
constexpr double chaseSeconds = 12;
constexpr double corpseSeconds = 40;  // a fought slime is left alone until it is back
constexpr double chatInterval = 20;
constexpr int lootSlotsTaken = 2;
constexpr std::array<std::string_view, 4> chatLines{"有人一起打史莱姆吗？", "这边怪好多", "求组队", "刚掉了一瓶药"};

template <class T>
T Take(std::span<const uint8_t>& bytes) {
    T value{};
    if (bytes.size() < sizeof value) throw std::runtime_error("a message shorter than its fields");
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes = bytes.subspan(sizeof value);
    return value;
}

uint64_t PartKey(int32_t templateHash, int32_t part) {
    return static_cast<uint64_t>(static_cast<uint32_t>(templateHash)) << 32U | static_cast<uint32_t>(part);
}

// What all the bots know alike, from the plan.
struct Knowledge {
    const LoadPlan& plan;
    std::unordered_set<uint64_t> monsterParts;
    std::unordered_map<int32_t, const ClassCalls*> classes;

    explicit Knowledge(const LoadPlan& loaded) : plan(loaded) {
        for (const PlacedPart& monster : plan.monsters)
            monsterParts.insert(PartKey(monster.templateHash, monster.part));
        for (const ClassCalls& calls : plan.classes) classes[calls.templateHash] = &calls;
    }
};

class Bot {
public:
    enum class Stage { Connecting, LoggingIn, Entering, InWorld, Gone };

    Bot(const Knowledge& known, const BotAccount& account, uint32_t seed)
        : _known(known),
          _account(account),
          _draws(seed),
          _nextChat(std::uniform_real_distribution(0.0, chatInterval)(_draws)) {}

    Stage stage() const { return _stage; }
    size_t received() const { return _received; }
    const std::string& error() const { return _error; }
    Writer& outgoing() { return _out; }

    void OnConnected() {
        _stage = Stage::LoggingIn;
        Send(LoginMsg{.account = _account.account, .password = _account.passwordHash, .version = _known.plan.version});
    }

    void OnDisconnected() { _stage = Stage::Gone; }

    void OnPacket(std::span<const uint8_t> bytes) {
        _received += bytes.size();
        while (bytes.size() >= sizeof(uint16_t) + sizeof(uint32_t)) {
            const auto id = Take<uint16_t>(bytes);
            const auto length = Take<uint32_t>(bytes);
            if (length > bytes.size()) throw std::runtime_error("a message longer than its packet");
            OnMessage(id, bytes.first(length));
            bytes = bytes.subspan(length);
        }
    }

    void Tick(double now) {
        if (_stage != Stage::InWorld) return;
        if (now >= _nextPing) {
            Send(PingMessage{now});
            _nextPing = now + pingInterval;
        }
        if (now >= _nextChat) {
            Call(_calls->chatLocal, std::string{chatLines[_draws() % chatLines.size()]});
            _nextChat = now + chatInterval;
        }
        if (!_target) ChooseTarget(now);
        const auto monster = _target ? _monsters.find(_target) : _monsters.end();
        if (_target && monster == _monsters.end()) _target = 0;  // gone from sight
        const Vec2 goal = _target ? monster->second : _wanderGoal;
        const Vec2 way = goal - _position;
        const float distance = Length(way);

        if (_target && distance <= reach) {
            Fight(now, way);
        } else {
            Walk(now, way, distance);
        }
        if (now >= _lastMoveReport + moveReportInterval && Length(_position - _lastReported) > 0.01f) {
            Call(_calls->moved, _position);
            _lastReported = _position;
            _lastMoveReport = now;
        }
    }

private:
    template <WireRecord Message>
    void Send(const Message& message) {
        WriteFramed<Message>(_out, [&] { _out.Put(message); });
    }

    template <class... Args>
    void Call(CallAddress address, const Args&... arguments) {
        WriteFramed<CallMessage>(_out, [&] {
            _out.Put(CallMessage{_netId, address.component, address.call});
            _out.Put(arguments...);
        });
    }

    void OnMessage(uint16_t id, std::span<const uint8_t> body) {
        if (id == MessageId<CharactersAvailableMsg>() && _stage == Stage::LoggingIn) {
            _stage = Stage::Entering;
            Send(ReadyMessage{});
            Send(CharacterSelectMsg{0});
        } else if (id == MessageId<ErrorMsg>()) {
            const auto length = Take<int32_t>(body);
            _error.assign(reinterpret_cast<const char*>(body.data()), std::clamp<size_t>(length, 0, body.size()));
        } else if (id == MessageId<SpawnMessage>()) {
            OnSpawn(body);
        } else if (id == MessageId<DespawnMessage>()) {
            _monsters.erase(Take<uint32_t>(body));
        } else if (id == MessageId<CallMessage>() && _calls) {
            const auto netId = Take<uint32_t>(body);
            const CallAddress address{Take<uint8_t>(body), Take<uint8_t>(body)};
            const auto is = [&](CallAddress other) {
                return address.component == other.component && address.call == other.call;
            };
            if (netId == _netId && (is(_calls->resetMovement) || is(_calls->warp))) {
                _position = _lastReported = {Take<float>(body), Take<float>(body)};
            }
        }
    }

    void OnSpawn(std::span<const uint8_t> body) {
        const auto netId = Take<uint32_t>(body);
        const auto templateHash = Take<int32_t>(body);
        const auto part = Take<int32_t>(body);
        Take<bool>(body);  // owned
        const auto isLocalPlayer = Take<bool>(body);
        const Vec2 position{Take<float>(body), Take<float>(body)};
        if (isLocalPlayer) {
            const auto calls = _known.classes.find(templateHash);
            if (calls == _known.classes.end()) throw std::runtime_error("a player of a class that the plan lacks");
            _calls = calls->second;
            _netId = netId;
            _position = _lastReported = _wanderGoal = position;
            _stage = Stage::InWorld;
        } else if (_known.monsterParts.contains(PartKey(templateHash, part))) {
            _monsters[netId] = position;
        }
    }

    void ChooseTarget(double now) {
        float nearest = sightRange;
        for (const auto& [netId, position] : _monsters) {
            const auto resting = _resting.find(netId);
            if (resting != _resting.end() && resting->second > now) continue;
            if (const float distance = Length(position - _position); distance < nearest) {
                nearest = distance;
                _target = netId;
            }
        }
        if (_target) {
            _chaseStart = now;
            _targetSet = false;
        }
    }

    void Fight(double now, Vec2 way) {
        if (!_targetSet) {
            Call(_calls->setTarget, _target);
            _targetSet = true;
            _fightStart = now;
        }
        if (now >= _nextSwing) {
            const Vec2 direction = IsZero(way) ? Vec2{1, 0} : Normalized(way);
            Call(_calls->useSkill, int32_t{0}, direction, _position + way);
            _nextSwing = now + swingInterval;
        }
        if (now >= _fightStart + fightSeconds) {
            Call(_calls->takeGold);
            for (int32_t slot = 0; slot < lootSlotsTaken; ++slot) Call(_calls->takeItem, slot);
            LeaveTarget(now);
        }
    }

    void Walk(double now, Vec2 way, float distance) {
        if (_target && now >= _chaseStart + chaseSeconds) return LeaveTarget(now);
        if (!_target && distance < 0.5f) {
            std::uniform_real_distribution<float> offset(-wanderRange, wanderRange);
            const float edge = _known.plan.fieldSize - 1;
            _wanderGoal = {std::clamp(_position.x + offset(_draws), 1.0f, edge),
                           std::clamp(_position.y + offset(_draws), 1.0f, edge)};
            return;
        }
        _position = MoveTowards(_position, _position + way, walkSpeed * std::chrono::duration<float>(tick).count());
    }

    void LeaveTarget(double now) {
        _resting[_target] = now + corpseSeconds;
        _target = 0;
        _targetSet = false;
    }

    const Knowledge& _known;
    const BotAccount& _account;
    std::minstd_rand _draws;
    Stage _stage = Stage::Connecting;
    Writer _out;
    size_t _received = 0;
    std::string _error;

    const ClassCalls* _calls = nullptr;
    uint32_t _netId = 0;
    Vec2 _position{};
    Vec2 _lastReported{};
    Vec2 _wanderGoal{};
    double _lastMoveReport = 0;
    double _nextPing = 0;
    double _nextChat;
    double _nextSwing = 0;
    double _fightStart = 0;
    double _chaseStart = 0;
    uint32_t _target = 0;
    bool _targetSet = false;
    std::unordered_map<uint32_t, Vec2> _monsters;
    std::unordered_map<uint32_t, double> _resting;
};

// The server side ends the bots once it has measured; they then say how they fared and leave.
volatile std::sig_atomic_t stopAsked = 0;

Bot* BotOf(const ENetPeer& peer) {
    return static_cast<Bot*>(peer.data);
}

// Reads what has come, waiting up to `wait` milliseconds for the first of it.
void Service(ENetHost& host, uint32_t wait) {
    for (ENetEvent event; enet_host_service(&host, &event, std::exchange(wait, 0)) > 0;) {
        Bot* bot = event.peer ? BotOf(*event.peer) : nullptr;
        if (!bot) {
            if (event.packet) enet_packet_destroy(event.packet);
            continue;
        }
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: bot->OnConnected(); break;
            case ENET_EVENT_TYPE_DISCONNECT: bot->OnDisconnected(); break;
            case ENET_EVENT_TYPE_RECEIVE:
                bot->OnPacket({event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
                break;
            default: break;
        }
    }
}

}  // namespace

void RunBots(const LoadPlan& plan) {
    std::signal(SIGTERM, [](int) { stopAsked = 1; });
    const Knowledge known(plan);
    std::vector<std::unique_ptr<Bot>> bots;
    for (size_t i = 0; i < plan.bots.size(); ++i)
        bots.push_back(std::make_unique<Bot>(known, plan.bots[i], static_cast<uint32_t>(i + 1)));

    const std::unique_ptr<ENetHost, decltype(&enet_host_destroy)> host(
        enet_host_create(nullptr, std::max<size_t>(bots.size(), 1), channels, 0, 0), &enet_host_destroy);
    if (!host) throw std::runtime_error("the bots cannot open their host");
    // One socket takes what the server sends to all of them.
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, socketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, socketBufferBytes);
    ENetAddress server{.host = 0, .port = plan.port};
    enet_address_set_host_ip(&server, "127.0.0.1");

    std::vector<ENetPeer*> peers(bots.size(), nullptr);
    size_t dialled = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(plan.seconds);
    for (auto next = start; next < end && !stopAsked; next += tick) {
        const auto joining = std::ranges::count_if(bots.begin(), bots.begin() + static_cast<std::ptrdiff_t>(dialled),
                                                   [](const auto& bot) { return bot->stage() < Bot::Stage::InWorld; });
        for (auto i = static_cast<size_t>(joining); i < loginsAtOnce && dialled < bots.size(); ++i, ++dialled) {
            peers[dialled] = enet_host_connect(host.get(), &server, channels, 0);
            if (peers[dialled]) peers[dialled]->data = bots[dialled].get();
        }
        // Each bot has its frame at its own moment of the tick, as players' machines do.
        for (size_t slice = 0; slice < slicesPerTick; ++slice) {
            // Reading on while waiting, so that the socket never overflows between two.
            const auto sliceStart = next + tick * static_cast<int64_t>(slice) / static_cast<int64_t>(slicesPerTick);
            while (Clock::now() < sliceStart) Service(*host, 1);
            Service(*host, 0);
            const double now = std::chrono::duration<double>(Clock::now() - start).count();
            for (size_t i = slice; i < dialled; i += slicesPerTick) {
                Bot& bot = *bots[i];
                bot.Tick(now);
                Writer& out = bot.outgoing();
                if (out.size() == 0 || !peers[i] || bot.stage() == Bot::Stage::Gone) continue;
                enet_peer_send(peers[i], 0,
                               enet_packet_create(out.bytes().data(), out.size(), ENET_PACKET_FLAG_RELIABLE));
                out.Clear();
            }
            enet_host_flush(host.get());
        }
    }

    std::array<size_t, 5> stages{};
    size_t received = 0;
    for (const auto& bot : bots) {
        ++stages[static_cast<size_t>(bot->stage())];
        received += bot->received();
        if (!bot->error().empty()) fmt::print(stderr, "a bot was refused: {}\n", bot->error());
    }
    fmt::print(stderr, "bots: {} in the world, {} entering, {} logging in, {} connecting, {} gone; {} kB received\n",
               stages[3], stages[2], stages[1], stages[0], stages[4], received / 1024);
}

}  // namespace qinglan::bench
