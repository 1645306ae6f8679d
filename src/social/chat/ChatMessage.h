// One line of the chat window, and the channels a line comes through. A line keeps who said it and how to answer,
// so that a click on it can prepare the reply.
#pragma once

#include <array>
#include <string>

#include "platform/base/Names.h"
#include "platform/scene/ObjectTemplate.h"

namespace qinglan {

class Fields;

enum class ChatChannel { Whisper, Local, Party, Guild, Info, GameInfo, All };

constexpr auto NamesOf(ChatChannel) {
    using enum ChatChannel;
    return std::array{Named{Whisper, "Whisper"}, Named{Local, "Local"}, Named{Party, "Party"},
                      Named{Guild, "Guild"},     Named{Info, "Info"},   Named{GameInfo, "GameInfo"},
                      Named{All, "All"}};
}

struct ChannelInfo {
    std::string command;  // typed before a line to use the channel; empty where it cannot be typed
    std::string identifierOut;  // before the lines the player sent: a whisper, local chat
    std::string identifierIn;  // before the lines the player is sent
    Prefab<> textTemplate;  // the chat window's line object for this channel

    void Describe(Fields& f);
};

struct ChatMessage {
    ChatChannel channel = ChatChannel::Local;
    std::string sender;  // for a whisper the player sent, its receiver; empty for information lines
    std::string identifier;
    std::string message;
    std::string replyPrefix;  // what a click on the line puts into the input field; empty when it cannot be answered
    Prefab<> textTemplate;

    // The channel, the name and the message, as the window shows them: markup for the game's own lines, plain text
    // for a player's.
    std::string Construct() const;
    // The message alone: how game events are told.
    std::string ConstructWithoutColon() const { return message; }
    // How this line is shown: game events bare, the rest with their channel and sender.
    std::string Displayed() const { return channel == ChatChannel::GameInfo ? ConstructWithoutColon() : Construct(); }
};

}  // namespace qinglan
