// The textures a display keeps: pictures, each made at the size it is shown in (an SVG is drawn anew for each size, so
// it is sharp at any scale), parts of them stretched to the box they fill, and runs of text in their ink. What no frame
// has used for a few seconds is let go.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <tuple>

#include "platform/device/Fonts.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qinglan {

struct Texture {
    SDL_Texture* texture = nullptr;  // none when the picture could not be made
    int width = 0;
    int height = 0;
    float top = 0;  // for text: from the line box's top
    SDL_Surface* pixels = nullptr;  // the same pixels in memory, where they are kept to be blended by the display
};

// How a texture is tinted and faded as it is drawn.
struct Modulation {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static Modulation Of(SDL_Texture* texture);
    void ApplyTo(SDL_Texture* texture) const;
    bool Changes() const { return r != 255 || g != 255 || b != 255 || a != 255; }
};

class Textures {
public:
    // With `keepPixels`, each texture keeps its pixels in memory too (`Texture::pixels`).
    Textures(SDL_Renderer* renderer, std::filesystem::path contentFolder, const Fonts& fonts, bool keepPixels = false);
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;
    ~Textures();

    // A picture's natural size in pixels (an SVG's own width and height).
    Texture Natural(const std::string& path);
    // The picture drawn `width` by `height` pixels; a bitmap keeps its own size.
    Texture Sized(const std::string& path, int width, int height);
    // A white pixel, for whatever has no picture.
    Texture White();
    // In software, a tinted texture blends several times slower than one in its own colours, and the colours of
    // texts are few: each run is made in its ink (red, green and blue bytes), and only faded as it is drawn.
    Texture Glyphs(const std::string& text, const TextStyle& style, int outline, std::array<uint8_t, 3> ink);
    // The part `from` of a texture kept here, stretched to `width` by `height` pixels as drawing it so would.
    Texture Stretched(const Texture& source, const SDL_Rect& from, int width, int height);

    // What no frame has drawn for a few seconds, but for the `held`, which are sorted.
    void ForgetUnused(std::span<SDL_Texture* const> held = {});
    void Clear();

    // Changes each time a texture is made: what a test watches to see the cache work.
    int made() const { return _made; }

private:
    struct Kept {
        Texture texture;
        double lastUsed = 0;
    };
    using PictureKey = std::tuple<std::string, int, int>;
    using GlyphKey = std::tuple<std::string, int, bool, bool, int, std::array<uint8_t, 3>>;
    using StretchKey = std::tuple<SDL_Texture*, int, int, int, int, int, int>;

    Texture Load(const std::string& path, int width, int height);
    Texture Upload(SDL_Surface* surface, float top = 0);
    SDL_Surface* ReadPixels(int width, int height);
    double Now() const;

    SDL_Renderer* _renderer;
    std::filesystem::path _contentFolder;
    const Fonts& _fonts;
    bool _keepPixels;
    std::map<PictureKey, Kept> _pictures;
    std::map<GlyphKey, Kept> _glyphs;
    std::map<StretchKey, Kept> _stretched;
    Texture _white;
    int _made = 0;
    double _nextLook = 0;
};

}  // namespace qinglan
