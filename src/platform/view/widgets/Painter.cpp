#include "platform/view/widgets/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/view/Camera.h"
#include "platform/view/Drawn.h"
#include "platform/view/Gizmos.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/SpriteSheet.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TileLayer.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Graphic.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/ScrollRect.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/TextLayout.h"

namespace qinglan {
namespace {

// From world units (Y up) to screen pixels (Y down) within a box.
struct Projection {
    Vec2 center;
    Vec2 boxCenter;
    float pixelsPerUnit;

    Projection(const Painter::View& view, const Bounds& box)
        : center(view.center),
          boxCenter(box.center()),
          pixelsPerUnit(std::max(box.size().y, 1.0f) / (2 * std::max(view.halfHeight, 1e-4f))) {}

    Vec2 ToScreen(Vec2 point) const {
        const Vec2 d = (point - center) * pixelsPerUnit;
        return boxCenter + Vec2{d.x, -d.y};
    }
    // A world box, given by its bottom left and top right, as a screen box.
    Bounds ToScreen(Vec2 low, Vec2 high) const {
        const Vec2 a = ToScreen(low);
        const Vec2 b = ToScreen(high);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    Vec2 worldMin(const Bounds& box) const {
        const float halfWidth = box.size().x * 0.5f / pixelsPerUnit;
        const float halfHeight = box.size().y * 0.5f / pixelsPerUnit;
        return center - Vec2{halfWidth, halfHeight};
    }
    Vec2 worldMax(const Bounds& box) const { return center * 2.0f - worldMin(box); }
};

// One of the two kinds that are sorted together, so that a label can stand in front of one sprite and behind another.
struct Sorted {
    SortingLayer layer;
    int order;
    float depth;
    float y;
    const SpriteRenderer* sprite = nullptr;
    const TextLabel* label = nullptr;
    Bounds box{};  // the sprite's, on the screen
};

// Each tileset's picture, made once for a whole view rather than for each of its cells.
class TilesetPictures {
public:
    const Sprite& Of(const Tileset& set) {
        const auto found = std::ranges::find(_made, &set, &std::pair<const Tileset*, Sprite>::first);
        return found != _made.end() ? found->second : _made.emplace_back(&set, Sprite(set.image)).second;
    }

private:
    std::vector<std::pair<const Tileset*, Sprite>> _made;
};

// Where a cell lies in the view's box.
Bounds CellBox(const TileLayer& layer, int x, int y, const Projection& projection) {
    const Vec2 cell = layer.position() + Vec2{x, y};
    return projection.ToScreen(cell, cell + Vec2{1, 1});
}

// What a cell shows, as a picture in the view's box; none for an empty cell.
std::optional<DrawPicture> PaintCell(const TileLayer& layer, int x, int y, const Projection& projection, double seconds,
                                     TilesetPictures& pictures) {
    const Tile tile = layer.TileAt(x, y, seconds);
    if (!tile) return std::nullopt;
    const bool flipX = tile.flipX != tile.flipDiagonal;
    const float rotation = tile.flipDiagonal ? 90.0f : 0.0f;
    if (tile.sprite) {
        return DrawPicture{.sprite = tile.sprite,
                           .box = CellBox(layer, x, y, projection),
                           .color = {tile.color.r, tile.color.g, tile.color.b, tile.color.a * layer.opacity},
                           .flipX = flipX,
                           .flipY = tile.flipY,
                           .rotation = rotation};
    }
    const Tileset& set = *tile.tileset;
    const int columns = std::max(set.columns, 1);
    const int rows = (set.tileCount + columns - 1) / columns;
    const Vec2 image{2.0f * set.margin + columns * set.tileWidth + (columns - 1) * set.spacing,
                     2.0f * set.margin + rows * set.tileHeight + (rows - 1) * set.spacing};
    const Vec2 corner{set.margin + (tile.index % columns) * (set.tileWidth + set.spacing),
                      set.margin + (tile.index / columns) * (set.tileHeight + set.spacing)};
    return DrawPicture{.sprite = pictures.Of(set),
                       .box = CellBox(layer, x, y, projection),
                       .area = Bounds{corner / image, (corner + Vec2{set.tileWidth, set.tileHeight}) / image},
                       .color = {1, 1, 1, layer.opacity},
                       .flipX = flipX,
                       .flipY = tile.flipY,
                       .rotation = rotation};
}

// The cells of a layer that a view may show.
struct CellRange {
    int fromX;
    int fromY;
    int toX;
    int toY;

    bool operator==(const CellRange&) const = default;
};

CellRange CellsInView(const TileLayer& layer, const Projection& projection, const Bounds& box) {
    const Vec2 origin = layer.position();
    const Vec2 low = projection.worldMin(box) - origin;
    const Vec2 high = projection.worldMax(box) - origin;
    return {std::max(0, static_cast<int>(std::floor(low.x))), std::max(0, static_cast<int>(std::floor(low.y))),
            std::min(layer.width() - 1, static_cast<int>(std::floor(high.x))),
            std::min(layer.height() - 1, static_cast<int>(std::floor(high.y)))};
}

std::vector<CellRange> CellsInView(const std::vector<const TileLayer*>& layers, const Projection& projection,
                                   const Bounds& box) {
    std::vector<CellRange> ranges;
    ranges.reserve(layers.size());
    for (const TileLayer* layer : layers) ranges.push_back(CellsInView(*layer, projection, box));
    return ranges;
}

// The tiles a view painted last, kept while the view and its layers stay as they were: a view that does not move (a
// player standing still, and the minimap around them) paints the same ground frame after frame. A cell whose tile
// plays is painted anew each time.
struct KeptTiles {
    struct Layer {
        const TileLayer* layer;
        const TileGrid* grid;
        Vec2 position;
        float opacity;

        bool operator==(const Layer&) const = default;
    };
    struct Cell {
        size_t layer;  // in `layers`
        int x;
        int y;
        std::optional<DrawPicture> still;  // none for a cell that plays
    };

    Bounds box;
    Painter::View view;
    std::vector<Layer> layers;
    std::vector<CellRange> ranges;  // of each layer
    std::vector<Cell> cells;

    bool Holds(const Bounds& otherBox, const Painter::View& otherView, const std::vector<Layer>& otherLayers) const {
        return view.center == otherView.center && Frames(otherBox, otherView, otherLayers);
    }
    // The same cells at the same size, wherever they lie.
    bool Frames(const Bounds& otherBox, const Painter::View& otherView, const std::vector<Layer>& otherLayers) const {
        return box == otherBox && view.halfHeight == otherView.halfHeight && layers == otherLayers;
    }
};

// The views painted of late, the last first: the world's and the minimap's, and one more as the screen changes size.
struct KeptViews {
    static constexpr size_t atMost = 4;
    std::vector<KeptTiles> views;
};

void KeepTiles(KeptTiles& kept, const std::vector<const TileLayer*>& layers, const Projection& projection,
               const Bounds& box, double seconds, TilesetPictures& pictures) {
    kept.cells.clear();
    kept.ranges = CellsInView(layers, projection, box);
    for (size_t n = 0; n < layers.size(); ++n) {
        const TileLayer& layer = *layers[n];
        const auto [fromX, fromY, toX, toY] = kept.ranges[n];
        for (int y = fromY; y <= toY; ++y) {
            for (int x = fromX; x <= toX; ++x) {
                if (layer.Plays(x, y)) {
                    kept.cells.push_back({n, x, y, std::nullopt});
                } else if (std::optional<DrawPicture> still = PaintCell(layer, x, y, projection, seconds, pictures)) {
                    kept.cells.push_back({n, x, y, still});
                }
            }
        }
    }
}

void PaintTiles(World& world, const std::vector<const TileLayer*>& layers, const Painter::View& view,
                const Projection& projection, const Bounds& box, DrawList& list) {
    std::vector<KeptTiles::Layer> now;
    now.reserve(layers.size());
    for (const TileLayer* layer : layers) now.push_back({layer, layer->grid.get(), layer->position(), layer->opacity});
    std::vector<KeptTiles>& views = world.Service<KeptViews>().views;
    auto kept = std::ranges::find_if(views, [&](const KeptTiles& one) { return one.Holds(box, view, now); });
    if (kept == views.end()) {
        // A view that moved by less than a cell, as the camera settles by ever smaller steps, mostly shows the same
        // cells: only where they lie on the screen changes.
        kept = std::ranges::find_if(views, [&](const KeptTiles& one) { return one.Frames(box, view, now); });
        if (kept != views.end() && kept->ranges == CellsInView(layers, projection, box)) {
            kept->view = view;
            for (KeptTiles::Cell& cell : kept->cells) {
                if (cell.still) cell.still->box = CellBox(*layers[cell.layer], cell.x, cell.y, projection);
            }
        } else {
            kept = views.end();
        }
    }
    const double seconds = world.time().elapsed;
    TilesetPictures pictures;
    if (kept == views.end()) {
        // The oldest makes way, and lends its room.
        if (views.size() < KeptViews::atMost) views.emplace_back();
        kept = std::prev(views.end());
        kept->box = box;
        kept->view = view;
        kept->layers = std::move(now);
        KeepTiles(*kept, layers, projection, box, seconds, pictures);
    }
    std::rotate(views.begin(), kept, std::next(kept));
    for (const KeptTiles::Cell& cell : views.front().cells) {
        if (cell.still) {
            list.Add(*cell.still);
        } else if (std::optional<DrawPicture> playing =
                       PaintCell(*layers[cell.layer], cell.x, cell.y, projection, seconds, pictures)) {
            list.Add(*playing);
        }
    }
}

// A turned picture reaches as far as its corners go round its middle.
Bounds Reach(const Bounds& box, float rotation) {
    if (rotation == 0) return box;
    const float radius = glm::length(box.size()) * 0.5f;
    return Bounds::Around(box.center(), {2 * radius, 2 * radius});
}

// Where a sprite lies on the screen, unless wholly outside the view, where it would only be cut away when drawn.
std::optional<Bounds> SpriteBoxInView(const SpriteRenderer& renderer, const Projection& projection,
                                      const Bounds& view) {
    if (!renderer.sprite) return std::nullopt;
    const Object& object = renderer.object();
    const SpriteSheet* sheet = renderer.sprite.sheet();
    const Vec2 size = sheet ? sheet->size : Vec2{1, 1};
    const Vec2 pivot = sheet ? sheet->pivot : Vec2{0.5f, 0.5f};
    const Vec2 scaled = size * glm::abs(object.scale());
    const Vec2 low = object.position() - scaled * pivot;
    const Bounds box = projection.ToScreen(low, low + scaled);
    if (!Reach(box, object.rotation()).Overlaps(view)) return std::nullopt;
    return box;
}

void PaintSprite(const SpriteRenderer& renderer, const Bounds& box, DrawList& list) {
    const Object& object = renderer.object();
    const Vec2 scale = object.scale();
    list.Add(DrawPicture{.sprite = renderer.sprite,
                         .box = box,
                         .color = renderer.color,
                         .flipX = renderer.flipX != (scale.x < 0),
                         .flipY = scale.y < 0,
                         .rotation = object.rotation()});
}

void PaintLabel(const TextLabel& label, const Projection& projection, const Bounds& view, DrawList& list) {
    if (label.text.empty()) return;
    const float size = label.size * projection.pixelsPerUnit;
    // Laid out opaque: a fading label keeps its layout, as only its runs' alpha changes.
    const TextSettings settings{.style = {.size = size, .bold = label.bold},
                                .color = {label.color.r, label.color.g, label.color.b, 1},
                                .alignment = TextAnchor::MiddleCenter,
                                .richText = label.richText,
                                .wrap = false,
                                .singleLine = true,
                                .lineSpacing = 1};
    const Vec2 at = projection.ToScreen(label.position());
    const LaidOutText& out = label.laidOut.Of(label.text, settings, {0, 0}, FontMetrics::Of(label.world()));
    // Centred on its point, with a letter's room all round for the outline and the glyphs' overhang.
    if (!Bounds::Around(at, out.size + Vec2{4 * size, 4 * size}).Overlaps(view)) return;
    Color outline = label.outline;
    outline.a *= label.color.a;
    for (const LaidOutText::Run& run : out.runs) {
        Color faded = run.color;
        faded.a *= label.color.a;
        list.Add(DrawGlyphs{run.text, at + run.origin, run.style, faded, outline});
    }
}

// A graphic takes the tint of the selectable that draws through it, on its object or above it.
Color TintOf(const Graphic& graphic, const std::vector<const Selectable*>& owners) {
    for (auto owner = owners.rbegin(); owner != owners.rend(); ++owner) {
        if ((*owner)->targetGraphic == &graphic) return (*owner)->tint();
    }
    return {};
}

void PaintWidget(const Object& object, float scale, std::vector<const Selectable*>& owners, DrawList& list) {
    if (!object.isActive()) return;
    const RectTransform* box = object.Get<RectTransform>();
    const size_t ownersBefore = owners.size();
    for (const Selectable* selectable : object.Each<Selectable>()) owners.push_back(selectable);

    const RectMask* mask = object.Get<RectMask>();
    const bool clips = mask && mask->enabled() && box;
    if (box) {
        const Bounds screen = box->screenRect();
        for (const Graphic* graphic : object.Each<Graphic>()) {
            if (!graphic->isRunning()) continue;
            object.world().Guarded(*graphic, [&] { graphic->Paint(list, screen, scale, TintOf(*graphic, owners)); });
        }
        if (clips) list.Add(PushClip{screen});
    }
    for (const Object* child : object.children()) PaintWidget(*child, scale, owners, list);
    if (const InputField* field = object.Get<InputField>(); field && field->isFocused()) field->PaintCaret(list);
    if (clips) list.Add(PopClip{});
    owners.resize(ownersBefore);
}

void PaintCanvas(const CanvasScaler& canvas, DrawList& list) {
    std::vector<const Selectable*> owners;
    PaintWidget(canvas.object(), canvas.scaleFactor(), owners, list);
}

void PaintGizmos(World& world, const Projection& projection, DrawList& list) {
    const auto line = [&](Vec2 from, Vec2 to, Color color) {
        list.Add(DrawLine{projection.ToScreen(from), projection.ToScreen(to), color, 1});
    };
    const Gizmos gizmos = Gizmos::Collect(world);
    for (const Gizmos::Shape& shape : gizmos.shapes()) {
        if (const auto* segment = std::get_if<Gizmos::LineShape>(&shape)) {
            line(segment->from, segment->to, segment->color);
        } else if (const auto* circle = std::get_if<Gizmos::CircleShape>(&shape)) {
            constexpr int sides = 32;
            for (int i = 0; i < sides; ++i) {
                const Vec2 a = circle->center + DirectionOf(360.0f * i / sides) * circle->radius;
                const Vec2 b = circle->center + DirectionOf(360.0f * (i + 1) / sides) * circle->radius;
                line(a, b, circle->color);
                if (circle->style == Gizmos::Style::Filled) line(circle->center, a, circle->color);
            }
        } else if (const auto* box = std::get_if<Gizmos::BoxShape>(&shape)) {
            const Vec2 half = box->size * 0.5f;
            if (box->style == Gizmos::Style::Filled && box->rotation == 0) {
                list.Add(DrawRect{projection.ToScreen(box->center - half, box->center + half), box->color});
                continue;
            }
            const std::array corners{Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                                     Vec2{-half.x, half.y}};
            for (size_t i = 0; i < corners.size(); ++i) {
                line(box->center + Rotated(corners[i], box->rotation),
                     box->center + Rotated(corners[(i + 1) % corners.size()], box->rotation), box->color);
            }
        }
    }
}

}  // namespace

void Painter::PaintWorld(World& world, DrawList& list, const View& view, const Bounds& box) {
    const Projection projection(view, box);
    // Tiles painted onto an empty list lie under everything the frame shows.
    const bool underAll = list.commands().empty();
    std::vector<const TileLayer*> layers;
    for (const TileLayer* layer : Drawn<TileLayer>::All(world)) layers.push_back(layer);
    std::ranges::stable_sort(
        layers, [](const TileLayer* a, const TileLayer* b) { return a->object().depth > b->object().depth; });
    PaintTiles(world, layers, view, projection, box, list);
    if (underAll) list.EndGround();

    // Only what the view may show is sorted: most of the map's sprites lie beyond it.
    std::vector<Sorted> sorted;
    for (const SpriteRenderer* renderer : Drawn<SpriteRenderer>::All(world)) {
        const std::optional<Bounds> seen = SpriteBoxInView(*renderer, projection, box);
        if (!seen) continue;
        sorted.push_back({renderer->sortingLayer, renderer->sortingOrder, renderer->object().depth,
                          renderer->position().y, renderer, nullptr, *seen});
    }
    for (const TextLabel* label : Drawn<TextLabel>::All(world)) {
        sorted.push_back(
            {label->sortingLayer, label->sortingOrder, label->object().depth, label->position().y, nullptr, label});
    }
    // From far to near: the deeper, then the higher on the map, is behind.
    std::ranges::stable_sort(sorted, [](const Sorted& a, const Sorted& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.y > b.y;
    });
    for (const Sorted& item : sorted) {
        if (item.sprite) PaintSprite(*item.sprite, item.box, list);
        if (item.label) PaintLabel(*item.label, projection, box, list);
    }
}

void Painter::Paint(DrawList& list) {
    list.Clear();
    CanvasScaler::LayOutAll(_world);
    const std::vector<CanvasScaler*> canvases = CanvasScaler::All(_world);
    const Bounds screen{{0, 0}, Screen::Of(_world).size};
    if (const Ref<Camera> camera = Camera::main(_world)) {
        const View view{camera->position(), camera->size};
        PaintWorld(_world, list, view, screen);
        for (const CanvasScaler* canvas : canvases) {
            if (canvas->worldSpace) PaintCanvas(*canvas, list);
        }
        if (showGizmos) PaintGizmos(_world, Projection(view, screen), list);
    }
    for (const CanvasScaler* canvas : canvases) {
        if (!canvas->worldSpace) PaintCanvas(*canvas, list);
    }
}

}  // namespace qinglan
