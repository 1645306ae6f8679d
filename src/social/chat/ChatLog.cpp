/*
 * Keeps one log for each world and numbers its lines, so that a line's number outlives the
 * trimming.
 */
#include "social/chat/ChatLog.h"

#include "platform/scene/World.h"

namespace qinglan {

ChatLog& ChatLog::Of(World& world) {
    return world.Service<ChatLog>();
}

void ChatLog::Add(ChatMessage message) {
    // With keepHistory at 200, the 201st line drops 100 and leaves 101, and _first rises by 100.
    // Zero or less keeps everything.
    if (keepHistory > 0 && static_cast<int>(_lines.size()) >= keepHistory) {
        const size_t dropped = _lines.size() / 2;
        _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(dropped));
        _first += dropped;
    }
    _lines.push_back(std::move(message));
}

std::vector<std::string> ChatLog::Messages(ChatChannel channel) const {
    std::vector<std::string> messages;
    for (const ChatMessage& line : _lines) {
        if (line.channel == channel) messages.push_back(line.message);
    }
    return messages;
}

}  // namespace qinglan
