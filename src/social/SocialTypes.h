// The component classes of chat, parties, guilds and quests that content may name.
#pragma once

namespace qinglan {

class TypeRegistry;

void AddSocialTypes(TypeRegistry& types);

}  // namespace qinglan
