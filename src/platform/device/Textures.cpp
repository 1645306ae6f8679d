#include "platform/device/Textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace qinglan {

namespace {

constexpr double keptFor = 5;  // seconds without use before a texture goes

bool IsSvg(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

std::vector<char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class Map>
void DropUnused(Map& kept, double before) {
    for (auto entry = kept.begin(); entry != kept.end();) {
        if (entry->second.lastUsed < before) {
            if (entry->second.texture.texture) SDL_DestroyTexture(entry->second.texture.texture);
            entry = kept.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace

Textures::Textures(SDL_Renderer* renderer, std::filesystem::path contentFolder, const Fonts& fonts)
    : _renderer(renderer), _contentFolder(std::move(contentFolder)), _fonts(fonts) {}

Textures::~Textures() {
    Clear();
}

double Textures::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Texture Textures::Upload(SDL_Surface* surface, float top) {
    if (!surface) return {};
    Texture made{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, top};
    SDL_FreeSurface(surface);
    if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    ++_made;
    return made;
}

Texture Textures::Load(const std::string& path, int width, int height) {
    const std::filesystem::path file = _contentFolder / path;
    SDL_Surface* surface = nullptr;
    if (IsSvg(path)) {
        const std::vector<char> bytes = ReadFile(file);
        if (!bytes.empty()) {
            SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            surface = width > 0 ? IMG_LoadSizedSVG_RW(source, width, height) : IMG_LoadSVG_RW(source);
            SDL_RWclose(source);
        }
    } else {
        surface = IMG_Load(file.string().c_str());
    }
    // Content is checked before it is shown, so a picture that will not load is a broken install: say it once.
    if (!surface) fmt::print(stderr, "{}: the picture does not load: {}\n", file.string(), IMG_GetError());
    return Upload(surface);
}

Texture Textures::Natural(const std::string& path) {
    return Sized(path, 0, 0);
}

Texture Textures::Sized(const std::string& path, int width, int height) {
    // A bitmap is drawn from its one texture at every size.
    if (!IsSvg(path)) width = height = 0;
    const PictureKey key{path, width, height};
    auto found = _pictures.find(key);
    if (found == _pictures.end()) found = _pictures.emplace(key, Kept{Load(path, width, height)}).first;
    found->second.lastUsed = Now();
    return found->second.texture;
}

Texture Textures::White() {
    if (!_white.texture) {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pixel, nullptr, 0xFFFFFFFF);
        _white = Upload(pixel);
    }
    return _white;
}

Texture Textures::Glyphs(const std::string& text, const TextStyle& style, int outline) {
    const GlyphKey key{text, Fonts::PixelSize(style), style.bold, style.italic, outline};
    auto found = _glyphs.find(key);
    if (found == _glyphs.end()) {
        const Fonts::Rendered rendered = _fonts.Render(text, style, outline);
        found = _glyphs.emplace(key, Kept{Upload(rendered.surface, rendered.top)}).first;
    }
    found->second.lastUsed = Now();
    return found->second.texture;
}

void Textures::ForgetUnused() {
    const double before = Now() - keptFor;
    DropUnused(_pictures, before);
    DropUnused(_glyphs, before);
}

void Textures::Clear() {
    DropUnused(_pictures, 1e300);
    DropUnused(_glyphs, 1e300);
    if (_white.texture) SDL_DestroyTexture(_white.texture);
    _white = {};
}

}  // namespace qinglan
