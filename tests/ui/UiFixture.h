// The shipped interface templates with a little fixture content beside them, and a local player to receive what
// the panels send.
#pragma once

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Input.h"
#include "support/Places.h"
#include "support/TestWorld.h"

namespace qinglan {

inline std::shared_ptr<const Content> ShippedContentWith(std::string yaml) {
    return LoadContent(GameTypes(),
                       {.folders = {ProjectFolder() / "content"}, .files = {{"fixture.yaml", std::move(yaml)}}});
}

// A client's screen without a network: a scene of widgets and a local player.
class ClientScreen : public TestWorld {
public:
    ClientScreen(std::shared_ptr<const Content> content, std::string_view scene) : TestWorld(std::move(content)) {
        root = &AddScene(scene);
        Player& own = Make<Player>("Warrior", {8, 6});
        Player::localPlayer(*this) = own;
        player = &own;
        Frames(2);
    }

    Input& input() { return Input::Of(*this); }
    Object& Find(std::string_view path) const { return *root->Find(path); }

    // Presses at `from`, moves in steps past the drag threshold and lets go at `to`, a frame for each.
    void Drag(Vec2 from, Vec2 to, MouseButton button = MouseButton::Left) {
        PressAt(from, button);
        MoveTo(from + (to - from) * 0.5f);
        MoveTo(to);
        Release(button);
    }
    void PressAt(Vec2 at, MouseButton button = MouseButton::Left) {
        MoveTo(at);
        input().PressMouse(button);
        Frames(1);
    }
    void MoveTo(Vec2 at) {
        input().MoveMouse(at);
        Frames(1);
    }
    void Release(MouseButton button = MouseButton::Left) {
        input().ReleaseMouse(button);
        Frames(1);
    }

    Object* root = nullptr;
    Player* player = nullptr;
};

}  // namespace qinglan
