// The server choice that both login screens share: the list's names as options, the chosen one's address for the
// client, and the name kept from one start to the next.
#pragma once

namespace qinglan {

class Dropdown;
class NetworkManagerMMO;
class World;

namespace ServerChoice {

inline constexpr const char* lastServerKey = "LastServer";

// Fills the options and chooses the server that was chosen last, when it is still listed.
void Restore(Dropdown& dropdown, const NetworkManagerMMO& manager);
// Keeps the options in step with the list, and points the client at the chosen server.
void Apply(Dropdown& dropdown, NetworkManagerMMO& manager);
void Remember(World& world, const Dropdown& dropdown);

}  // namespace ServerChoice
}  // namespace qinglan
