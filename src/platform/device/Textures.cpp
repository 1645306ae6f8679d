#include "platform/device/Textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace qinglan {

namespace {

constexpr double keptFor = 5;  // seconds without use before a texture goes
constexpr double lookedOverEvery = 1;  // seconds between two looks for what is no longer used

bool IsSvg(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

std::vector<char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Free(const Texture& texture) {
    if (texture.texture) SDL_DestroyTexture(texture.texture);
    if (texture.pixels) SDL_FreeSurface(texture.pixels);
}

// Gives the textures it let go of.
template <class Map>
std::vector<SDL_Texture*> DropUnused(Map& kept, double before, std::span<SDL_Texture* const> held = {}) {
    std::vector<SDL_Texture*> dropped;
    for (auto entry = kept.begin(); entry != kept.end();) {
        if (entry->second.lastUsed < before && !std::ranges::binary_search(held, entry->second.texture.texture)) {
            if (entry->second.texture.texture) dropped.push_back(entry->second.texture.texture);
            Free(entry->second.texture);
            entry = kept.erase(entry);
        } else {
            ++entry;
        }
    }
    return dropped;
}

}  // namespace

Modulation Modulation::Of(SDL_Texture* texture) {
    Modulation read;
    SDL_GetTextureColorMod(texture, &read.r, &read.g, &read.b);
    SDL_GetTextureAlphaMod(texture, &read.a);
    return read;
}

void Modulation::ApplyTo(SDL_Texture* texture) const {
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
}

Textures::Textures(SDL_Renderer* renderer, std::filesystem::path contentFolder, const Fonts& fonts, bool keepPixels)
    : _renderer(renderer), _contentFolder(std::move(contentFolder)), _fonts(fonts), _keepPixels(keepPixels) {}

Textures::~Textures() {
    Clear();
}

double Textures::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Texture Textures::Upload(SDL_Surface* surface, float top) {
    if (!surface) return {};
    Texture made{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, top};
    Uint32 format = 0;
    if (made.texture && _keepPixels && SDL_QueryTexture(made.texture, &format, nullptr, nullptr, nullptr) == 0) {
        // In the texture's own order, as the renderer would read them.
        made.pixels = SDL_ConvertSurfaceFormat(surface, format, 0);
    }
    SDL_FreeSurface(surface);
    if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    ++_made;
    return made;
}

// What the renderer drew into its target, as it is there.
SDL_Surface* Textures::ReadPixels(int width, int height) {
    SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (read && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
        SDL_FreeSurface(read);
        return nullptr;
    }
    return read;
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

Texture Textures::Glyphs(const std::string& text, const TextStyle& style, int outline, std::array<uint8_t, 3> ink) {
    const GlyphKey key{text, Fonts::PixelSize(style), style.bold, style.italic, outline, ink};
    auto found = _glyphs.find(key);
    if (found == _glyphs.end()) {
        const Fonts::Rendered rendered = _fonts.Render(text, style, outline, ink);
        found = _glyphs.emplace(key, Kept{Upload(rendered.surface, rendered.top)}).first;
    }
    found->second.lastUsed = Now();
    return found->second.texture;
}

Texture Textures::Stretched(const Texture& source, const SDL_Rect& from, int width, int height) {
    const StretchKey key{source.texture, from.x, from.y, from.w, from.h, width, height};
    auto found = _stretched.find(key);
    if (found == _stretched.end()) {
        SDL_Surface* pixels = nullptr;
        SDL_Texture* made =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (made) {
            SDL_Texture* target = SDL_GetRenderTarget(_renderer);
            SDL_SetRenderTarget(_renderer, made);
            // The pixels as they are, untinted: the stretched copy is tinted and blended when it is drawn.
            const Modulation tint = Modulation::Of(source.texture);
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
            Modulation{}.ApplyTo(source.texture);
            const SDL_Rect into{0, 0, width, height};
            SDL_RenderCopy(_renderer, source.texture, &from, &into);
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
            tint.ApplyTo(source.texture);
            pixels = _keepPixels ? ReadPixels(width, height) : nullptr;
            SDL_SetRenderTarget(_renderer, target);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            ++_made;
        }
        found = _stretched.emplace(key, Kept{Texture{made, width, height, 0, pixels}}).first;
    }
    found->second.lastUsed = Now();
    return found->second.texture;
}

void Textures::ForgetUnused(std::span<SDL_Texture* const> held) {
    // A look at every texture kept takes a fifth of a millisecond, which every frame would pay for nothing: one a
    // second lets each go within a second of its time.
    const double now = Now();
    if (now < _nextLook) return;
    _nextLook = now + lookedOverEvery;
    const double before = now - keptFor;
    std::vector<SDL_Texture*> gone = DropUnused(_pictures, before, held);
    std::ranges::move(DropUnused(_glyphs, before, held), std::back_inserter(gone));
    // A stretched copy goes with its source, whose address a new texture may take.
    std::erase_if(_stretched, [&](const auto& entry) {
        const bool orphaned = std::ranges::find(gone, std::get<0>(entry.first)) != gone.end();
        if (orphaned) Free(entry.second.texture);
        return orphaned;
    });
    DropUnused(_stretched, before, held);
}

void Textures::Clear() {
    DropUnused(_stretched, 1e300);
    DropUnused(_pictures, 1e300);
    DropUnused(_glyphs, 1e300);
    Free(_white);
    _white = {};
}

}  // namespace qinglan
