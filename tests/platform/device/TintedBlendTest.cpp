/*
 * Checks BlendTinted byte for byte against SDL's own blit. Both tests fill a picture and two equal
 * ARGB8888 targets, let SDL blend into one with the tint set as modulation on the picture, let
 * BlendTinted blend into the other with the tint as an argument, and compare the raw pixels. Both
 * targets must be filled before the blends, as the comparison also covers pixels that neither
 * blend touches.
 */
#include "platform/device/TintedBlend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace qinglan {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Make(int width, int height, Uint32 format) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface};
}

// Every alpha against every colour in the first channel, the others and the pixels under them mixed from those.
void Fill(SDL_Surface& picture, SDL_Surface& screen) {
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            // The row gives the alpha and the column the colour: x = 2, y = 1 makes 0x01021103,
            // since 2 * 7 + 3 is 0x11 and 2 + 1 is 3.
            const uint32_t alpha = y & 0xFF;
            const uint32_t colour = x & 0xFF;
            static_cast<uint32_t*>(picture.pixels)[y * picture.pitch / 4 + x] =
                alpha << 24 | colour << 16 | ((colour * 7 + 3) & 0xFF) << 8 | ((colour + alpha) & 0xFF);
        }
    }
    for (int y = 0; y < screen.h; ++y) {
        for (int x = 0; x < screen.w; ++x) {
            const uint32_t under = (x * 7 + y * 13) & 0xFF;
            // The pitch counts bytes, so it is divided by 4 to index whole pixels. The target's
            // alpha varies as well, which makes a difference in how it is blended show up.
            static_cast<uint32_t*>(screen.pixels)[y * screen.pitch / 4 + x] =
                ((under * 5 + x) & 0xFF) << 24 | under << 16 | ((under + y) & 0xFF) << 8 | (255 - under);
        }
    }
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    // The pitches must agree before memcmp runs, because it reads h * pitch bytes from both
    // buffers.
    return a.h == b.h && a.pitch == b.pitch && std::memcmp(a.pixels, b.pixels, a.h * a.pitch) == 0;
}

// What the display's own blending of a tinted picture must give: SDL's bytes, where the two take turns in a frame.
TEST(TintedBlend, GivesWhatSdlBlendsForEveryTintAndFade) {
    const Modulation tints[] = {{255, 255, 255, 200}, {200, 100, 50, 255}, {13, 250, 128, 77},
                                {255, 255, 255, 1},   {0, 0, 0, 254},      {90, 90, 255, 0}};
    // The two formats hold red and blue in opposite places while the target stays ARGB8888, so one
    // of them needs its channels swapped.
    for (const Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
        for (const Modulation& tint : tints) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " tint " << int{tint.r} << ","
                                            << int{tint.g} << "," << int{tint.b} << "," << int{tint.a});
            const Surface picture = Make(256, 256, format);
            const Surface bySdl = Make(256, 256, SDL_PIXELFORMAT_ARGB8888);
            const Surface ours = Make(256, 256, SDL_PIXELFORMAT_ARGB8888);
            Fill(*picture, *bySdl);
            Fill(*picture, *ours);
            SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(picture.get(), tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(picture.get(), tint.a);
            ASSERT_EQ(SDL_BlitSurface(picture.get(), nullptr, bySdl.get(), nullptr), 0);
            ASSERT_TRUE(BlendTinted(*picture, {0, 0, 256, 256}, *ours, {0, 0}, {0, 0, 256, 256}, tint));
            EXPECT_TRUE(SamePixels(*bySdl, *ours));
        }
    }
}

// A part of a picture, partly off the screen's edge and partly outside the clip, as a panel in a scrolled list.
TEST(TintedBlend, CutsAPartToTheClipAndTheScreenAsSdlDoes) {
    const Surface picture = Make(256, 256, SDL_PIXELFORMAT_ABGR8888);
    const Surface bySdl = Make(200, 150, SDL_PIXELFORMAT_ARGB8888);
    const Surface ours = Make(200, 150, SDL_PIXELFORMAT_ARGB8888);
    Fill(*picture, *bySdl);
    Fill(*picture, *ours);
    const Modulation tint{180, 220, 255, 230};
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(picture.get(), tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(picture.get(), tint.a);
    // Placed at (-13, 9) the part covers x -13 to 88 and y 9 to 86. Screen and clip leave x 0 to
    // 88 and y 20 to 86, so reading must start at column 50 and row 22 of the picture.
    const SDL_Rect part{37, 11, 101, 77};
    const SDL_Rect clip{-5, 20, 130, 400};
    // SDL takes only x and y from this rectangle and writes the area it really blitted back into
    // it, so it cannot be const.
    SDL_Rect at{-13, 9, 0, 0};
    SDL_SetClipRect(bySdl.get(), &clip);
    ASSERT_EQ(SDL_BlitSurface(picture.get(), &part, bySdl.get(), &at), 0);
    ASSERT_TRUE(BlendTinted(*picture, part, *ours, {-13, 9}, clip, tint));
    EXPECT_TRUE(SamePixels(*bySdl, *ours));

    // 200 + 100 passes the picture's width of 256, so the call must refuse.
    EXPECT_FALSE(BlendTinted(*picture, {200, 0, 100, 10}, *ours, {0, 0}, clip, tint)) << "a part beyond the picture";
}

}  // namespace
}  // namespace qinglan
