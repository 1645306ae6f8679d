// One layer of a map's tiles. A cell is one unit wide, and the object stands at the layer's bottom-left corner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/view/AnimatedTile.h"

namespace qinglan {

class ContentReader;
struct ContentNode;

// One picture, cut into tiles that are numbered from 0 in rows from the top left. Sizes are in pixels.
struct Tileset {
    struct Frame {
        int tile = 0;
        int milliseconds = 0;

        void Describe(Fields& f);
    };

    struct Animation {
        int tile = 0;
        std::vector<Frame> frames;

        void Describe(Fields& f);
    };

    // One of the tiles that plays sprites of its own in place of its cell of the picture.
    struct Animated {
        int tile = 0;
        const AnimatedTile* animatedTile = nullptr;

        void Describe(Fields& f);
    };

    std::string image;  // within the content
    int firstId = 1;  // what a cell holds for tile 0
    int tileCount = 0;
    int columns = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int margin = 0;
    int spacing = 0;
    std::vector<Animation> animations;
    std::vector<Animated> animatedTiles;

    void Describe(Fields& f);

    const AnimatedTile* AnimatedTileOf(int tile) const;
};

struct TileGrid {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> cells;  // in rows from the top: an id, 0 for none, with the flips in its highest bits
    std::vector<Tileset> tilesets;
};

void ReadValue(ContentReader& reader, const ContentNode& node, std::shared_ptr<const TileGrid>& grid);

struct Tile {
    const Tileset* tileset = nullptr;
    int index = 0;
    bool flipDiagonal = false;  // swaps x and y, before the other two
    bool flipX = false;
    bool flipY = false;
    // An animated tile's picture and tint, which stand in for the tileset's cell.
    Sprite sprite;
    Color color;

    explicit operator bool() const { return tileset != nullptr; }
};

class TileLayer : public Component {
public:
    std::shared_ptr<const TileGrid> grid;  // shared by all instances
    float opacity = 1;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate(Validation& check) override;

    int width() const { return grid ? grid->width : 0; }
    int height() const { return grid ? grid->height : 0; }

    // What the cell shows at that time, with y counted from the bottom; none when it is empty or outside, or holds an
    // animated tile with nothing to play.
    Tile TileAt(int x, int y, double seconds) const;
    // Whether what the cell shows changes with time: an animated tile, or one of its tileset's animations.
    bool Plays(int x, int y) const;

private:
    size_t CellIndex(int x, int y) const { return static_cast<size_t>(height() - 1 - y) * width() + x; }

    std::unordered_map<size_t, TileAnimationData> _animations;  // by cell, for the animated tiles that play
};

}  // namespace qinglan
