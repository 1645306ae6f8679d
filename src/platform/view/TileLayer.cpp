/*
 * Reads a grid of numbered tiles from content and answers what a cell shows at a given time.
 * ReadValue takes the tilesets first and checks the cells against them, while OnValidate checks
 * the tilesets themselves. Awake picks the animation of each placed animated tile and keeps it by
 * the cell's place in the grid. TileAt and Plays decode the cell anew on each call through TileOf,
 * so those animations are all that a layer stores for its cells.
 */
#include "platform/view/TileLayer.h"

#include <algorithm>
#include <sstream>

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/view/Drawn.h"

namespace qinglan {
namespace {

// A cell keeps its flips in the top three bits and its id in the low 28, so 0x80000005 is id 5
// flipped in x. Bit 28 belongs to neither and is ignored.
constexpr uint32_t flipXBit = 1U << 31;
constexpr uint32_t flipYBit = 1U << 30;
constexpr uint32_t flipDiagonalBit = 1U << 29;
constexpr uint32_t idBits = (1U << 28) - 1;

// The first tileset whose range holds the id wins: with firstId 10, id 12 is its tile 2. The
// result points into `grid`, which must outlive it.
Tile TileOf(const TileGrid& grid, uint32_t cell) {
    const int64_t id = cell & idBits;
    for (const Tileset& tileset : grid.tilesets) {
        const int64_t index = id - tileset.firstId;
        if (id == 0 || index < 0 || index >= tileset.tileCount) continue;
        return {&tileset, static_cast<int>(index), (cell & flipDiagonalBit) != 0, (cell & flipXBit) != 0,
                (cell & flipYBit) != 0};
    }
    return {};
}

int FrameAt(const Tileset::Animation& animation, double seconds) {
    int64_t cycle = 0;
    for (const Tileset::Frame& frame : animation.frames) cycle += frame.milliseconds;
    // Without a positive length there is nothing to divide by, so the tile shows itself.
    if (cycle <= 0) return animation.tile;

    // With frames of 100 and 200 ms, 0.75 s gives 750 % 300 = 150: taking off 100 leaves 50,
    // taking off 200 goes below 0, so the second frame shows. Times before 0 count as 0.
    int64_t left = std::max<int64_t>(TruncateToLong(seconds * 1000), 0) % cycle;
    for (const Tileset::Frame& frame : animation.frames) {
        left -= frame.milliseconds;
        if (left < 0) return frame.tile;
    }
    return animation.tile;
}

void CheckTileset(const Tileset& tileset, Validation& check) {
    const auto fail = [&](std::string_view problem) { check.Fail(fmt::format("'{}' {}", tileset.image, problem)); };
    if (!check.content().FindFile(tileset.image)) fail("is not there, expected a picture within the content");
    if (std::min({tileset.firstId, tileset.tileCount, tileset.columns, tileset.tileWidth, tileset.tileHeight}) < 1 ||
        std::min(tileset.margin, tileset.spacing) < 0) {
        fail("is cut into no tiles, expected sizes and counts above 0");
    }
    for (const Tileset::Animation& animation : tileset.animations) {
        for (const Tileset::Frame& frame : animation.frames) {
            if (frame.tile >= 0 && frame.tile < tileset.tileCount && frame.milliseconds > 0) continue;
            fail(fmt::format("has a bad frame for tile {}, expected one of its tiles and a duration", animation.tile));
        }
    }
    for (const Tileset::Animated& animated : tileset.animatedTiles) {
        if (animated.tile >= 0 && animated.tile < tileset.tileCount) continue;
        fail(fmt::format("names an animated tile for tile {}, expected one of its tiles", animated.tile));
    }
}

}  // namespace

void Tileset::Frame::Describe(Fields& f) {
    f.required("tile", tile);
    f.required("milliseconds", milliseconds);
}

void Tileset::Animation::Describe(Fields& f) {
    f.required("tile", tile);
    f.required("frames", frames);
}

void Tileset::Animated::Describe(Fields& f) {
    f.required("tile", tile);
    f.required("animatedTile", animatedTile);
}

void Tileset::Describe(Fields& f) {
    f.required("image", image);
    f.value("firstId", firstId);
    f.required("tileCount", tileCount);
    f.required("columns", columns);
    f.required("tileWidth", tileWidth);
    f.required("tileHeight", tileHeight);
    f.value("margin", margin);
    f.value("spacing", spacing);
    f.value("animations", animations);
    f.value("animatedTiles", animatedTiles);
}

const AnimatedTile* Tileset::AnimatedTileOf(int tile) const {
    const auto found = std::ranges::find(animatedTiles, tile, &Animated::tile);
    return found != animatedTiles.end() ? found->animatedTile : nullptr;
}

// The cells are one text of numbers and commas: a list would cost a node for each of them in every scene.
void ReadValue(ContentReader& reader, const ContentNode& node, std::shared_ptr<const TileGrid>& grid) {
    // Read aside and handed over only at the end, so that a bad cell or count leaves `grid` as it
    // was.
    TileGrid read;
    std::string cells;
    reader.ReadFields(node, [&](Fields& f) {
        f.required("width", read.width);
        f.required("height", read.height);
        f.required("cells", cells);
        f.required("tilesets", read.tilesets);
    });

    std::istringstream list{cells};
    for (std::string text; std::getline(list, text, ',');) {
        const int64_t number = ParseLong(text).value_or(-1);
        const auto cell = static_cast<uint32_t>(number);
        // Text that is no number became -1, which differs from its unsigned form 4294967295, as
        // does any number that 32 bits cannot hold. A cell with flips but no id passes as empty.
        if (number != cell || ((cell & idBits) != 0 && !TileOf(read, cell))) {
            return reader.Fail(node, fmt::format("a cell holds '{}', expected 0 or a tile of the tilesets", text));
        }
        read.cells.push_back(cell);
    }
    // CellIndex relies on this count to stay within the cells. The product is taken in 64 bits so
    // that large sizes cannot overflow.
    if (read.width < 0 || read.height < 0 || std::ssize(read.cells) != int64_t{read.width} * read.height) {
        return reader.Fail(node,
                           fmt::format("{} cells, expected {} by {}", read.cells.size(), read.width, read.height));
    }
    grid = std::make_shared<const TileGrid>(std::move(read));
}

void TileLayer::Describe(Fields& f) {
    f.required("grid", grid);
    f.value("opacity", opacity);
}

void TileLayer::OnValidate(Validation& check) {
    for (const Tileset& tileset : grid->tilesets) CheckTileset(tileset, check);
}

// Each placed tile draws its own speed, once, so that it keeps its pace while the layer is hidden and shown again.
void TileLayer::Awake() {
    if (std::ranges::all_of(grid->tilesets, [](const Tileset& set) { return set.animatedTiles.empty(); })) return;
    for (size_t cell = 0; cell < grid->cells.size(); ++cell) {
        const Tile tile = TileOf(*grid, grid->cells[cell]);
        const AnimatedTile* animated = tile ? tile.tileset->AnimatedTileOf(tile.index) : nullptr;
        if (!animated) continue;
        // Keyed by place in `cells`, the same number that CellIndex gives TileAt; a tile with no
        // animation data gets no entry and shows its still sprite.
        if (auto animation = animated->GetTileAnimationData(random())) _animations.emplace(cell, std::move(*animation));
    }
}

Tile TileLayer::TileAt(int x, int y, double seconds) const {
    // Without a grid both sizes are 0, so this also keeps a null `grid` from being read.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
    // Rows are stored from the top but y counts from the bottom: in a grid 4 wide and 3 high, (1,
    // 0) is cell (3 - 1 - 0) * 4 + 1 = 9.
    Tile tile = TileOf(*grid, grid->cells[CellIndex(x, y)]);
    if (!tile) return {};

    if (const AnimatedTile* animated = tile.tileset->AnimatedTileOf(tile.index)) {
        const TileData data = animated->GetTileData();
        if (!data.sprite) return {};
        const auto animation = _animations.find(CellIndex(x, y));
        tile.sprite = animation != _animations.end() ? animation->second.FrameAt(seconds) : data.sprite;
        tile.color = data.color;
        return tile;
    }

    const std::vector<Tileset::Animation>& animations = tile.tileset->animations;
    const auto animation = std::ranges::find(animations, tile.index, &Tileset::Animation::tile);
    // Only the index changes, so the frame keeps the cell's flips.
    if (animation != animations.end()) tile.index = FrameAt(*animation, seconds);
    return tile;
}

bool TileLayer::Plays(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
    const Tile tile = TileOf(*grid, grid->cells[CellIndex(x, y)]);
    if (!tile) return false;
    const std::vector<Tileset::Animation>& animations = tile.tileset->animations;
    return tile.tileset->AnimatedTileOf(tile.index) ||
           std::ranges::find(animations, tile.index, &Tileset::Animation::tile) != animations.end();
}

void TileLayer::OnEnable() {
    Drawn<TileLayer>::Add(*this);
}

void TileLayer::OnDisable() {
    Drawn<TileLayer>::Remove(*this);
}

}  // namespace qinglan
