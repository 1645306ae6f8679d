// Screenshots of a test's world: a hidden display of a chosen size that lays the world out, paints it and draws it as
// the client would, and writes each shot to the build's "shots" folder to be looked at. The world measures its text
// with the real typeface from then on, so what a test asserts is laid out as a player sees it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/device/Display.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/DrawList.h"

namespace qinglan {

class ScreenShooter {
public:
    ScreenShooter(World& world, Vec2 size);

    // Paints the frame as it stands and writes "<name>.png"; gives the file.
    std::filesystem::path Take(const std::string& name);
    // Lays out, paints and draws without writing: for a test that reads the pixels or the list.
    void Draw();
    void Resize(Vec2 size);

    // Where a widget's middle is on the screen as it is laid out now.
    Vec2 MiddleOf(const Object& widget);
    // The mouse presses on one widget, moves and lets go over the other, with `step` (the test's next frame, drawn)
    // between each move, as a hand would drag.
    void Drag(const Object& from, const Object& to, const std::function<void()>& step);

    Display& display() { return *_display; }
    const DrawList& list() const { return _list; }

    static std::filesystem::path Folder();

private:
    World& _world;
    std::unique_ptr<Display> _display;
    DrawList _list;
};

}  // namespace qinglan
