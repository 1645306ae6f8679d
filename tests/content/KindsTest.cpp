// Every kind that content may name is met somewhere in the shipped game: a kind of skill, item, quest, offer, effect
// or world object that no template uses is a feature no player can reach.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>

#include "app/GameTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Content.h"
#include "platform/scene/Object.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/Places.h"

namespace qinglan {
namespace {

// Kinds that are there for developers and tests, not for players, and the bases and variants that the game uses in
// another form.
const std::set<std::string, std::less<>> notForPlay = {
    "AddonExample",  // the worked example of a player add-on
    "NavMeshPath2DGizmo",  // draws a creature's path while content is edited
    "NetworkManager",  // the plain base; the game runs its accounts' manager
    "Match3::Levels::Level",  // the base of the three kinds of match-3 level
    "SelectableCharacter",  // added to each character the lobby shows, as it is made
    // A knob for a larger map than the shipped one, which finds its ways within the default budget.
    "NavMeshPathfindingIterationsPerFrame",
    // The plain quest windows, for a scene without the ones that show a quest's details.
    "UIQuests",
    "UIQuestSlot",
    "UINpcQuests",
    "UINpcQuestSlot",
};

std::set<std::string, std::less<>> KindsUsed(const TypeRegistry& types, const Content& content) {
    std::map<std::type_index, std::string> assetKinds;
    for (const auto& [name, make] : types.assets) assetKinds.emplace(typeid(*make()), name);
    std::set<std::string, std::less<>> used;
    for (const Asset* asset : content.All<Asset>()) used.insert(assetKinds.at(typeid(*asset)));
    for (const auto& scene : content.templates()) {
        for (int part = 0; part < scene->partCount(); ++part) {
            for (const Component* component : scene->part(part).components()) used.insert(component->type().name);
        }
    }
    return used;
}

TEST(ShippedKinds, EveryKindThatContentMayNameIsUsed) {
    const TypeRegistry types = GameTypes();
    const auto content = LoadContent(types, {.folders = {ProjectFolder() / "content"}});
    const auto used = KindsUsed(types, *content);
    std::set<std::string, std::less<>> unused;
    for (const auto& [name, make] : types.assets) {
        if (!used.contains(name) && !notForPlay.contains(name)) unused.insert(name);
    }
    for (const auto& [name, type] : types.components) {
        if (!used.contains(name) && !notForPlay.contains(name)) unused.insert(name);
    }
    std::string names;
    for (const std::string& name : unused) names += " " + name;
    EXPECT_TRUE(unused.empty()) << "no shipped template uses:" << names;
}

}  // namespace
}  // namespace qinglan
