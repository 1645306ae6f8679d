// The arguments of hostile commands, drawn by type: valid, just outside, negative, huge, NaN, stale and another
// player's.
#include "HostilePlayers.h"

namespace qinglan::hostile {

int32_t HostilePlayers::DrawIndex(Player& player) {
    const int bag = player.inventory->slots.size();
    switch (Roll(12)) {
        case 0: return -1;
        case 1: return bag;  // just past the end
        case 2: return std::numeric_limits<int32_t>::min();
        case 3: return std::numeric_limits<int32_t>::max();
        case 4: return Roll(8);  // an offer, equipment or page slot
        case 5:  // an auction row that exists, or existed
            return Roll(static_cast<int>(database().connection().Scalar<int64_t>("SELECT max(Id) FROM auction")) + 2);
        case 6: return Roll(4);
        default: return Roll(bag);
    }
}

int64_t HostilePlayers::DrawGold(Player& player) {
    switch (Roll(9)) {
        case 0: return -1;
        case 1: return std::numeric_limits<int64_t>::max();
        case 2: return std::numeric_limits<int64_t>::min();
        case 3: return player.gold() + 1;
        case 4: return player.gold();
        case 5: return 0;
        case 6: return PlayerTrading::maxOfferGold + 1;
        default: return 1 + Roll(500);
    }
}

float HostilePlayers::DrawFloat() {
    switch (Roll(7)) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return std::numeric_limits<float>::infinity();
        case 2: return -1;
        case 3: return 1e30f;
        default: return std::uniform_real_distribution<float>(0, 1)(random);
    }
}

Vec2 HostilePlayers::DrawPlace(Player& player) {
    switch (Roll(6)) {
        case 0: return {std::numeric_limits<float>::quiet_NaN(), 0};
        case 1: return {1e30f, -1e30f};
        case 2: return {std::numeric_limits<float>::infinity(), 1};
        default: return player.position() + Vec2{DrawFloat() - 0.5f, DrawFloat() - 0.5f};
    }
}

std::string HostilePlayers::DrawText() {
    std::vector<std::string> texts{"", "青岚", "' OR 1=1 --", "{0}%s"};
    if (Chance(0.05)) texts.push_back(Chance(0.5) ? std::string(3000, 'x') : std::string("\0\xff", 2));
    for (Player* other : Online()) texts.push_back(other->name());
    for (const auto* recipe : content().All<ScriptableItem>()) {
        if (Chance(0.002)) texts.push_back(recipe->name());
    }
    return Pick(texts);
}

Ref<Object> HostilePlayers::DrawObject(Player& player) {
    switch (Roll(5)) {
        case 0: return {};
        case 1: return Ref<Object>(player.object());
        case 2: {
            return Ref<Object>(Pick(villagers)->object());
        }
        default: {
            const std::vector<Player*> players = Online();
            return Ref<Object>(Pick(players)->object());
        }
    }
}

bool HostilePlayers::PutDrawn(Writer& writer, const std::type_info& type, Player& player) {
    if (type == typeid(int32_t)) {
        writer.Put(DrawIndex(player));
    } else if (type == typeid(int64_t)) {
        writer.Put(DrawGold(player));
    } else if (type == typeid(float)) {
        writer.Put(DrawFloat());
    } else if (type == typeid(bool)) {
        writer.Put(Chance(0.5));
    } else if (type == typeid(std::string)) {
        writer.Put(DrawText());
    } else if (type == typeid(Vec2)) {
        writer.Put(DrawPlace(player));
    } else if (type == typeid(Ref<Object>)) {
        if (!goneNetIds.empty() && Chance(0.15)) {
            writer.Put(Pick(goneNetIds));  // a link to what has gone
        } else {
            writer.Put(DrawObject(player));
        }
    } else if (type == typeid(Attribute)) {
        writer.Put(static_cast<Attribute>(Roll(5) - 1));
    } else if (type == typeid(Quest)) {
        Quest quest;
        if (player.quests && !player.quests->quests.empty() && Chance(0.7)) {
            quest = player.quests->quests[Roll(player.quests->quests.size())];
        }
        writer.Put(quest);
    } else if (type == typeid(Buff)) {
        Buff buff;
        if (player.skills && !player.skills->buffs.empty() && Chance(0.7)) {
            buff = player.skills->buffs[Roll(player.skills->buffs.size())];
        }
        writer.Put(buff);
    } else if (type == typeid(std::vector<int32_t>)) {
        std::vector<int32_t> indices(Chance(0.05) ? 5000 : Roll(6));
        for (int32_t& index : indices) index = DrawIndex(player);
        writer.Put(indices);
    } else {
        return false;
    }
    return true;
}

}  // namespace qinglan::hostile
