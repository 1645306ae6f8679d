#include "social/chat/PlayerChat.h"

namespace qinglan {

void PlayerChat::AddMsgInfo(const std::string& message) {
    if (!ClientOnly()) return;
    infoLines.push_back(message);
}

void PlayerChat::AddMsgGameInfo(const std::string& message) {
    gameInfoLines.push_back(message);
}

}  // namespace qinglan
