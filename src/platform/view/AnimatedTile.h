// A tile of a map that plays a list of sprites of its own, at a pace that differs a little from cell to cell, so that
// a row of water or sparkles never blinks in step. A tileset names it for one of its tiles; that tile's picture in
// the tileset is then only what the map editor shows.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/Color.h"
#include "platform/scene/Asset.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class Random;

// What a cell shows when it does not play: the tile adds no turn or flip of its own to the cell's.
struct TileData {
    Sprite sprite;  // none when the tile has no sprites
    Color color;  // white
};

// How one placed tile plays. Its own clock reads `startTime` when the map's reads 0 and runs `speed` times as fast;
// it shows one sprite for each second on that clock, and starts over after the last.
struct TileAnimationData {
    std::vector<Sprite> sprites;  // never empty
    float speed = 1;
    float startTime = 0;

    const Sprite& FrameAt(double seconds) const;
};

class AnimatedTile : public Asset {
public:
    std::vector<Sprite> m_AnimatedSprites;
    float m_MinSpeed = 1;
    float m_MaxSpeed = 1;
    float m_AnimationStartTime = 0;

    void Describe(Fields& f) override;

    TileData GetTileData() const;

    // A speed drawn anew for each placed tile; none when there is nothing to play.
    std::optional<TileAnimationData> GetTileAnimationData(Random& random) const;
};

}  // namespace qinglan
