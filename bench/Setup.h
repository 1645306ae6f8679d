// What the scenarios share: the shipped content, a folder of their own that goes with them, and characters as a player
// some hours into the game has them: in gear, with a bag of thirty goods.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/World.h"

namespace qinglan {
class Player;
}

namespace qinglan::bench {

// A new folder under the system's temporary one, removed with all in it.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The game's content, from the folder beside an installed program or the source tree's.
std::shared_ptr<const Content> LoadShippedContent();

// Warnings and errors to the standard error, so that the report stays the last line of the standard output.
Log::Sink QuietLog();

// The shipped world's main scene, with its store connected in `dataFolder`, stepped by hand.
std::unique_ptr<World> MakeServerWorld(std::shared_ptr<const Content> content, const std::filesystem::path& dataFolder,
                                       Log::Sink log = QuietLog());

constexpr int goodsCarried = 30;

// Every equipment slot filled, and `goodsCarried` bag slots of goods, drawn the same way for the same `seed`.
void Outfit(Player& player, int seed);

// `count` characters of the game's classes in turn, made as its character creation makes them and outfitted, named
// `prefix` and their number, each on an account of the same name. They stay in `world`, not yet saved.
std::vector<Player*> MakeCharacters(World& world, int count, std::string_view prefix);

}  // namespace qinglan::bench
