// What the load scenario's server side tells its bots' process: where to connect, who to log in as, and what of the
// content a client would know — which commands each class's player has, at which component and ordinal, and which
// placed objects are monsters. A bot never loads the content itself, which is what keeps a thousand of them light.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qinglan::bench {

// Where a call lies on its object, as the wire names it.
struct CallAddress {
    uint8_t component = 0;
    uint8_t call = 0;
};

// The calls a bot makes or hears, on a player of one class.
struct ClassCalls {
    int32_t templateHash = 0;
    CallAddress moved;  // the client's own report of where it walks
    CallAddress resetMovement;  // the server's pull back to where it has the player
    CallAddress warp;
    CallAddress setTarget;
    CallAddress useSkill;
    CallAddress takeGold;
    CallAddress takeItem;
    CallAddress chatLocal;
};

struct BotAccount {
    std::string account;
    std::string passwordHash;  // as the client sends it
};

// A placed object, as a spawn names it: its scene's template and its number there.
struct PlacedPart {
    int32_t templateHash = 0;
    int32_t part = 0;
};

struct LoadPlan {
    uint16_t port = 0;
    std::string version;
    double seconds = 0;  // how long the bots play before they leave by themselves
    float fieldSize = 0;  // the side of the square field, from the origin
    std::vector<BotAccount> bots;
    std::vector<ClassCalls> classes;
    std::vector<PlacedPart> monsters;
};

void WritePlan(const LoadPlan& plan, const std::filesystem::path& file);
LoadPlan ReadPlan(const std::filesystem::path& file);

// Plays the plan's bots until their time is up; logs to the standard error what became of them.
void RunBots(const LoadPlan& plan);

}  // namespace qinglan::bench
