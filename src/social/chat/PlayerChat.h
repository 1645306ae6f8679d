// A player's chat. The server tells a player the outcome of what it did through this: one line in the information
// channel, or one in the game-information tab.
#pragma once

#include <string>
#include <vector>

#include "platform/replication/RemoteCall.h"

namespace qinglan {

class PlayerChat : public Replicated {
public:
    // The lines that this client's chat window holds, oldest first.
    std::vector<std::string> infoLines;
    std::vector<std::string> gameInfoLines;

    TargetRpc<std::string> TargetMsgInfo{this, "TargetMsgInfo", &PlayerChat::AddMsgInfo};
    TargetRpc<std::string> TargetMsgGameInfo{this, "TargetMsgGameInfo", &PlayerChat::AddMsgGameInfo};

    // Writes to this client's own window, whichever player it is called on.
    void AddMsgInfo(const std::string& message);

private:
    void AddMsgGameInfo(const std::string& message);
};

}  // namespace qinglan
