/*
 * Hands the component classes of chat, party, quests, ranking and guild to the registry. A new
 * component class has to join one of these lists, with its header included here, before content
 * can name it.
 */
#include "social/SocialTypes.h"

#include "platform/scene/content/TypeRegistry.h"
#include "social/chat/IllegalWordDetection.h"
#include "social/chat/PlayerChat.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/PlayerParty.h"
#include "social/quests/NpcQuests.h"
#include "social/quests/PlayerQuests.h"
#include "social/quests/QuestKinds.h"
#include "social/ranking/NpcRankList.h"

namespace qinglan {

void AddSocialTypes(TypeRegistry& types) {
    types.Add<PlayerChat, SensitiveWord, PlayerParty>();
    types.Add<PlayerQuests, NpcQuests, KillQuest, GatherQuest, GatherGoldQuest, GatherCoinQuest, LocationQuest>();
    types.Add<FindNPCQuest>();
    types.Add<NpcRankList>();
    types.Add<PlayerGuild, NpcGuildManagement>();
}

}  // namespace qinglan
