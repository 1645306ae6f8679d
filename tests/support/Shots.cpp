/*
 * Paints a world into a draw list, which a hidden display then draws and can save as a picture.
 * Take, MiddleOf and Drag all go through Draw, so pictures and positions come from the world as it
 * stands at the call.
 */
#include "support/Shots.h"

#include "platform/view/Camera.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/Painter.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/TextLayout.h"
#include "support/Places.h"

namespace qinglan {

ScreenShooter::ScreenShooter(World& world, Vec2 size)
    : _world(world),
      _display(std::make_unique<Display>(
          DisplaySetup{.size = size, .hidden = true, .contentFolder = ProjectFolder() / "content"})) {
    FontMetrics::Install(world, _display->fonts());
    Screen::Of(world).size = _display->size();
}

std::filesystem::path ScreenShooter::Folder() {
    return QINGLAN_SHOTS_FOLDER;
}

void ScreenShooter::Draw() {
    Screen::Of(_world).size = _display->size();
    Painter::Of(_world).Paint(_list);
    _display->Draw(_list);
}

std::filesystem::path ScreenShooter::Take(const std::string& name) {
    Draw();
    const std::filesystem::path file = Folder() / (name + ".png");
    _display->SavePng(file);
    return file;
}

void ScreenShooter::Resize(Vec2 size) {
    _display->Resize(size);
    Screen::Of(_world).size = _display->size();
}

Vec2 ScreenShooter::MiddleOf(const Object& widget) {
    Draw();
    const Bounds box = widget.Get<RectTransform>()->screenRect();
    return (box.min + box.max) * 0.5f;
}

void ScreenShooter::Drag(const Object& from, const Object& to, const std::function<void()>& step) {
    Input& input = Input::Of(_world);
    // Both points are fixed before the first move, so a widget that shifts during the drag does
    // not move the target.
    const Vec2 start = MiddleOf(from);
    const Vec2 end = MiddleOf(to);
    input.MoveMouse(start);
    // A step after each input lets the world meet it in a frame of its own. From (100, 100) to
    // (300, 200) the mouse also stops at (200, 150).
    step();
    input.PressMouse(MouseButton::Left);
    step();
    input.MoveMouse((start + end) * 0.5f);
    step();
    input.MoveMouse(end);
    step();
    input.ReleaseMouse(MouseButton::Left);
    step();
}

}  // namespace qinglan
