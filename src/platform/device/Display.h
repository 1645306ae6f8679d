// The window and what draws into it. Pictures (SVG drawn at the size they are shown, or PNG) and runs of text are
// made into textures once and kept while they are used, so a frame costs what changed. A hidden display draws with
// the software renderer into memory: a test's screen, and the source of its screenshots.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/view/widgets/DrawList.h"
#include "platform/view/widgets/TextLayout.h"

namespace qinglan {

class Input;

struct DisplaySetup {
    std::string title = "青岚";
    Vec2 size{1280, 720};
    bool hidden = false;  // no window: software drawing into memory
    std::filesystem::path contentFolder;  // where sprites' paths lead
};

class Display {
public:
    // Throws when there is no screen to open a window on.
    explicit Display(const DisplaySetup& setup);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    static bool IsAvailable();  // a start without a screen says so before it tries

    Vec2 size() const;  // in pixels, as the window is now
    void Resize(Vec2 size);
    // What it draws text with, to be installed in the world that lays the text out.
    std::shared_ptr<FontMetrics> fonts() const;

    // Hands the window's events to `input`; false once the window was asked to close.
    bool Pump(Input& input);

    void Draw(const DrawList& list);
    void Present();
    void SavePng(const std::filesystem::path& file) const;
    Color PixelAt(int x, int y) const;  // as last drawn

    // The text on the clipboard; typing through the input method, whose window opens under `field` (screen pixels).
    std::string clipboard() const;
    void SetClipboard(const std::string& text);
    void SetTextInput(bool on, const Bounds& field);

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace qinglan
