#include "platform/device/Fonts.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qinglan {

namespace {

constexpr const char* typeface = "WenQuanYi Micro Hei";

// Where fontconfig finds the typeface; empty when it only has a substitute.
std::string FindTypeface() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(typeface));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == typeface) {
            file = reinterpret_cast<char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

}  // namespace

Fonts::Fonts() : _file(FindTypeface()) {
    if (_file.empty()) throw std::runtime_error(fmt::format("the typeface {} is not installed", typeface));
    if (TTF_Init() != 0) throw std::runtime_error(fmt::format("fonts do not start: {}", TTF_GetError()));
}

Fonts::~Fonts() {
    for (const auto& [key, font] : _fonts) TTF_CloseFont(font);
    TTF_Quit();
}

int Fonts::PixelSize(const TextStyle& style) {
    return std::clamp(static_cast<int>(std::lround(style.size)), 1, 512);
}

_TTF_Font* Fonts::Font(const TextStyle& style, int outline) const {
    const FontKey key{PixelSize(style), style.bold, style.italic, outline};
    if (auto found = _fonts.find(key); found != _fonts.end()) return found->second;
    // At 72 dots an inch a point is a pixel, so the size is the em in screen pixels.
    TTF_Font* font = TTF_OpenFont(_file.c_str(), std::get<0>(key));
    if (!font) throw std::runtime_error(fmt::format("{} does not open: {}", _file, TTF_GetError()));
    // Measured glyph by glyph, drawn run by run: kerning would set the two apart.
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(font, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontOutline(font, outline);
    _fonts.emplace(key, font);
    return font;
}

float Fonts::Advance(char32_t character, const TextStyle& style) const {
    const auto key = std::tuple{character, PixelSize(style), style.bold, style.italic};
    if (auto found = _advances.find(key); found != _advances.end()) return found->second;
    int advance = 0;
    if (TTF_GlyphMetrics32(Font(style), character, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
    // A size between whole pixels is drawn at the nearest; its advance scales with it.
    const float scaled = static_cast<float>(advance) * style.size / static_cast<float>(PixelSize(style));
    _advances.emplace(key, scaled);
    return scaled;
}

bool Fonts::HasGlyph(char32_t character) const {
    return TTF_GlyphIsProvided32(Font(TextStyle{}), character) != 0;
}

Fonts::Rendered Fonts::Render(const std::string& text, const TextStyle& style, int outline,
                              std::array<uint8_t, 3> ink) const {
    if (text.empty()) return {};
    TTF_Font* font = Font(style, outline);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{ink[0], ink[1], ink[2], 255});
    if (!surface) return {};
    // The font's line sits in the middle of the line box, which is one em tall.
    const float fontHeight = static_cast<float>(TTF_FontHeight(Font(style)));
    return {surface, (style.size - fontHeight) / 2 - static_cast<float>(outline)};
}

}  // namespace qinglan
