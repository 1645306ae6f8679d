// The brush's kept ground: the frame's ground drawn into a texture of the screen's size, kept while its commands draw
// the same pixels, and mended where a moving view changes only some of them.
#include "platform/device/Brush.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "platform/device/Placing.h"

namespace qinglan {

using namespace placing;

namespace {

constexpr size_t keptGrounds = 4;  // a still view's water has three frames
constexpr double groundKeptFor = 5;  // seconds unshown before a kept ground goes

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

}  // namespace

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
    std::erase_if(changed, [&](SDL_Rect& box) {
        SDL_Rect seen{};
        const bool shown = SDL_IntersectRect(&box, &screen, &seen);
        box = seen;
        return !shown;
    });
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

}  // namespace qinglan
