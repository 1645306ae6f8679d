#include "social/chat/ChatMessage.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void ChannelInfo::Describe(Fields& f) {
    f.value("command", command);
    f.value("identifierOut", identifierOut);
    f.value("identifierIn", identifierIn);
    f.value("textTemplate", textTemplate);
}

std::string ChatMessage::Construct() const {
    return identifier + sender + ":" + message;
}

}  // namespace qinglan
