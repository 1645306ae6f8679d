#include "social/guild/PlayerGuild.h"

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"

namespace qinglan {

// TODO(guild): the commands, the arrival line and the overlay.
void PlayerGuild::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
}

}  // namespace qinglan
