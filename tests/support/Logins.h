// Players who come and go through the real login: the account's password check, the lobby and the store, as a
// player's client goes through them, so that what a test reads back is what the store really kept.
#pragma once

#include <string>

#include "support/Stage.h"

namespace qinglan {

class Player;

struct LoggedIn {
    Player& player;
    Peer& client;
};

// The account's one character, made on its first visit, enters the world. The account is registered on its first
// visit too. The stage's scene must hold the game's network manager and store.
LoggedIn LogIn(Stage& stage, const std::string& account, const std::string& character);

// The client closes the game, out of combat, and its player is saved and leaves.
void LogOut(Stage& stage, const LoggedIn& in);

}  // namespace qinglan
