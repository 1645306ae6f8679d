// A player's side of the teleporter: the journey that the teleporter's dialogue entry asks for.
#pragma once

#include "platform/replication/RemoteCall.h"

namespace qinglan {

class Player;

class PlayerNpcTeleport : public Replicated {
public:
    Ref<Player> player;

    Command<> CmdNpcTeleport{this, "CmdNpcTeleport", &PlayerNpcTeleport::Teleport};

    void Describe(Fields& f) override;

private:
    void Teleport();
};

}  // namespace qinglan
