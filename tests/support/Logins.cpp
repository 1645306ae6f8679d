/*
 * Takes a client through login, lobby and entry into the world, and out again. Account and
 * character are made only if the store lacks them, so a later visit finds what an earlier one
 * left.
 */
#include "support/Logins.h"

#include "core/entity/Player.h"
#include "net/NetMessages.h"
#include "net/NetworkAuthenticatorMMO.h"
#include "net/NetworkManagerMMO.h"
#include "net/database/Database.h"

namespace qinglan {

LoggedIn LogIn(Stage& stage, const std::string& account, const std::string& character) {
    Database& database = *Database::singleton(stage.server);
    if (!database.LoadAccount(account)) {
        auto& manager = static_cast<NetworkManagerMMO&>(stage.server.manager());
        database.Registration(account, manager.auth->PasswordHash(account, "secret"), "", 0, "192.0.2.1");
    }
    Peer& client = stage.AddPeer();
    auto& auth = *static_cast<NetworkManagerMMO&>(client.manager()).auth;
    auth.loginAccount = account;
    auth.loginPassword = "secret";
    client.manager().StartClient();
    stage.Settle();
    // Creation goes out over the client's own connection, so it has to wait until the login has
    // settled.
    if (!database.CharacterExists(character)) {
        client.network().client.Send(CharacterCreateMsg{character, 0});
        stage.Settle();
    }
    client.network().client.Ready();
    client.network().client.Send(CharacterSelectMsg{0});
    stage.Settle();
    return {*Player::onlinePlayers(stage.server).at(character), client};
}

void LogOut(Stage& stage, const LoggedIn& in) {
    // Puts the last fight 100 back on the server's clock, so that the player counts as out of
    // combat when the client stops.
    in.player.lastCombatTime = stage.server.now() - 100;
    in.client.manager().StopClient();
    // The peer is removed only after two frames, so the closing can still be carried through.
    stage.Frames(2);
    stage.Remove(in.client);
    stage.Settle();
}

}  // namespace qinglan
