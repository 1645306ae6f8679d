#include "support/Shots.h"

#include "platform/view/Camera.h"
#include "platform/view/widgets/Painter.h"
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

}  // namespace qinglan
