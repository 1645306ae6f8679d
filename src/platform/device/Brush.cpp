/*
 * Paints a draw list through an SDL renderer, running its commands in order under a stack of clip
 * boxes. The ground commands at the front of the list may be replaced by a kept picture; the rest
 * are drawn each time. Pictures resolve to a texture and a source area, then go out plain, in nine
 * pieces or as a fan. Upright copies pass through a stretching step and a blending step that take
 * cheaper paths for software rendering. Tint is state on the texture, so it must be set before a
 * copy and carried over when another texture takes its place.
 */
#include "platform/device/Brush.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/device/Placing.h"
#include "platform/device/TintedBlend.h"

namespace qinglan {

using namespace placing;

namespace {

// The colour stays on the texture after the call, and Copy and Blit read it back from there. Each
// picture therefore sets it anew, or it would inherit the tint of the last one.
void Tint(const Texture& texture, Color color) {
    const SDL_Color c = ToSdl(color);
    Modulation{c.r, c.g, c.b, c.a}.ApplyTo(texture.texture);
}

// The whole pixels from the nearest edge to the nearest edge, at least one.
SDL_Rect Snapped(const SDL_FRect& area) {
    // Rounds both edges rather than the width, so areas that share an edge still meet. From 1.4
    // with width 2.2, the edges 1.4 and 3.6 become 1 and 4, a width of 3.
    const int x = static_cast<int>(std::lround(area.x));
    const int y = static_cast<int>(std::lround(area.y));
    return {x, y, std::max(1, static_cast<int>(std::lround(area.x + area.w)) - x),
            std::max(1, static_cast<int>(std::lround(area.y + area.h)) - y)};
}

// Rotates `point` about `center` counterclockwise on the screen (whose Y runs downward).
Vec2 Rotated(Vec2 point, Vec2 center, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 d = point - center;
    // The signs follow from Y running downward: a point one to the right of the center, turned by
    // 90 degrees, lands one above it, at y - 1.
    return {center.x + d.x * c + d.y * s, center.y - d.x * s + d.y * c};
}

}  // namespace

Brush::Brush(SDL_Renderer* renderer, Textures& textures, SDL_Surface* screen)
    : _renderer(renderer), _textures(textures), _screen(screen) {
    SDL_RendererInfo info{};
    // If the query fails, the renderer counts as not being software, and Copy leaves stretching to
    // SDL.
    _inSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Brush::~Brush() {
    DropGrounds(std::numeric_limits<double>::infinity(), 0, 0);
}

void Brush::Using(SDL_Texture* texture) {
    // Notes a texture only while a list is being gathered. One drawn twice is noted twice.
    if (_drawingWith && texture) _drawingWith->push_back(texture);
}

// In software a stretched blend costs many times a blend of the same size, so the stretched part is made once, kept
// while it is drawn, and blended as it is. The box comes on whole pixels, as boxes that meet do.
void Brush::Copy(const Texture& texture, const SDL_Rect& from, const SDL_FRect& to) {
    const int width = static_cast<int>(to.w);
    const int height = static_cast<int>(to.h);
    const bool stretched = from.w != width || from.h != height;
    // Truncating and comparing back catches a box of fractional size, which goes to Blit
    // unchanged, as does any copy in hardware or at its own size.
    if (!_inSoftware || !stretched || width != to.w || height != to.h) return Blit(texture, from, to);
    // The stretched part is a texture of its own, so the source's tint has to be read here and put
    // on the part before it is blended.
    const Modulation tint = Modulation::Of(texture.texture);
    const Texture part = _textures.Stretched(texture, from, width, height);
    if (!part.texture) return;
    Using(part.texture);
    tint.ApplyTo(part.texture);
    // Making the part drew into it, which took the clip along.
    ApplyClip();
    Blit(part, {0, 0, width, height}, to);
}

// SDL's blender for a tinted or faded picture is its slowest; on a screen in memory the brush blends such a picture
// itself, to the same bytes, where it is copied at its own size onto whole pixels. All else is SDL's.
void Brush::Blit(const Texture& texture, const SDL_Rect& from, const SDL_FRect& to) {
    const SDL_Point at{static_cast<int>(to.x), static_cast<int>(to.y)};
    // Comparing the truncated position with the original one holds only for whole pixels. The
    // sizes must match too, as this blend does no scaling.
    const bool asItIs = static_cast<float>(at.x) == to.x && static_cast<float>(at.y) == to.y &&
                        static_cast<float>(from.w) == to.w && static_cast<float>(from.h) == to.h;
    // While a texture is the render target, drawing must land there and not in the screen's
    // memory, so SDL keeps the job.
    if (_screen && texture.pixels && asItIs && !SDL_GetRenderTarget(_renderer)) {
        const Modulation tint = Modulation::Of(texture.texture);
        SDL_BlendMode blending = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(texture.texture, &blending);
        // Writing into the surface directly goes past the renderer's clip, so the same box is
        // handed over, or the whole screen when no clip is set.
        const SDL_Rect clip = _clips.empty() ? SDL_Rect{0, 0, _screen->w, _screen->h} : _clips.back();
        // An untinted picture or another blend mode falls through to SDL, as does a blend that
        // BlendTinted turns down.
        if (tint.Changes() && blending == SDL_BLENDMODE_BLEND &&
            BlendTinted(*texture.pixels, from, *_screen, at, clip, tint))
            return;
    }
    SDL_RenderCopyF(_renderer, texture.texture, &from, &to);
}

void Brush::Draw(const DrawList& list) {
    // Each list starts and ends with no clip, so an unmatched push in one list cannot narrow the
    // next.
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (!DrawKeptGround(list)) {
        const SDL_Color background = ToSdl(list.background);
        SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(_renderer);
        Draw(list.ground());
    }
    // Ground commands come first in the list, so their count is the index of the next one: after
    // 40 ground commands, drawing goes on at index 40, whether or not the ground was kept.
    Draw(std::span{list.commands()}.subspan(list.ground().size()));
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void Brush::Draw(std::span<const DrawCommand> commands) {
    for (const DrawCommand& command : commands) {
        std::visit(
            [this](const auto& step) {
                using Step = std::remove_cvref_t<decltype(step)>;
                // Pushes and pops run even while everything is clipped away. Skipping them would
                // unbalance the stack, and the pop that ends the empty clip would not be seen.
                if constexpr (std::is_same_v<Step, PushClip>) {
                    Push(step);
                } else if constexpr (std::is_same_v<Step, PopClip>) {
                    Pop();
                } else if (!ClippedAway()) {
                    Draw(step);
                }
            },
            command);
    }
}

bool Brush::ClippedAway() const {
    return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
}

void Brush::ApplyClip() {
    // For an empty clip SDL's clipping is simply turned off; nothing shows, because the command
    // loop skips each drawing step while ClippedAway holds.
    if (_clips.empty() || ClippedAway()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else {
        SDL_RenderSetClipRect(_renderer, &_clips.back());
    }
}

void Brush::Push(const PushClip& clip) {
    // Rounds outward so that partly covered pixels stay visible: 10.3 to 20.2 becomes 10 to 21, a
    // width of 11.
    SDL_Rect box{static_cast<int>(std::floor(clip.box.min.x)), static_cast<int>(std::floor(clip.box.min.y)), 0, 0};
    box.w = static_cast<int>(std::ceil(clip.box.max.x)) - box.x;
    box.h = static_cast<int>(std::ceil(clip.box.max.y)) - box.y;
    if (!_clips.empty()) {
        SDL_Rect both{};
        // A nested clip can only narrow its parent. Boxes that don't meet are stored with zero
        // size, which is what ClippedAway looks for.
        if (!SDL_IntersectRect(&_clips.back(), &box, &both)) both = {0, 0, 0, 0};
        box = both;
    }
    _clips.push_back(box);
    ApplyClip();
}

void Brush::Pop() {
    // A pop without a push is ignored. Otherwise the parent's box, already intersected with its
    // own parents, comes back into force.
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Brush::Draw(const DrawRect& rect) {
    const SDL_Color c = ToSdl(rect.color);
    // The blend mode is renderer state; with blending off, a half-transparent colour would replace
    // what lies below.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect box = ToSdl(rect.box);
    SDL_RenderFillRectF(_renderer, &box);
}

void Brush::Draw(const DrawLine& line) {
    const Vec2 along = line.to - line.from;
    const float length = std::hypot(along.x, along.y);
    // A line without length has no direction, and the division below would be by zero.
    if (length <= 0) return;
    // Half the width, at right angles to the line. From (0, 0) to (10, 0) with width 4, the
    // corners lie at y 2 and y -2.
    const Vec2 side{-along.y / length * line.width / 2, along.x / length * line.width / 2};
    const SDL_Color c = ToSdl(line.color);
    const auto vertex = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; };
    const SDL_Vertex corners[] = {vertex(line.from + side), vertex(line.to + side), vertex(line.to - side),
                                  vertex(line.from - side)};
    // Two triangles that share the diagonal from the first corner to the third.
    const int order[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, corners, 4, order, 6);
}

void Brush::Draw(const DrawGlyphs& glyphs) {
    if (glyphs.text.empty()) return;
    // Made in its colour, the run is only faded as it is drawn.
    const auto place = [&](int outline, Color color, Vec2 at) {
        const SDL_Color ink = ToSdl(color);
        const Texture texture = _textures.Glyphs(glyphs.text, glyphs.style, outline, {ink.r, ink.g, ink.b});
        if (!texture.texture) return;
        Using(texture.texture);
        SDL_SetTextureAlphaMod(texture.texture, ink.a);
        // Whole-pixel positions keep the glyphs sharp, and the box has the texture's own size, so
        // Blit can take its direct path.
        const SDL_FRect box{std::round(at.x), std::round(at.y + texture.top), static_cast<float>(texture.width),
                            static_cast<float>(texture.height)};
        Blit(texture, {0, 0, texture.width, texture.height}, box);
    };
    // The outline goes down first so that the letters cover its inner part. Its thickness is a
    // sixteenth of the size but at least 1: size 32 gives 2, size 8 gives 1.
    if (glyphs.outline.a > 0) {
        place(std::max(1, static_cast<int>(std::lround(glyphs.style.size / 16))), glyphs.outline, glyphs.origin);
    }
    place(0, glyphs.color, glyphs.origin);
}

Brush::Source Brush::SourceFor(const DrawPicture& picture, Vec2 pixels) {
    // Without a sprite, one white pixel is stretched over the box, and the tint makes it a plain
    // coloured rectangle.
    if (!picture.sprite) {
        const Texture white = _textures.White();
        return {white, {0, 0, 1, 1}};
    }
    const Bounds area = PartOf(picture);
    const Vec2 part = area.size();
    Texture texture;
    if (!picture.slice.empty()) {
        // A frame's edges keep their size whatever the box's, so its picture is drawn at their scale, where its
        // own borders are as many pixels wide as the frame's.
        const Texture natural = _textures.Natural(picture.sprite.path());
        const float scale = picture.sliceScale;
        // A natural width of 64 at scale 1.5 asks for 96 pixels. The floor of 1 keeps a tiny scale
        // from asking for an empty picture.
        texture =
            _textures.Sized(picture.sprite.path(), std::max(1, static_cast<int>(std::lround(natural.width * scale))),
                            std::max(1, static_cast<int>(std::lround(natural.height * scale))));
    } else {
        const auto [width, height] = ImageSizeFor(part, pixels);
        texture = _textures.Sized(picture.sprite.path(), width, height);
    }
    const auto w = static_cast<float>(texture.width);
    const auto h = static_cast<float>(texture.height);
    // The part is held as fractions of the picture: 0.25 to 0.75 of a texture 200 wide starts at
    // pixel 50 and is 100 wide.
    return {texture, {area.min.x * w, area.min.y * h, part.x * w, part.y * h}};
}

void Brush::Draw(const DrawPicture& picture) {
    const Vec2 size = picture.box.size();
    if (size.x <= 0 || size.y <= 0 || picture.fill <= 0) return;
    const Source source = SourceFor(picture, size);
    if (!source.texture.texture) return;
    Using(source.texture.texture);
    Tint(source.texture, picture.color);
    // Slicing is tested first, so a sliced picture takes no notice of fill, rotation or flips. A
    // full radial picture needs no fan and goes on as a plain copy.
    if (!picture.slice.empty()) return DrawSliced(picture, source);
    if (picture.fillMethod == FillMethod::Radial360 && picture.fill < 1) return DrawRadial(picture, source);

    SDL_FRect from = source.area;
    SDL_FRect to = ToSdl(picture.box);
    const float fill = std::min(picture.fill, 1.0f);
    if (fill < 1 && picture.fillMethod == FillMethod::Horizontal) {
        // Filled from the left, or from the right of a mirrored picture.
        from.w *= fill;
        // The cut box still starts at the left, where a mirrored picture shows its source's right
        // end. At fill 0.25, a source 80 wide is cut to 20 and starts 60 further on.
        if (picture.flipX) from.x += source.area.w - from.w;
        to.w *= fill;
    } else if (fill < 1 && picture.fillMethod == FillMethod::Vertical) {
        // Filled from the bottom, or from the top of a picture upside down.
        if (!picture.flipY) from.y += from.h * (1 - fill);
        from.h *= fill;
        // Moves the top down before the height shrinks: a box 100 tall from y 0 at fill 0.25
        // becomes 25 tall from y 75, with its bottom in place.
        to.y += to.h * (1 - fill);
        to.h *= fill;
    }
    const SDL_Rect whole = Snapped(from);
    to = OnWholePixels(to);
    if (to.w <= 0 || to.h <= 0) return;
    if (picture.rotation == 0 && !picture.flipX && !picture.flipY) return Copy(source.texture, whole, to);
    // SDL takes the pivot relative to the target box. It stays at the middle of the full box, so a
    // partly filled picture turns as the whole one would; in the case above it lies at -25, above
    // the cut box.
    const SDL_FPoint center{picture.box.center().x - to.x, picture.box.center().y - to.y};
    // SDL turns clockwise for positive angles, while the picture's rotation runs counterclockwise,
    // hence the minus.
    SDL_RenderCopyExF(_renderer, source.texture.texture, &whole, &to, -picture.rotation, &center,
                      static_cast<SDL_RendererFlip>((picture.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (picture.flipY ? SDL_FLIP_VERTICAL : 0)));
}

// Nine pieces: corners as they are, edges stretched along, the middle both ways.
void Brush::DrawSliced(const DrawPicture& picture, const Source& source) {
    const Vec2 size = picture.box.size();
    Borders to = picture.slice;
    // A box smaller than its corners shrinks them alike.
    const float across = std::min(1.0f, size.x / std::max(to.left + to.right, 1e-3f));
    const float down = std::min(1.0f, size.y / std::max(to.top + to.bottom, 1e-3f));
    to = {to.left * across, to.top * down, to.right * across, to.bottom * down};
    const SDL_FRect& a = source.area;
    // The source is cut at the full borders, not the shrunken ones, so a corner in a tight box is
    // squeezed rather than cropped. The limit of half the area keeps opposite corners from
    // overlapping.
    const float fromX[] = {a.x, a.x + std::min(picture.slice.left, a.w / 2),
                           a.x + a.w - std::min(picture.slice.right, a.w / 2), a.x + a.w};
    const float fromY[] = {a.y, a.y + std::min(picture.slice.top, a.h / 2),
                           a.y + a.h - std::min(picture.slice.bottom, a.h / 2), a.y + a.h};
    const Bounds& b = picture.box;
    // The pieces meet on whole pixels, or the seams between them would show.
    const float toX[] = {std::round(b.min.x), std::round(b.min.x + to.left), std::round(b.max.x - to.right),
                         std::round(b.max.x)};
    const float toY[] = {std::round(b.min.y), std::round(b.min.y + to.top), std::round(b.max.y - to.bottom),
                         std::round(b.max.y)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect from{static_cast<int>(std::lround(fromX[column])), static_cast<int>(std::lround(fromY[row])),
                                static_cast<int>(std::lround(fromX[column + 1] - fromX[column])),
                                static_cast<int>(std::lround(fromY[row + 1] - fromY[row]))};
            const SDL_FRect into{toX[column], toY[row], toX[column + 1] - toX[column], toY[row + 1] - toY[row]};
            // Borders of zero, or a box no wider than its corners, leave some of the nine pieces
            // empty.
            if (from.w <= 0 || from.h <= 0 || into.w <= 0 || into.h <= 0) continue;
            Copy(source.texture, from, into);
        }
    }
}

// A fan from the middle, clockwise from the top, as a cooldown drains.
void Brush::DrawRadial(const DrawPicture& picture, const Source& source) {
    const Bounds& box = picture.box;
    const Vec2 center = box.center();
    const Vec2 half = box.size() * 0.5f;
    const float end = std::clamp(picture.fill, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
    // The angle from straight up to the top right corner, 45 degrees for a square. The other three
    // corners follow by symmetry.
    const float corner = std::atan2(half.x, half.y);
    std::vector<float> angles{0};
    for (const float at : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                           2 * std::numbers::pi_v<float> - corner}) {
        // Corners that the sweep has passed become points of the rim; without them the triangles
        // would slice off the box's corners. A square at fill 0.5 gets the angles 0, 45, 135 and
        // 180 degrees.
        if (at < end) angles.push_back(at);
    }
    angles.push_back(end);

    const SDL_FRect& a = source.area;
    // Geometry takes its tint from its corners, not from the texture.
    const SDL_Color tint = ToSdl(picture.color);
    const auto w = static_cast<float>(source.texture.width);
    const auto h = static_cast<float>(source.texture.height);
    const auto vertex = [&](Vec2 p) {
        // Texture positions come from the point before rotation, so the image turns together with
        // the shape. They are divided by the texture's size because SDL's geometry takes them from
        // 0 to 1.
        const Vec2 along{(p.x - box.min.x) / (box.max.x - box.min.x), (p.y - box.min.y) / (box.max.y - box.min.y)};
        const float u = picture.flipX ? 1 - along.x : along.x;
        const float v = picture.flipY ? 1 - along.y : along.y;
        const Vec2 shown = Rotated(p, center, picture.rotation);
        return SDL_Vertex{{shown.x, shown.y}, tint, {(a.x + u * a.w) / w, (a.y + v * a.h) / h}};
    };
    std::vector<SDL_Vertex> vertices{vertex(center)};
    for (const float angle : angles) {
        const Vec2 direction{std::sin(angle), -std::cos(angle)};
        const float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f,
                                     std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f);
        vertices.push_back(vertex(center + direction * reach));
    }
    std::vector<int> order;
    // Each triangle joins the center, vertex 0, to two neighbouring rim points, so four rim points
    // make three triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) order.insert(order.end(), {0, i, i + 1});
    SDL_RenderGeometry(_renderer, source.texture.texture, vertices.data(), static_cast<int>(vertices.size()),
                       order.data(), static_cast<int>(order.size()));
}

}  // namespace qinglan
