#include "social/SocialTypes.h"

#include "platform/scene/content/TypeRegistry.h"
#include "social/chat/PlayerChat.h"
#include "social/party/PlayerParty.h"

namespace qinglan {

void AddSocialTypes(TypeRegistry& types) {
    types.Add<PlayerChat, PlayerParty>();
}

}  // namespace qinglan
