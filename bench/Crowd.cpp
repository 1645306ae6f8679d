#include "Crowd.h"

#include <array>
#include <string_view>

#include "Setup.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/vitals/Energy.h"
#include "platform/replication/Network.h"
#include "social/chat/PlayerChat.h"

namespace qinglan::bench {
namespace {

// The meadow's own monsters, from the field by the village to the woods behind it.
constexpr std::array<std::string_view, 4> monsterKinds{"Slime", "Boar", "Wolf", "Skeleton"};

// What a busy square says: asking for a party, selling, boasting.
constexpr std::array<std::string_view, 8> chatter{
    "有人组队去打野猪吗？", "收史莱姆凝胶，价格好商量", "出一把好剑，私聊", "村长家门口集合！",
    "刚刚升到三十级了",     "谁知道狼王在哪里刷新？",   "草药便宜卖了",     "今天的奖励领了吗？",
};

// A player sets off about once in two seconds; somebody on the square speaks about twice a second.
constexpr float walksPerSecond = 0.5f;
constexpr double secondsBetweenLines = 0.5;

}  // namespace

Crowd::Crowd(World& server, int count, const Bounds& area) : _server(server), _area(area) {
    NetworkServer& network = Network::Of(server).server;
    const int playerCount = (count + 1) / 2;
    for (Player* player : MakeCharacters(server, playerCount, "村民")) {
        player->object().SetPosition(player->movement->NearestValidDestination(SomewhereInTheBox()));
        network.Spawn(player->object());
        _players.emplace_back(player);
    }
    for (int i = 0; i < count - playerCount; ++i) {
        const std::string_view kind = monsterKinds[static_cast<size_t>(i) % monsterKinds.size()];
        Monster& monster = server.Instantiate(server.content().FindPrefab<Monster>(kind), SomewhereInTheBox());
        monster.object().SetPosition(monster.movement->NearestValidDestination(monster.position()));
        network.Spawn(monster.object());
        _monsters.emplace_back(&monster);
    }
}

Vec2 Crowd::SomewhereInTheBox() {
    Random& random = _server.random();
    return _area.min + Vec2{random.Value() * _area.size().x, random.Value() * _area.size().y};
}

void Crowd::Direct() {
    Random& random = _server.random();
    const float chance = walksPerSecond * static_cast<float>(_server.time().delta);
    for (const Ref<Player>& player : _players) {
        if (!player || player->health->current() == 0 || player->movement->IsMoving() || random.Value() >= chance)
            continue;
        player->movement->Navigate(player->movement->NearestValidDestination(SomewhereInTheBox()), 0);
    }
    if (_server.now() < _nextLine || _players.empty()) return;
    _nextLine = _server.now() + secondsBetweenLines;
    const Ref<Player>& speaker = _players[static_cast<size_t>(random.Range(0, static_cast<int>(_players.size())))];
    if (!speaker || !speaker->chat) return;
    // As the server passes on a line said on the square: to the chat of those about, and over the speaker's head.
    const std::string line{chatter[_lines++ % chatter.size()]};
    speaker->chat->RpcMsgLocal(speaker->object().name, line);
    speaker->RpcShowChatBubble(line);
}

}  // namespace qinglan::bench
