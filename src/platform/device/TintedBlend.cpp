/*
 * Works in whole-number arithmetic on 32-bit pixels and keeps no state between calls.
 * `BlendTinted` checks the formats and the part, cuts the box to what is visible, and hands each
 * row to `BlendRow`. Where there is SSE2, a row goes through `BlendTwo` in blocks of four pixels
 * and its last few through `BlendPixel`; elsewhere `BlendPixel` does it all. Both ways must round
 * alike, so a change to the sums in one belongs in the other too.
 */
#include "platform/device/TintedBlend.h"

#include <SDL2/SDL_surface.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qinglan {

namespace {

// One pixel's sums, for the few pixels at the end of a row and where there is no SSE2. `swapped`: the picture keeps
// red where the screen keeps blue.
uint32_t BlendPixel(uint32_t picture, uint32_t screen, Modulation tint, bool swapped) {
    const auto channel = [](uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; };
    const uint32_t alpha = channel(picture, 24) * tint.a / 255;
    const uint32_t keep = 255 - alpha;
    // Each division rounds down before the next product, so merging them would change bytes.
    // Colour 200, tint 128, alpha 100 over 50: 200 * 128 / 255 = 100, 100 * 100 / 255 = 39, 155 *
    // 50 / 255 = 30, together 69.
    const auto blend = [&](uint32_t colour, uint8_t by, uint32_t under) {
        return colour * by / 255 * alpha / 255 + keep * under / 255;
    };
    const uint32_t r = blend(channel(picture, swapped ? 0 : 16), tint.r, channel(screen, 16));
    const uint32_t g = blend(channel(picture, 8), tint.g, channel(screen, 8));
    const uint32_t b = blend(channel(picture, swapped ? 16 : 0), tint.b, channel(screen, 0));
    const uint32_t a = alpha + keep * channel(screen, 24) / 255;
    // No channel can spill into its neighbour: the picture's share is at most `alpha` and the
    // screen's at most `keep`, which add up to 255.
    return a << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)

// x / 255 rounded down, exact for every x up to 255 * 255, in each of eight 16-bit lanes.
__m128i DivideBy255(__m128i x) {
    // For 25600: (25600 + 1 + 100) >> 8 = 100. For the largest, 65025, the sum is 65280, which
    // still fits an unsigned lane.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels, a channel in each 16-bit lane in the screen's order (blue, green, red, alpha).
template <bool Swapped>
__m128i BlendTwo(__m128i picture, __m128i screen, __m128i tint) {
    // Swaps lanes 0 and 2 of each pixel. This comes before the tint, whose lanes are already in
    // the screen's order.
    if constexpr (Swapped) {
        picture = _mm_shufflelo_epi16(picture, _MM_SHUFFLE(3, 0, 1, 2));
        picture = _mm_shufflehi_epi16(picture, _MM_SHUFFLE(3, 0, 1, 2));
    }
    const __m128i tinted = DivideBy255(_mm_mullo_epi16(picture, tint));  // its alpha faded in the fourth lane
    __m128i alpha = _mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    // The colours are multiplied by the alpha; the alpha itself stays as it is.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // The alpha lane is multiplied by 255, which the division then takes away exactly.
    const __m128i by =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    const __m128i over = DivideBy255(_mm_mullo_epi16(tinted, by));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(over, DivideBy255(_mm_mullo_epi16(keep, screen)));
}

template <bool Swapped>
void BlendRow(const uint32_t* picture, uint32_t* screen, int count, Modulation tint) {
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, so blue ends up in the lowest.
    const __m128i by = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + x));
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + x));
        const __m128i low = BlendTwo<Swapped>(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(s, zero), by);
        const __m128i high = BlendTwo<Swapped>(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(s, zero), by);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + x), _mm_packus_epi16(low, high));
    }
    // With a count of 10, the loop above does 8 pixels and this one the last 2.
    for (; x < count; ++x) screen[x] = BlendPixel(picture[x], screen[x], tint, Swapped);
}

#else

template <bool Swapped>
void BlendRow(const uint32_t* picture, uint32_t* screen, int count, Modulation tint) {
    for (int x = 0; x < count; ++x) screen[x] = BlendPixel(picture[x], screen[x], tint, Swapped);
}

#endif

}  // namespace

// The surfaces' own tint, fade and blend settings are not read: `tint` alone counts. Pixels are
// reached directly, so a surface that SDL requires to be locked must come locked.
bool BlendTinted(const SDL_Surface& from, const SDL_Rect& part, SDL_Surface& onto, SDL_Point at, const SDL_Rect& clip,
                 Modulation tint) {
    const Uint32 format = from.format->format;
    if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (onto.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.x + part.w > from.w || part.y + part.h > from.h)
        return false;
    const SDL_Rect edges{0, 0, onto.w, onto.h};
    SDL_Rect within{};
    SDL_Rect drawn{};
    const SDL_Rect box{at.x, at.y, part.w, part.h};
    // Nothing visible counts as done, not as refused.
    if (!SDL_IntersectRect(&clip, &edges, &within) || !SDL_IntersectRect(&box, &within, &drawn)) return true;
    const bool swapped = format == SDL_PIXELFORMAT_ABGR8888;
    for (int row = 0; row < drawn.h; ++row) {
        // Rows cut off at the top are skipped in the picture too: with `part.y` 10, `at.y` -3 and
        // `drawn.y` 0, the first row read is 13. The pitch is in bytes, hence the byte pointers.
        const auto* source = static_cast<const uint8_t*>(from.pixels) + (part.y + drawn.y - at.y + row) * from.pitch;
        auto* target = static_cast<uint8_t*>(onto.pixels) + (drawn.y + row) * onto.pitch;
        const auto* picture = reinterpret_cast<const uint32_t*>(source) + part.x + drawn.x - at.x;
        auto* screen = reinterpret_cast<uint32_t*>(target) + drawn.x;
        if (swapped) {
            BlendRow<true>(picture, screen, drawn.w, tint);
        } else {
            BlendRow<false>(picture, screen, drawn.w, tint);
        }
    }
    return true;
}

}  // namespace qinglan
