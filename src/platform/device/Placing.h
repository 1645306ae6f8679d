// How the brush places a picture on the screen's pixels, which its drawing and its kept ground must agree on.
#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/view/SpriteSheet.h"
#include "platform/view/widgets/DrawList.h"

namespace qinglan::placing {

inline Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

inline SDL_Color ToSdl(Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

inline SDL_FRect ToSdl(const Bounds& box) {
    return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

// Boxes that meet, as tiles do, meet on a whole pixel: drawn apart, the ground would show through between.
inline SDL_FRect OnWholePixels(const SDL_FRect& box) {
    return ToSdl(
        Bounds{{std::round(box.x), std::round(box.y)}, {std::round(box.x + box.w), std::round(box.y + box.h)}});
}

// The part of its image that a picture shows, in fractions from its top left.
inline Bounds PartOf(const DrawPicture& picture) {
    if (picture.area) return *picture.area;
    if (const SpriteSheet* sheet = picture.sprite.sheet()) return sheet->AreaOf(picture.sprite.cell());
    return {{0, 0}, {1, 1}};
}

// The size the whole image is drawn at for its part to fill this many pixels.
inline std::pair<int, int> ImageSizeFor(Vec2 part, Vec2 pixels) {
    return {std::max(1, static_cast<int>(std::lround(pixels.x / part.x))),
            std::max(1, static_cast<int>(std::lround(pixels.y / part.y)))};
}

}  // namespace qinglan::placing
