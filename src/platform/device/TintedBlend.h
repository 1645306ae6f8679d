// Blends a tinted or faded picture onto pixels in memory, pixel for pixel as SDL's own blender for such a picture
// does. SDL has fast blenders for pictures in their own colours only; a tint or a fade sends each pixel through its
// generic one, which reads the picture's format and its settings anew for every pixel and takes several times as
// long. The same sums, four pixels at a time, give the same bytes, so the two can take turns within one frame.
#pragma once

#include <SDL2/SDL_rect.h>

#include "platform/device/Textures.h"

struct SDL_Surface;

namespace qinglan {

// Blends `part` of `from` (its colours in ABGR8888 or ARGB8888 order) onto `onto` (ARGB8888) with its top left at
// `at`, cut to `clip` and to `onto`'s own edges, tinted and faded by `tint`, where each of its pixels is
// `tinted = colour * tint / 255`, `alpha = alpha * fade / 255`, and then `onto = tinted * alpha / 255 +
// onto * (255 - alpha) / 255`, each division rounding down, the alpha too. False, with nothing drawn, for other
// formats or a part outside `from`.
bool BlendTinted(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, SDL_Point at, const SDL_Rect& clip,
                 Modulation tint);

}  // namespace qinglan
