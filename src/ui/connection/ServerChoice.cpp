#include "ui/connection/ServerChoice.h"

#include <string>
#include <vector>

#include "net/NetworkManagerMMO.h"
#include "platform/device/Preferences.h"
#include "platform/view/widgets/Dropdown.h"

namespace qinglan::ServerChoice {
namespace {

std::vector<std::string> NamesOf(const NetworkManagerMMO& manager) {
    std::vector<std::string> names;
    names.reserve(manager.serverList.size());
    for (const NetworkManagerMMO::ServerInfo& server : manager.serverList) names.push_back(server.name);
    return names;
}

}  // namespace

void Restore(Dropdown& dropdown, const NetworkManagerMMO& manager) {
    const std::vector<std::string> names = NamesOf(manager);
    dropdown.SetOptions(names);
    const Preferences& preferences = Preferences::Of(manager.world());
    if (!preferences.HasKey(lastServerKey)) return;
    const std::string last = preferences.GetString(lastServerKey);
    // A server that has left the list leaves the first one chosen.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == last) dropdown.SetValueWithoutNotify(static_cast<int>(i));
    }
}

void Apply(Dropdown& dropdown, NetworkManagerMMO& manager) {
    dropdown.SetOptions(NamesOf(manager));
    const int chosen = dropdown.value();
    if (chosen >= 0 && chosen < static_cast<int>(manager.serverList.size())) {
        manager.networkAddress = manager.serverList[chosen].ip;
    }
}

void Remember(World& world, const Dropdown& dropdown) {
    // A screen that never showed (the player quit at the start screen) has no choice to keep.
    if (dropdown.options().empty()) return;
    Preferences::Of(world).SetString(lastServerKey, dropdown.captionValue());
}

}  // namespace qinglan::ServerChoice
