#include "platform/device/Brush.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/device/TintedBlend.h"
#include "platform/view/SpriteSheet.h"

namespace qinglan {

namespace {

constexpr size_t keptGrounds = 4;  // a still view's water has three frames
constexpr double groundKeptFor = 5;  // seconds unshown before a kept ground goes

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

SDL_FRect ToSdl(const Bounds& box) {
    return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

void Tint(const Texture& texture, Color color) {
    const SDL_Color c = ToSdl(color);
    Modulation{c.r, c.g, c.b, c.a}.ApplyTo(texture.texture);
}

// The whole pixels from the nearest edge to the nearest edge, at least one.
SDL_Rect Snapped(const SDL_FRect& area) {
    const int x = static_cast<int>(std::lround(area.x));
    const int y = static_cast<int>(std::lround(area.y));
    return {x, y, std::max(1, static_cast<int>(std::lround(area.x + area.w)) - x),
            std::max(1, static_cast<int>(std::lround(area.y + area.h)) - y)};
}

// Boxes that meet, as tiles do, meet on a whole pixel: drawn apart, the ground would show through between.
SDL_FRect OnWholePixels(const SDL_FRect& box) {
    return ToSdl(
        Bounds{{std::round(box.x), std::round(box.y)}, {std::round(box.x + box.w), std::round(box.y + box.h)}});
}

// The part of its image that a picture shows, in fractions from its top left.
Bounds PartOf(const DrawPicture& picture) {
    if (picture.area) return *picture.area;
    if (const SpriteSheet* sheet = picture.sprite.sheet()) return sheet->AreaOf(picture.sprite.cell());
    return {{0, 0}, {1, 1}};
}

// The size the whole image is drawn at for its part to fill this many pixels.
std::pair<int, int> ImageSizeFor(Vec2 part, Vec2 pixels) {
    return {std::max(1, static_cast<int>(std::lround(pixels.x / part.x))),
            std::max(1, static_cast<int>(std::lround(pixels.y / part.y)))};
}

// Whether two commands come out as the same pixels. A plain picture is drawn from an image of a rounded size onto the
// whole pixels nearest its box, so one that moved by less than that rounding draws as before: a view that drifts by a
// fraction of a pixel leaves the ground as it was. A turned, mirrored, sliced or part-filled one is placed exactly.
bool DrawnAlike(const DrawCommand& a, const DrawCommand& b) {
    const auto* p = std::get_if<DrawPicture>(&a);
    const auto* q = std::get_if<DrawPicture>(&b);
    if (!p || !q || p->box == q->box) return a == b;
    const auto plain = [](const DrawPicture& d) {
        return d.rotation == 0 && !d.flipX && !d.flipY && d.slice.empty() && d.fill >= 1;
    };
    const auto look = [](const DrawPicture& d) { return std::tie(d.sprite, d.area, d.color, d.fill, d.fillMethod); };
    const auto placed = [](const DrawPicture& d) {
        const Vec2 size = d.box.size();
        const SDL_FRect to = OnWholePixels(ToSdl(d.box));
        return std::tuple{size.x > 0 && size.y > 0, ImageSizeFor(PartOf(d).size(), size), to.x, to.y, to.w, to.h};
    };
    return plain(*p) && plain(*q) && look(*p) == look(*q) && placed(*p) == placed(*q);
}

// The whole pixels an unturned, unsliced, wholly filled picture covers, if it is one: drawn cut to a box, such a
// picture gives the same pixels within the box as drawn whole (a stretched one is made at its size first; a mirrored
// one, stretched, gives them too, as the kept ground's test holds where the screen's edge cuts one).
std::optional<SDL_Rect> CutAlike(const DrawCommand& command) {
    const auto* picture = std::get_if<DrawPicture>(&command);
    if (!picture || picture->rotation != 0 || !picture->slice.empty() || picture->fill < 1) return std::nullopt;
    const SDL_FRect to = OnWholePixels(ToSdl(picture->box));
    return SDL_Rect{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
}

// Whether a picture that `CutAlike` covers `now` with draws the pixels that one covering `before` drew, moved by
// `shift`: the same part of the same picture, from an image of the same size, onto whole pixels that moved by that
// much.
bool MovedAlike(const DrawCommand& a, const SDL_Rect& now, const DrawCommand& b, const SDL_Rect& before,
                SDL_Point shift) {
    const auto& p = std::get<DrawPicture>(a);
    const auto& q = std::get<DrawPicture>(b);
    const auto look = [](const DrawPicture& d) {
        return std::tuple{d.sprite, d.area, d.color, d.flipX, d.flipY, ImageSizeFor(PartOf(d).size(), d.box.size())};
    };
    return now.x == before.x + shift.x && now.y == before.y + shift.y && now.w == before.w && now.h == before.h &&
           look(p) == look(q);
}

// The move, in whole pixels, of most boxes that kept their size: the view's, as the ground moves with it.
SDL_Point MostCommonShift(std::span<const SDL_Rect> now, std::span<const SDL_Rect> before) {
    std::map<std::pair<int, int>, int> counts;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].w == before[i].w && now[i].h == before[i].h)
            ++counts[{now[i].x - before[i].x, now[i].y - before[i].y}];
    }
    const auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
    return most == counts.end() ? SDL_Point{0, 0} : SDL_Point{most->first.first, most->first.second};
}

// The same pixels in fewer boxes: boxes that overlap or touch become the box around both, until none do.
std::vector<SDL_Rect> Joined(std::vector<SDL_Rect> boxes) {
    const auto meet = [](const SDL_Rect& a, const SDL_Rect& b) {
        return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size();) {
                if (meet(boxes[i], boxes[j])) {
                    SDL_UnionRect(&boxes[i], &boxes[j], &boxes[i]);
                    boxes[j] = boxes.back();
                    boxes.pop_back();
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
    return boxes;
}

// Rotates `point` about `center` counterclockwise on the screen (whose Y runs downward).
Vec2 Rotated(Vec2 point, Vec2 center, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 d = point - center;
    return {center.x + d.x * c + d.y * s, center.y - d.x * s + d.y * c};
}

}  // namespace

Brush::Brush(SDL_Renderer* renderer, Textures& textures, SDL_Surface* screen)
    : _renderer(renderer), _textures(textures), _screen(screen) {
    SDL_RendererInfo info{};
    _inSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Brush::~Brush() {
    DropGrounds(std::numeric_limits<double>::infinity(), 0, 0);
}

void Brush::Using(SDL_Texture* texture) {
    if (_drawingWith && texture) _drawingWith->push_back(texture);
}

// In software a stretched blend costs many times a blend of the same size, so the stretched part is made once, kept
// while it is drawn, and blended as it is. The box comes on whole pixels, as boxes that meet do.
void Brush::Copy(const Texture& texture, const SDL_Rect& from, const SDL_FRect& to) {
    const int width = static_cast<int>(to.w);
    const int height = static_cast<int>(to.h);
    const bool stretched = from.w != width || from.h != height;
    if (!_inSoftware || !stretched || width != to.w || height != to.h) return Blit(texture, from, to);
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
    const bool asItIs = static_cast<float>(at.x) == to.x && static_cast<float>(at.y) == to.y &&
                        static_cast<float>(from.w) == to.w && static_cast<float>(from.h) == to.h;
    if (_screen && texture.pixels && asItIs && !SDL_GetRenderTarget(_renderer)) {
        const Modulation tint = Modulation::Of(texture.texture);
        SDL_BlendMode blending = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(texture.texture, &blending);
        const SDL_Rect clip = _clips.empty() ? SDL_Rect{0, 0, _screen->w, _screen->h} : _clips.back();
        if (tint.Changes() && blending == SDL_BLENDMODE_BLEND &&
            BlendTinted(*texture.pixels, from, *_screen, at, clip, tint))
            return;
    }
    SDL_RenderCopyF(_renderer, texture.texture, &from, &to);
}

void Brush::Draw(const DrawList& list) {
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (!DrawKeptGround(list)) {
        const SDL_Color background = ToSdl(list.background);
        SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
        SDL_RenderClear(_renderer);
        Draw(list.ground());
    }
    Draw(std::span{list.commands()}.subspan(list.ground().size()));
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// A kept ground is the background and the ground's commands drawn into a texture of the screen's size: copied over
// the screen unblended, its pixels are those the commands would have drawn there.
bool Brush::DrawKeptGround(const DrawList& list) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    DropGrounds(now - groundKeptFor, width, height);
    if (!_inSoftware || list.ground().empty()) return false;
    KeptGround* kept = GroundFor(list);
    if (!kept) return false;
    kept->lastShown = now;
    SDL_RenderCopy(_renderer, kept->texture, nullptr, nullptr);
    return true;
}

// The ground kept for these commands, made when there is none; the last shown moves to the front.
Brush::KeptGround* Brush::GroundFor(const DrawList& list) {
    const auto same = [&](const KeptGround& kept) {
        return kept.background == list.background && std::ranges::equal(kept.commands, list.ground(), DrawnAlike);
    };
    auto found = std::ranges::find_if(_grounds, same);
    if (found == _grounds.end()) {
        if (_grounds.size() < keptGrounds) {
            int width = 0;
            int height = 0;
            SDL_GetRendererOutputSize(_renderer, &width, &height);
            SDL_Texture* texture =
                SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
            if (!texture) return nullptr;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            _grounds.push_back({.texture = texture});
        }
        // The one shown longest ago makes room, mended from the last shown where that one is like it.
        found = std::prev(_grounds.end());
        if (found == _grounds.begin() || !MendGround(*found, _grounds.front(), list)) MakeGround(*found, list);
    }
    std::rotate(_grounds.begin(), found, std::next(found));
    return &_grounds.front();
}

void Brush::MakeGround(KeptGround& kept, const DrawList& list) {
    kept.background = list.background;
    kept.commands.assign(list.ground().begin(), list.ground().end());
    kept.drawnWith.clear();
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, kept.texture);
    const SDL_Color background = ToSdl(list.background);
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(_renderer);
    _drawingWith = &kept.drawnWith;
    Draw(list.ground());
    _drawingWith = nullptr;
    SDL_SetRenderTarget(_renderer, target);
    std::ranges::sort(kept.drawnWith);
    kept.drawnWith.erase(std::ranges::unique(kept.drawnWith).begin(), kept.drawnWith.end());
    HoldWhatGroundsUse();
}

// A view that moves moves the pixels of most of its tiles alike, and the edges of only some rows or columns of them to
// other pixels besides, as a tile is not a whole number of pixels wide. A pixel that only tiles moved alike cover,
// before and after, is the pixel of `like` that far back, so it is copied from there; only the pixels of the other
// tiles and those that come into view are drawn anew: the background, then every command over them, cut to them. That
// gives the same pixels where each command draws alike however it is cut (`CutAlike`), so a ground of anything else
// is made whole. False when mending would cost about as much.
bool Brush::MendGround(KeptGround& kept, const KeptGround& like, const DrawList& list) {
    const std::span<const DrawCommand> ground = list.ground();
    if (like.background != list.background || like.commands.size() != ground.size()) return false;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    std::vector<SDL_Rect> boxes(ground.size());
    std::vector<SDL_Rect> were(ground.size());
    for (size_t i = 0; i < ground.size(); ++i) {
        const std::optional<SDL_Rect> box = CutAlike(ground[i]);
        const std::optional<SDL_Rect> was = CutAlike(like.commands[i]);
        if (!box || !was) return false;
        boxes[i] = *box;
        were[i] = *was;
    }
    const SDL_Point shift = MostCommonShift(boxes, were);
    // What comes into view at the screen's edges, then what changed.
    std::vector<SDL_Rect> changed{{shift.x > 0 ? 0 : width + shift.x, 0, std::abs(shift.x), height},
                                  {0, shift.y > 0 ? 0 : height + shift.y, width, std::abs(shift.y)}};
    for (size_t i = 0; i < ground.size(); ++i) {
        if (MovedAlike(ground[i], boxes[i], like.commands[i], were[i], shift)) continue;
        changed.push_back(boxes[i]);
        changed.push_back({were[i].x + shift.x, were[i].y + shift.y, were[i].w, were[i].h});
    }
    const SDL_Rect screen{0, 0, width, height};
    std::erase_if(changed, [&](SDL_Rect& box) { return !SDL_IntersectRect(&box, &screen, &box); });
    const std::vector<SDL_Rect> mended = Joined(std::move(changed));
    long area = 0;
    for (const SDL_Rect& box : mended) area += static_cast<long>(box.w) * box.h;
    if (area * 3 > static_cast<long>(width) * height * 2) return false;

    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, kept.texture);
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Rect moved{shift.x, shift.y, width, height};
    SDL_RenderCopy(_renderer, like.texture, nullptr, &moved);
    std::vector<SDL_Texture*> drawnWith = like.drawnWith;
    _drawingWith = &drawnWith;
    const SDL_Color background = ToSdl(list.background);
    for (const SDL_Rect& box : mended) {
        Push(PushClip{{{static_cast<float>(box.x), static_cast<float>(box.y)},
                       {static_cast<float>(box.x + box.w), static_cast<float>(box.y + box.h)}}});
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
        SDL_RenderFillRect(_renderer, &box);
        for (size_t i = 0; i < ground.size(); ++i) {
            if (SDL_HasIntersection(&boxes[i], &box)) Draw(ground.subspan(i, 1));
        }
        Pop();
    }
    _drawingWith = nullptr;
    SDL_SetRenderTarget(_renderer, target);
    kept.background = list.background;
    kept.commands.assign(ground.begin(), ground.end());
    // What the copied pixels were drawn from stays held with what the mended ones were.
    std::ranges::sort(drawnWith);
    drawnWith.erase(std::ranges::unique(drawnWith).begin(), drawnWith.end());
    kept.drawnWith = std::move(drawnWith);
    HoldWhatGroundsUse();
    return true;
}

void Brush::HoldWhatGroundsUse() {
    _held.clear();
    for (const KeptGround& ground : _grounds)
        _held.insert(_held.end(), ground.drawnWith.begin(), ground.drawnWith.end());
    std::ranges::sort(_held);
}

// Those not shown since then, and all when the screen is no longer their size.
void Brush::DropGrounds(double shownBefore, int width, int height) {
    const auto stale = [&](const KeptGround& kept) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(kept.texture, nullptr, nullptr, &w, &h);
        return kept.lastShown < shownBefore || w != width || h != height;
    };
    if (std::ranges::none_of(_grounds, stale)) return;
    std::erase_if(_grounds, [&](const KeptGround& kept) {
        const bool dropped = stale(kept);
        if (dropped) SDL_DestroyTexture(kept.texture);
        return dropped;
    });
    HoldWhatGroundsUse();
}

void Brush::Draw(std::span<const DrawCommand> commands) {
    for (const DrawCommand& command : commands) {
        std::visit(
            [this](const auto& step) {
                using Step = std::remove_cvref_t<decltype(step)>;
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
    if (_clips.empty() || ClippedAway()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
    } else {
        SDL_RenderSetClipRect(_renderer, &_clips.back());
    }
}

void Brush::Push(const PushClip& clip) {
    SDL_Rect box{static_cast<int>(std::floor(clip.box.min.x)), static_cast<int>(std::floor(clip.box.min.y)), 0, 0};
    box.w = static_cast<int>(std::ceil(clip.box.max.x)) - box.x;
    box.h = static_cast<int>(std::ceil(clip.box.max.y)) - box.y;
    if (!_clips.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&_clips.back(), &box, &both)) both = {0, 0, 0, 0};
        box = both;
    }
    _clips.push_back(box);
    ApplyClip();
}

void Brush::Pop() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Brush::Draw(const DrawRect& rect) {
    const SDL_Color c = ToSdl(rect.color);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect box = ToSdl(rect.box);
    SDL_RenderFillRectF(_renderer, &box);
}

void Brush::Draw(const DrawLine& line) {
    const Vec2 along = line.to - line.from;
    const float length = std::hypot(along.x, along.y);
    if (length <= 0) return;
    const Vec2 side{-along.y / length * line.width / 2, along.x / length * line.width / 2};
    const SDL_Color c = ToSdl(line.color);
    const auto vertex = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; };
    const SDL_Vertex corners[] = {vertex(line.from + side), vertex(line.to + side), vertex(line.to - side),
                                  vertex(line.from - side)};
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
        const SDL_FRect box{std::round(at.x), std::round(at.y + texture.top), static_cast<float>(texture.width),
                            static_cast<float>(texture.height)};
        Blit(texture, {0, 0, texture.width, texture.height}, box);
    };
    if (glyphs.outline.a > 0) {
        place(std::max(1, static_cast<int>(std::lround(glyphs.style.size / 16))), glyphs.outline, glyphs.origin);
    }
    place(0, glyphs.color, glyphs.origin);
}

Brush::Source Brush::SourceFor(const DrawPicture& picture, Vec2 pixels) {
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
        texture =
            _textures.Sized(picture.sprite.path(), std::max(1, static_cast<int>(std::lround(natural.width * scale))),
                            std::max(1, static_cast<int>(std::lround(natural.height * scale))));
    } else {
        const auto [width, height] = ImageSizeFor(part, pixels);
        texture = _textures.Sized(picture.sprite.path(), width, height);
    }
    const auto w = static_cast<float>(texture.width);
    const auto h = static_cast<float>(texture.height);
    return {texture, {area.min.x * w, area.min.y * h, part.x * w, part.y * h}};
}

void Brush::Draw(const DrawPicture& picture) {
    const Vec2 size = picture.box.size();
    if (size.x <= 0 || size.y <= 0 || picture.fill <= 0) return;
    const Source source = SourceFor(picture, size);
    if (!source.texture.texture) return;
    Using(source.texture.texture);
    Tint(source.texture, picture.color);
    if (!picture.slice.empty()) return DrawSliced(picture, source);
    if (picture.fillMethod == FillMethod::Radial360 && picture.fill < 1) return DrawRadial(picture, source);

    SDL_FRect from = source.area;
    SDL_FRect to = ToSdl(picture.box);
    const float fill = std::min(picture.fill, 1.0f);
    if (fill < 1 && picture.fillMethod == FillMethod::Horizontal) {
        // Filled from the left, or from the right of a mirrored picture.
        from.w *= fill;
        if (picture.flipX) from.x += source.area.w - from.w;
        to.w *= fill;
    } else if (fill < 1 && picture.fillMethod == FillMethod::Vertical) {
        // Filled from the bottom, or from the top of a picture upside down.
        if (!picture.flipY) from.y += from.h * (1 - fill);
        from.h *= fill;
        to.y += to.h * (1 - fill);
        to.h *= fill;
    }
    const SDL_Rect whole = Snapped(from);
    to = OnWholePixels(to);
    if (to.w <= 0 || to.h <= 0) return;
    if (picture.rotation == 0 && !picture.flipX && !picture.flipY) return Copy(source.texture, whole, to);
    const SDL_FPoint center{picture.box.center().x - to.x, picture.box.center().y - to.y};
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
    const float corner = std::atan2(half.x, half.y);
    std::vector<float> angles{0};
    for (const float at : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                           2 * std::numbers::pi_v<float> - corner}) {
        if (at < end) angles.push_back(at);
    }
    angles.push_back(end);

    const SDL_FRect& a = source.area;
    // Geometry takes its tint from its corners, not from the texture.
    const SDL_Color tint = ToSdl(picture.color);
    const auto w = static_cast<float>(source.texture.width);
    const auto h = static_cast<float>(source.texture.height);
    const auto vertex = [&](Vec2 p) {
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
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) order.insert(order.end(), {0, i, i + 1});
    SDL_RenderGeometry(_renderer, source.texture.texture, vertices.data(), static_cast<int>(vertices.size()),
                       order.data(), static_cast<int>(order.size()));
}

}  // namespace qinglan
