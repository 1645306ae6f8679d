// Turns a map made in Tiled (finite, orthogonal, saved as .tmj with CSV layers) into an object template. One tile is
// one unit, Y is up, and the map's bottom-left corner is the origin. The root carries the NavSurface, and these are its
// children, whatever groups they lie in:
//
//     a tile layer                   a TileLayer
//     an object of the class Wall    a collider and a NavObstacle, from a rectangle or a circle
//     an object of another class     the template of that name; a rectangle also sets its BoxCollider's size
//     an object without a class      a bare marker
//
// A tile of a tileset that has a class plays the AnimatedTile of that name in place of its picture.
//
// A custom property of the map, a tile layer or an object overrides a value: its name is a path such as
// `children.Area.CircleCollider.radius`, and its value is YAML, or another object of the map.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/scene/content/Documents.h"

namespace qinglan {

// The text of a tileset's file; none when it cannot be read.
using TilesetReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// Pictures are named relative to `folder`. What cannot be converted is noted and left out.
ContentNode ConvertTiledMap(const ContentFile& file, const std::filesystem::path& folder,
                            const TilesetReader& readTileset, ContentProblems& problems);

}  // namespace qinglan
