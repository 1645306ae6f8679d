// The lines that this client's chat window shows, oldest first. The chat component writes them as they arrive; the
// window draws them, and whatever has no window (a bot, a test) can still read what the player was told. When the
// history is full, the older half goes, so that a long evening of play does not slow the window down.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "social/chat/ChatMessage.h"

namespace qinglan {

class World;

class ChatLog {
public:
    static ChatLog& Of(World& world);

    int keepHistory = 200;

    void Add(ChatMessage message);

    const std::deque<ChatMessage>& lines() const { return _lines; }
    // The number of the oldest line kept, and one past the newest: every line ever added has its own.
    uint64_t firstNumber() const { return _first; }
    uint64_t endNumber() const { return _first + _lines.size(); }
    const ChatMessage& line(uint64_t number) const { return _lines[number - _first]; }

    // The messages of one channel, oldest first.
    std::vector<std::string> Messages(ChatChannel channel) const;

private:
    std::deque<ChatMessage> _lines;
    uint64_t _first = 0;
};

}  // namespace qinglan
