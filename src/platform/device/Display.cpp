#include "platform/device/Display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/device/Fonts.h"
#include "platform/device/KeyMap.h"
#include "platform/device/Textures.h"
#include "platform/view/Input.h"
#include "platform/view/SpriteSheet.h"

namespace qinglan {

namespace {

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

Bounds Snapped(const Bounds& box) {
    return {{std::round(box.min.x), std::round(box.min.y)}, {std::round(box.max.x), std::round(box.max.y)}};
}

SDL_FRect ToSdl(const Bounds& box) {
    return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

void Tint(const Texture& texture, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, c.a);
}

// The whole pixels from the nearest edge to the nearest edge, at least one.
SDL_Rect Snapped(const SDL_FRect& area) {
    const int x = static_cast<int>(std::lround(area.x));
    const int y = static_cast<int>(std::lround(area.y));
    return {x, y, std::max(1, static_cast<int>(std::lround(area.x + area.w)) - x),
            std::max(1, static_cast<int>(std::lround(area.y + area.h)) - y)};
}

// Rotates `point` about `center` counterclockwise on the screen (whose Y runs downward).
Vec2 Rotated(Vec2 point, Vec2 center, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 d = point - center;
    return {center.x + d.x * c + d.y * s, center.y - d.x * s + d.y * c};
}

struct VideoSubsystem {
    VideoSubsystem() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(fmt::format("no screen to open a window on: {}", SDL_GetError()));
        }
    }
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

}  // namespace

struct Display::Parts {
    DisplaySetup setup;
    std::optional<VideoSubsystem> video;
    SDL_Window* window = nullptr;
    SDL_Surface* screen = nullptr;  // hidden: what the software renderer draws into
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<Fonts> fonts = std::make_shared<Fonts>();
    std::unique_ptr<Textures> textures;
    std::vector<SDL_Rect> clips;
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    std::string clipboard;  // a hidden display's own
    SDL_Rect textInputBox{0, 0, 0, 0};
    int nextFinger = 0;

    ~Parts() {
        textures.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (screen) SDL_FreeSurface(screen);
        if (window) SDL_DestroyWindow(window);
    }

    Vec2 OutputSize() const {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // Events speak of window points; the screen is drawn, and laid out, in pixels.
    Vec2 PixelsPerPoint() const {
        if (!window) return {1, 1};
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Vec2 output = OutputSize();
        return {w > 0 ? output.x / static_cast<float>(w) : 1, h > 0 ? output.y / static_cast<float>(h) : 1};
    }

    Vec2 ToPixels(float x, float y) const {
        const Vec2 ratio = PixelsPerPoint();
        return {x * ratio.x, y * ratio.y};
    }

    int FingerId(SDL_FingerID finger, bool lifted) {
        auto found = std::ranges::find(fingers, finger, &std::pair<SDL_FingerID, int>::first);
        if (found == fingers.end()) found = fingers.insert(fingers.end(), {finger, nextFinger++});
        const int id = found->second;
        if (lifted) fingers.erase(found);
        return id;
    }

    void MakeHidden(Vec2 size) {
        textures.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (screen) SDL_FreeSurface(screen);
        screen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(size.x)),
                                                std::max(1, static_cast<int>(size.y)), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
        if (!renderer) throw std::runtime_error(fmt::format("no drawing in memory: {}", SDL_GetError()));
        textures = std::make_unique<Textures>(renderer, setup.contentFolder, *fonts);
    }

    void MakeWindow() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        video.emplace();
        window = SDL_CreateWindow(setup.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(setup.size.x), static_cast<int>(setup.size.y),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) throw std::runtime_error(fmt::format("the window does not open: {}", SDL_GetError()));
        SDL_SetWindowMinimumSize(window, 640, 360);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) throw std::runtime_error(fmt::format("the window cannot be drawn in: {}", SDL_GetError()));
        // Typing goes to the input method only while a text field has the focus.
        SDL_StopTextInput();
        textures = std::make_unique<Textures>(renderer, setup.contentFolder, *fonts);
    }

    // Drawing.

    bool ClippedAway() const { return !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0); }

    void ApplyClip() {
        if (clips.empty() || ClippedAway()) {
            SDL_RenderSetClipRect(renderer, nullptr);
        } else {
            SDL_RenderSetClipRect(renderer, &clips.back());
        }
    }

    void Push(const PushClip& clip) {
        SDL_Rect box{static_cast<int>(std::floor(clip.box.min.x)), static_cast<int>(std::floor(clip.box.min.y)), 0, 0};
        box.w = static_cast<int>(std::ceil(clip.box.max.x)) - box.x;
        box.h = static_cast<int>(std::ceil(clip.box.max.y)) - box.y;
        if (!clips.empty()) {
            SDL_Rect both{};
            if (!SDL_IntersectRect(&clips.back(), &box, &both)) both = {0, 0, 0, 0};
            box = both;
        }
        clips.push_back(box);
        ApplyClip();
    }

    void Pop() {
        if (!clips.empty()) clips.pop_back();
        ApplyClip();
    }

    void Draw(const DrawRect& rect) {
        const SDL_Color c = ToSdl(rect.color);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect box = ToSdl(rect.box);
        SDL_RenderFillRectF(renderer, &box);
    }

    void Draw(const DrawLine& line) {
        const Vec2 along = line.to - line.from;
        const float length = std::hypot(along.x, along.y);
        if (length <= 0) return;
        const Vec2 side{-along.y / length * line.width / 2, along.x / length * line.width / 2};
        const SDL_Color c = ToSdl(line.color);
        const auto vertex = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; };
        const SDL_Vertex corners[] = {vertex(line.from + side), vertex(line.to + side), vertex(line.to - side),
                                      vertex(line.from - side)};
        const int order[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, corners, 4, order, 6);
    }

    void Draw(const DrawGlyphs& glyphs) {
        if (glyphs.text.empty()) return;
        const auto place = [&](const Texture& texture, Vec2 at) {
            const SDL_FRect box{std::round(at.x), std::round(at.y + texture.top), static_cast<float>(texture.width),
                                static_cast<float>(texture.height)};
            SDL_RenderCopyF(renderer, texture.texture, nullptr, &box);
        };
        if (glyphs.outline.a > 0) {
            const int width = std::max(1, static_cast<int>(std::lround(glyphs.style.size / 16)));
            const Texture outline = textures->Glyphs(glyphs.text, glyphs.style, width);
            if (outline.texture) {
                Tint(outline, glyphs.outline);
                place(outline, glyphs.origin);
            }
        }
        const Texture fill = textures->Glyphs(glyphs.text, glyphs.style, 0);
        if (!fill.texture) return;
        Tint(fill, glyphs.color);
        place(fill, glyphs.origin);
    }

    // The picture for a box of this many pixels, and the part of it that the sprite is.
    struct Source {
        Texture texture;
        SDL_FRect area;
    };

    Source SourceFor(const DrawPicture& picture, Vec2 pixels) {
        if (!picture.sprite) {
            const Texture white = textures->White();
            return {white, {0, 0, 1, 1}};
        }
        Bounds area{{0, 0}, {1, 1}};
        if (picture.area) {
            area = *picture.area;
        } else if (const SpriteSheet* sheet = picture.sprite.sheet()) {
            area = sheet->AreaOf(picture.sprite.cell());
        }
        const Vec2 part = area.size();
        Texture texture;
        if (!picture.slice.empty()) {
            // A frame's edges keep their size whatever the box's, so its picture is drawn at their scale, where its
            // own borders are as many pixels wide as the frame's.
            const Texture natural = textures->Natural(picture.sprite.path());
            const float scale = picture.sliceScale;
            texture = textures->Sized(picture.sprite.path(),
                                      std::max(1, static_cast<int>(std::lround(natural.width * scale))),
                                      std::max(1, static_cast<int>(std::lround(natural.height * scale))));
        } else {
            texture =
                textures->Sized(picture.sprite.path(), std::max(1, static_cast<int>(std::lround(pixels.x / part.x))),
                                std::max(1, static_cast<int>(std::lround(pixels.y / part.y))));
        }
        const auto w = static_cast<float>(texture.width);
        const auto h = static_cast<float>(texture.height);
        return {texture, {area.min.x * w, area.min.y * h, part.x * w, part.y * h}};
    }

    void Draw(const DrawPicture& picture) {
        const Vec2 size = picture.box.size();
        if (size.x <= 0 || size.y <= 0 || picture.fill <= 0) return;
        const Source source = SourceFor(picture, size);
        if (!source.texture.texture) return;
        Tint(source.texture, picture.color);
        if (!picture.slice.empty()) return DrawSliced(picture, source);
        if (picture.fillMethod == FillMethod::Radial360 && picture.fill < 1) return DrawRadial(picture, source);

        SDL_FRect from = source.area;
        // Upright pictures sit on whole pixels, so that tiles side by side meet without a seam.
        SDL_FRect to = picture.rotation == 0 ? ToSdl(Snapped(picture.box)) : ToSdl(picture.box);
        const float fill = std::min(picture.fill, 1.0f);
        if (fill < 1 && picture.fillMethod == FillMethod::Horizontal) {
            // Filled from the left, or from the right of a mirrored picture.
            from.w *= fill;
            if (picture.flipX) from.x += source.area.w - from.w;
            to.w *= fill;
        } else if (fill < 1 && picture.fillMethod == FillMethod::Vertical) {
            // Filled from the bottom, or from the top of a picture upside down.
            if (!picture.flipY) from.y += from.h * (1 - fill);
            from.h *= fill;
            to.y += to.h * (1 - fill);
            to.h *= fill;
        }
        const SDL_Rect whole = Snapped(from);
        // Boxes that meet, as tiles do, meet on a whole pixel: drawn apart, the ground would show through between.
        to = ToSdl(Bounds{{std::round(to.x), std::round(to.y)}, {std::round(to.x + to.w), std::round(to.y + to.h)}});
        if (to.w <= 0 || to.h <= 0) return;
        const SDL_FPoint center{picture.box.center().x - to.x, picture.box.center().y - to.y};
        SDL_RenderCopyExF(renderer, source.texture.texture, &whole, &to, -picture.rotation, &center,
                          static_cast<SDL_RendererFlip>((picture.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (picture.flipY ? SDL_FLIP_VERTICAL : 0)));
    }

    // Nine pieces: corners as they are, edges stretched along, the middle both ways.
    void DrawSliced(const DrawPicture& picture, const Source& source) {
        const Vec2 size = picture.box.size();
        Borders to = picture.slice;
        // A box smaller than its corners shrinks them alike.
        const float across = std::min(1.0f, size.x / std::max(to.left + to.right, 1e-3f));
        const float down = std::min(1.0f, size.y / std::max(to.top + to.bottom, 1e-3f));
        to = {to.left * across, to.top * down, to.right * across, to.bottom * down};
        const SDL_FRect& a = source.area;
        const float fromX[] = {a.x, a.x + std::min(picture.slice.left, a.w / 2),
                               a.x + a.w - std::min(picture.slice.right, a.w / 2), a.x + a.w};
        const float fromY[] = {a.y, a.y + std::min(picture.slice.top, a.h / 2),
                               a.y + a.h - std::min(picture.slice.bottom, a.h / 2), a.y + a.h};
        const Bounds& b = picture.box;
        // The pieces meet on whole pixels, or the seams between them would show.
        const float toX[] = {std::round(b.min.x), std::round(b.min.x + to.left), std::round(b.max.x - to.right),
                             std::round(b.max.x)};
        const float toY[] = {std::round(b.min.y), std::round(b.min.y + to.top), std::round(b.max.y - to.bottom),
                             std::round(b.max.y)};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const SDL_Rect from{static_cast<int>(std::lround(fromX[column])),
                                    static_cast<int>(std::lround(fromY[row])),
                                    static_cast<int>(std::lround(fromX[column + 1] - fromX[column])),
                                    static_cast<int>(std::lround(fromY[row + 1] - fromY[row]))};
                const SDL_FRect into{toX[column], toY[row], toX[column + 1] - toX[column], toY[row + 1] - toY[row]};
                if (from.w <= 0 || from.h <= 0 || into.w <= 0 || into.h <= 0) continue;
                SDL_RenderCopyF(renderer, source.texture.texture, &from, &into);
            }
        }
    }

    // A fan from the middle, clockwise from the top, as a cooldown drains.
    void DrawRadial(const DrawPicture& picture, const Source& source) {
        const Bounds& box = picture.box;
        const Vec2 center = box.center();
        const Vec2 half = box.size() * 0.5f;
        const float end = std::clamp(picture.fill, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
        const float corner = std::atan2(half.x, half.y);
        std::vector<float> angles{0};
        for (const float at : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                               2 * std::numbers::pi_v<float> - corner}) {
            if (at < end) angles.push_back(at);
        }
        angles.push_back(end);

        const SDL_FRect& a = source.area;
        // Geometry takes its tint from its corners, not from the texture.
        const SDL_Color tint = ToSdl(picture.color);
        const auto w = static_cast<float>(source.texture.width);
        const auto h = static_cast<float>(source.texture.height);
        const auto vertex = [&](Vec2 p) {
            const Vec2 along{(p.x - box.min.x) / (box.max.x - box.min.x), (p.y - box.min.y) / (box.max.y - box.min.y)};
            const float u = picture.flipX ? 1 - along.x : along.x;
            const float v = picture.flipY ? 1 - along.y : along.y;
            const Vec2 shown = Rotated(p, center, picture.rotation);
            return SDL_Vertex{{shown.x, shown.y}, tint, {(a.x + u * a.w) / w, (a.y + v * a.h) / h}};
        };
        std::vector<SDL_Vertex> vertices{vertex(center)};
        for (const float angle : angles) {
            const Vec2 direction{std::sin(angle), -std::cos(angle)};
            const float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f,
                                         std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f);
            vertices.push_back(vertex(center + direction * reach));
        }
        std::vector<int> order;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) order.insert(order.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer, source.texture.texture, vertices.data(), static_cast<int>(vertices.size()),
                           order.data(), static_cast<int>(order.size()));
    }
};

Display::Display(const DisplaySetup& setup) : _parts(std::make_unique<Parts>()) {
    _parts->setup = setup;
    if (setup.hidden) {
        _parts->MakeHidden(setup.size);
    } else {
        _parts->MakeWindow();
    }
}

Display::~Display() = default;

bool Display::IsAvailable() {
    // Without a desktop to ask, probing would only fill the terminal with the window systems' complaints.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back on drawing into memory when it finds no screen; that is a window only when asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool unseen = (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
    const bool screens = !unseen && SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return screens;
}

Vec2 Display::size() const {
    return _parts->OutputSize();
}

void Display::Resize(Vec2 size) {
    if (_parts->window) {
        SDL_SetWindowSize(_parts->window, static_cast<int>(size.x), static_cast<int>(size.y));
    } else {
        _parts->MakeHidden(size);
    }
}

std::shared_ptr<FontMetrics> Display::fonts() const {
    return _parts->fonts;
}

bool Display::Pump(Input& input) {
    Parts& parts = *_parts;
    bool open = true;
    SDL_Event event;
    if (!parts.window) return true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key key = KeyOf(event.key.keysym.scancode);
                if (key == Key::None) break;
                if (event.type == SDL_KEYUP) {
                    input.ReleaseKey(key);
                } else if (event.key.repeat) {
                    input.RepeatKey(key);
                } else {
                    input.PressKey(key);
                }
                break;
            }
            case SDL_TEXTINPUT:
                input.Compose("");
                input.TypeText(event.text.text);
                break;
            case SDL_TEXTEDITING: input.Compose(event.edit.text); break;
            case SDL_TEXTEDITING_EXT:
                input.Compose(event.editExt.text ? event.editExt.text : "");
                SDL_free(event.editExt.text);
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.MoveMouse(
                        parts.ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                const std::optional<MouseButton> button = ButtonOf(event.button.button);
                if (!button) break;
                input.MoveMouse(parts.ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.PressMouse(*button);
                } else {
                    input.ReleaseMouse(*button);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                    input.Scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                 : event.wheel.preciseY);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers come in fractions of the window.
                const Vec2 screen = parts.OutputSize();
                const Vec2 at{event.tfinger.x * screen.x, event.tfinger.y * screen.y};
                const int finger = parts.FingerId(event.tfinger.fingerId, event.type == SDL_FINGERUP);
                if (event.type == SDL_FINGERDOWN) input.BeginTouch(finger, at);
                if (event.type == SDL_FINGERMOTION) input.MoveTouch(finger, at);
                if (event.type == SDL_FINGERUP) {
                    input.MoveTouch(finger, at);
                    input.EndTouch(finger);
                }
                break;
            }
            default: break;
        }
    }
    return open;
}

void Display::Draw(const DrawList& list) {
    Parts& parts = *_parts;
    const SDL_Color ground = ToSdl(list.background);
    parts.clips.clear();
    SDL_RenderSetClipRect(parts.renderer, nullptr);
    SDL_SetRenderDrawColor(parts.renderer, ground.r, ground.g, ground.b, ground.a);
    SDL_RenderClear(parts.renderer);
    for (const DrawCommand& command : list.commands()) {
        std::visit(
            [&parts](const auto& step) {
                using Step = std::remove_cvref_t<decltype(step)>;
                if constexpr (std::is_same_v<Step, PushClip>) {
                    parts.Push(step);
                } else if constexpr (std::is_same_v<Step, PopClip>) {
                    parts.Pop();
                } else if (!parts.ClippedAway()) {
                    parts.Draw(step);
                }
            },
            command);
    }
    parts.clips.clear();
    SDL_RenderSetClipRect(parts.renderer, nullptr);
}

void Display::Present() {
    SDL_RenderPresent(_parts->renderer);
    _parts->textures->ForgetUnused();
}

void Display::SavePng(const std::filesystem::path& file) const {
    const Vec2 size = this->size();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!shot) throw std::runtime_error(fmt::format("no room for a screenshot: {}", SDL_GetError()));
    const bool read =
        SDL_RenderReadPixels(_parts->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const bool saved = read && IMG_SavePNG(shot, file.string().c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!saved)
        throw std::runtime_error(fmt::format("{}: the screenshot is not saved: {}", file.string(), SDL_GetError()));
}

Color Display::PixelAt(int x, int y) const {
    const SDL_Rect one{x, y, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(_parts->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {0, 0, 0, 0};
    const auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

std::string Display::clipboard() const {
    if (!_parts->window) return _parts->clipboard;
    char* text = SDL_GetClipboardText();
    std::string copied = text ? text : "";
    SDL_free(text);
    return copied;
}

void Display::SetClipboard(const std::string& text) {
    if (!_parts->window) {
        _parts->clipboard = text;
        return;
    }
    SDL_SetClipboardText(text.c_str());
}

void Display::SetTextInput(bool on, const Bounds& caretBox) {
    if (!_parts->window) return;
    if (!on) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    // The input method's window goes under the box, which SDL takes in window points.
    const Vec2 ratio = _parts->PixelsPerPoint();
    SDL_Rect box{static_cast<int>(caretBox.min.x / ratio.x), static_cast<int>(caretBox.min.y / ratio.y),
                 static_cast<int>(caretBox.size().x / ratio.x), static_cast<int>(caretBox.size().y / ratio.y)};
    const bool starting = !SDL_IsTextInputActive();
    if (starting) SDL_StartTextInput();
    if (starting || !SDL_RectEquals(&box, &_parts->textInputBox)) SDL_SetTextInputRect(&box);
    _parts->textInputBox = box;
}

}  // namespace qinglan
