/*
 * Sets up one of two screens, a window or a surface in memory, each with its own renderer,
 * `Textures` and `Brush`, and passes a window's events on to an `Input`. A null `window` marks the
 * hidden kind, and the methods that deal with the desktop branch on it. A frame runs from `Pump`
 * through `Draw` to `Present`, which shows it and then lets unused textures go. Positions reach
 * `Input` in output pixels, whatever unit SDL reports them in.
 */
#include "platform/device/Display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/device/Brush.h"
#include "platform/device/Fonts.h"
#include "platform/device/KeyMap.h"
#include "platform/device/Textures.h"
#include "platform/view/Input.h"

namespace qinglan {

namespace {

// SDL counts the starts of a subsystem, so this pair can overlap the one in `IsAvailable` without
// shutting video down under an open window. When the constructor throws, the destructor does not
// run, and a failed start is not followed by a quit.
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

// `video` is a member and not part of the destructor's body, so it goes after that body has
// destroyed the window.
struct Display::Parts {
    DisplaySetup setup;
    std::optional<VideoSubsystem> video;
    SDL_Window* window = nullptr;
    SDL_Surface* screen = nullptr;  // hidden: what the software renderer draws into
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<Fonts> fonts = std::make_shared<Fonts>();
    std::unique_ptr<Textures> textures;
    std::unique_ptr<Brush> brush;
    // SDL's id of each finger now down, with the small number that `Input` knows it by.
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    std::string clipboard;  // a hidden display's own
    // The box last given to SDL, in window points, so that an unchanged one is not sent again.
    SDL_Rect textInputBox{0, 0, 0, 0};
    int nextFinger = 0;

    // Users go before what they use: the brush refers to the textures, the textures belong to the
    // renderer, and the renderer draws into the surface or the window. The null checks let this
    // also clear up after a setup that threw halfway.
    ~Parts() {
        brush.reset();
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
        // A window 1280 points wide with an output of 2560 pixels gives 2. A side reported as 0
        // gives 1, which avoids dividing by zero.
        return {w > 0 ? output.x / static_cast<float>(w) : 1, h > 0 ? output.y / static_cast<float>(h) : 1};
    }

    Vec2 ToPixels(float x, float y) const {
        const Vec2 ratio = PixelsPerPoint();
        return {x * ratio.x, y * ratio.y};
    }

    // Numbers count up from 0 and are not reused: with 0 and 1 down, lifting 0 and touching again
    // gives 2. An id not met before gets a number even if its first event is the lift.
    int FingerId(SDL_FingerID finger, bool lifted) {
        auto found = std::ranges::find(fingers, finger, &std::pair<SDL_FingerID, int>::first);
        if (found == fingers.end()) found = fingers.insert(fingers.end(), {finger, nextFinger++});
        // Copied out first, as erasing invalidates `found`.
        const int id = found->second;
        if (lifted) fingers.erase(found);
        return id;
    }

    // Serves both the first setup and each resize: a surface's size is fixed, so all that hangs on
    // it is torn down in the destructor's order and built again. `fonts` stays, so what
    // `Display::fonts` handed out remains the one in use.
    void MakeHidden(Vec2 size) {
        brush.reset();
        textures.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (screen) SDL_FreeSurface(screen);
        // Fractions are cut off and each side is at least 1, so a size of 0 by 360.7 makes a
        // surface of 1 by 360.
        screen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(size.x)),
                                                std::max(1, static_cast<int>(size.y)), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
        if (!renderer) throw std::runtime_error(fmt::format("no drawing in memory: {}", SDL_GetError()));
        textures = std::make_unique<Textures>(renderer, setup.contentFolder, *fonts, true);
        brush = std::make_unique<Brush>(renderer, *textures, screen);
    }

    void MakeWindow() {
        // SDL reads the scale quality as each texture is made, so it is set before there are any.
        // The extended text hint lets long compositions come as SDL_TEXTEDITING_EXT, which `Pump`
        // handles.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        video.emplace();
        window = SDL_CreateWindow(setup.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(setup.size.x), static_cast<int>(setup.size.y),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) throw std::runtime_error(fmt::format("the window does not open: {}", SDL_GetError()));
        SDL_SetWindowMinimumSize(window, 640, 360);
        // With vsync, presenting waits for the screen's refresh; the software renderer that stands
        // in is not asked to.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) throw std::runtime_error(fmt::format("the window cannot be drawn in: {}", SDL_GetError()));
        // Typing goes to the input method only while a text field has the focus.
        SDL_StopTextInput();
        textures = std::make_unique<Textures>(renderer, setup.contentFolder, *fonts);
        brush = std::make_unique<Brush>(renderer, *textures);
    }
};

Display::Display(const DisplaySetup& setup) : _parts(std::make_unique<Parts>()) {
    // Copied before either setup runs, as both read it, and kept because a hidden resize needs the
    // content folder again.
    _parts->setup = setup;
    if (setup.hidden) {
        _parts->MakeHidden(setup.size);
    } else {
        _parts->MakeWindow();
    }
}

// Defined here because `Parts` is complete only here, and the `unique_ptr` needs that to delete
// it.
Display::~Display() = default;

bool Display::IsAvailable() {
    // Without a desktop to ask, probing would only fill the terminal with the window systems' complaints.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL falls back on drawing into memory when it finds no screen; that is a window only when asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // With SDL_VIDEODRIVER set to "dummy", the dummy driver counts as a screen; reached without
    // being named, it does not.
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
        // A window is sized in points, so at two pixels a point 1280 by 720 here reads as 2560 by
        // 1440 from `size`.
        SDL_SetWindowSize(_parts->window, static_cast<int>(size.x), static_cast<int>(size.y));
    } else {
        // The new surface starts without the old picture, so a frame has to be drawn before pixels
        // are read again.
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
    // A hidden display has no events of its own and never asks to close.
    if (!parts.window) return true;
    // The queue is emptied even after a request to close, so the events behind it still reach
    // `input`.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Scancodes name a key's place on the keyboard, whatever letter the layout puts
                // there; typed characters come separately as SDL_TEXTINPUT.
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
                // The composition is cleared first, since its text now arrives as typed and would
                // otherwise stand there twice.
                input.Compose("");
                input.TypeText(event.text.text);
                break;
            case SDL_TEXTEDITING: input.Compose(event.edit.text); break;
            case SDL_TEXTEDITING_EXT:
                input.Compose(event.editExt.text ? event.editExt.text : "");
                // This event's text is allocated for the receiver to free, unlike that of
                // SDL_TEXTEDITING, which lies inside the event.
                SDL_free(event.editExt.text);
                break;
            case SDL_MOUSEMOTION:
                // SDL also reports touches as a made-up mouse. Those events are dropped here and
                // below, as the finger events already carry the touch.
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
                // The pointer is moved first, so the press or release lands where the event
                // happened and not where the last motion left it.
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
                    // A flipped wheel reports the opposite sign, so it is turned back: -1.5
                    // becomes 1.5. `preciseY` keeps the fractions of a step that smooth wheels
                    // send.
                    input.Scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                 : event.wheel.preciseY);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers come in fractions of the window.
                const Vec2 screen = parts.OutputSize();
                // At 0.5 and 0.25 of a 1280 by 720 output the finger is at 640, 180. This is
                // already in pixels, so `ToPixels` must not be applied.
                const Vec2 at{event.tfinger.x * screen.x, event.tfinger.y * screen.y};
                const int finger = parts.FingerId(event.tfinger.fingerId, event.type == SDL_FINGERUP);
                if (event.type == SDL_FINGERDOWN) input.BeginTouch(finger, at);
                if (event.type == SDL_FINGERMOTION) input.MoveTouch(finger, at);
                if (event.type == SDL_FINGERUP) {
                    // The lift carries its own position, so the touch is brought there before it
                    // ends.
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
    _parts->brush->Draw(list);
}

void Display::Present() {
    SDL_RenderPresent(_parts->renderer);
    // A frame that copies a kept ground does not draw that ground's pictures, so they would look
    // unused; `held` names them to be spared.
    _parts->textures->ForgetUnused(_parts->brush->held());
}

// Reads back what the renderer has drawn. For a window this belongs before `Present`, after which
// SDL leaves the back buffer's contents undefined.
void Display::SavePng(const std::filesystem::path& file) const {
    const Vec2 size = this->size();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!shot) throw std::runtime_error(fmt::format("no room for a screenshot: {}", SDL_GetError()));
    const bool read =
        SDL_RenderReadPixels(_parts->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // A failed read skips the writing, and both failures end in the throw below, once the surface
    // is freed.
    const bool saved = read && IMG_SavePNG(shot, file.string().c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!saved)
        throw std::runtime_error(fmt::format("{}: the screenshot is not saved: {}", file.string(), SDL_GetError()));
}

Color Display::PixelAt(int x, int y) const {
    const SDL_Rect one{x, y, 1, 1};
    Uint32 pixel = 0;
    // A failed read gives transparent black rather than an error. The 4 is the length in bytes of
    // the one-pixel row.
    if (SDL_RenderReadPixels(_parts->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {0, 0, 0, 0};
    const auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255; };
    // Alpha is in the top byte, then red, green and blue: 0xFF336699 gives 0.2, 0.4, 0.6 and an
    // alpha of 1.
    return {channel(16), channel(8), channel(0), channel(24)};
}

std::string Display::clipboard() const {
    if (!_parts->window) return _parts->clipboard;
    char* text = SDL_GetClipboardText();
    std::string copied = text ? text : "";
    // SDL returns an allocated copy, which is freed once the string has its own.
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

// Can be called every frame: SDL is told only when typing starts or stops, or when the box
// changes.
void Display::SetTextInput(bool on, const Bounds& field) {
    if (!_parts->window) return;
    if (!on) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    // The input method's window goes under the box, which SDL takes in window points.
    const Vec2 ratio = _parts->PixelsPerPoint();
    // The reverse of `ToPixels`: at two pixels a point, a field at x 200 gives a box at 100.
    SDL_Rect box{static_cast<int>(field.min.x / ratio.x), static_cast<int>(field.min.y / ratio.y),
                 static_cast<int>(field.size().x / ratio.x), static_cast<int>(field.size().y / ratio.y)};
    const bool starting = !SDL_IsTextInputActive();
    if (starting) SDL_StartTextInput();
    // A fresh start sends the box even if it equals the last one; after that, only a box that
    // differs is sent.
    if (starting || !SDL_RectEquals(&box, &_parts->textInputBox)) SDL_SetTextInputRect(&box);
    _parts->textInputBox = box;
}

}  // namespace qinglan
