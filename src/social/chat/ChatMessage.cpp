#include "social/chat/ChatMessage.h"

#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void ChannelInfo::Describe(Fields& f) {
    f.value("command", command);
    f.value("identifierOut", identifierOut);
    f.value("identifierIn", identifierIn);
    f.value("textTemplate", textTemplate);
}

// The game's own lines carry their channel in bold markup. A player's line is drawn as typed, its channel told by
// its colour, and its blanks collapsed so that no wrapped row of it can pass for another player's line.
std::string ChatMessage::Construct() const {
    if (channel == ChatChannel::Info) return "<b>" + identifier + sender + ":</b>" + message;
    return identifier + sender + ":" + CollapseBlanks(message);
}

}  // namespace qinglan
