// The game's one typeface, WenQuanYi Micro Hei, opened through SDL_ttf at each size and style that text is shown in.
// It measures glyphs for the layout and renders runs of text, so that what is measured is what is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/view/widgets/TextLayout.h"

struct _TTF_Font;
struct SDL_Surface;

namespace qinglan {

class Fonts : public FontMetrics {
public:
    // Throws when the typeface is not installed.
    Fonts();
    ~Fonts() override;

    float Advance(char32_t character, const TextStyle& style) const override;
    bool HasGlyph(char32_t character) const override;

    // White glyphs on a transparent ground, to be coloured when drawn; none for an empty run. With an outline, only
    // the outline of the glyphs, `outline` pixels wide, grown by that much on every side.
    struct Rendered {
        SDL_Surface* surface = nullptr;  // owned by the caller
        float top = 0;  // from the line box's top to the surface's
    };
    // In `ink`'s red, green and blue (bytes), its coverage in the alpha.
    Rendered Render(const std::string& text, const TextStyle& style, int outline = 0,
                    std::array<uint8_t, 3> ink = {255, 255, 255}) const;

    static int PixelSize(const TextStyle& style);

private:
    using FontKey = std::tuple<int, bool, bool, int>;  // size, bold, italic, outline
    _TTF_Font* Font(const TextStyle& style, int outline = 0) const;

    std::string _file;
    mutable std::map<FontKey, _TTF_Font*> _fonts;
    mutable std::map<std::tuple<char32_t, int, bool, bool>, float> _advances;
};

}  // namespace qinglan
