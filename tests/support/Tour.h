// The shipped game on hidden screens of the reference size, touched only through their input: a host and the
// clients that join it, stepped together, with the hand's moves (click, type, drag, tap) at the places where the
// widgets are drawn, and a picture of any screen on the way.
#pragma once

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "items/MonsterInventory.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "net/NetworkManagerMMO.h"
#include "platform/replication/NetworkName.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Camera.h"
#include "platform/view/Input.h"
#include "platform/view/TextLabel.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/InputField.h"
#include "platform/view/widgets/Joystick.h"
#include "platform/view/widgets/RectTransform.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "support/Places.h"
#include "support/Shipped.h"
#include "support/Shots.h"
#include "support/Stage.h"

namespace qinglan {

// One process of the game on a hidden screen of the reference size, touched only through its input.
class Screenful {
public:
    Screenful(const std::shared_ptr<MemoryTransport>& transport, const std::filesystem::path& data, std::string name)
        : peer(ShippedContent(), "Main", transport, data), shots(peer, {1280, 720}), _name(std::move(name)) {
        shots.Draw();
    }

    Peer peer;
    ScreenShooter shots;

    NetworkManagerMMO& manager() { return static_cast<NetworkManagerMMO&>(peer.manager()); }
    Input& input() { return Input::Of(peer); }

    // An object of the interface by its path below `Interface`; it fails the test when it is not there.
    Object& Ui(std::string_view path) {
        Object* found = Interface().Find(path);
        if (!found) throw std::logic_error("no " + std::string{path} + " in the interface");
        return *found;
    }
    template <class T>
    T& Ui(std::string_view path) {
        T* part = Ui(path).Get<T>();
        if (!part) throw std::logic_error("no " + TypeName<T>() + " at " + std::string{path});
        return *part;
    }
    bool Shown(std::string_view path) {
        const Object* found = Interface().Find(path);
        return found && found->isActive();
    }
    std::string TextAt(std::string_view path) { return Ui<Text>(path).text; }

    // Where a player's eye finds the widget: the centre of its box as drawn this frame.
    Vec2 CentreOf(const Object& widget) {
        shots.Draw();
        const RectTransform* rect = widget.Get<RectTransform>();
        if (!rect) throw std::logic_error(widget.name + " is not a widget");
        return rect->screenRect().center();
    }
    Vec2 CentreOf(std::string_view path) { return CentreOf(Ui(path)); }

    void Shoot(const std::string& step) { shots.Take(fmt::format("tour-{}-{}", _name, step)); }
    // The same moment on a wide phone and on an old 4:3 screen, then back to the reference size: windows that fit
    // one screen can cover their own buttons on another.
    void ShootEverySize(const std::string& step) {
        Shoot(step);
        for (const Vec2 size : {Vec2{2340, 1080}, Vec2{1024, 768}}) {
            shots.Resize(size);
            shots.Draw();
            shots.Take(
                fmt::format("tour-{}-{}-{}x{}", _name, step, static_cast<int>(size.x), static_cast<int>(size.y)));
        }
        shots.Resize({1280, 720});
        shots.Draw();
    }

    // The parent of the canvases, looked for once: it lives as long as the scene.
    Object& Interface() {
        if (_interface) return *_interface;
        for (CanvasScaler* canvas : peer.FindAll<CanvasScaler>()) {
            if (Object* parent = canvas->object().parent(); parent && parent->name == "Interface") {
                _interface = parent;
                return *parent;
            }
        }
        throw std::logic_error("the scene has no interface");
    }

private:
    std::string _name;
    Ref<Object> _interface;
};

// Each slot as "name x amount", empty ones as "".
inline std::vector<std::string> Names(const SyncList<ItemSlot>& slots) {
    std::vector<std::string> shown;
    for (const ItemSlot& slot : slots)
        shown.push_back(slot.amount > 0 ? fmt::format("{} x{}", slot.item.name(), slot.amount) : "");
    return shown;
}

// The processes of a tour, stepped together: in each frame the host first, then every other.
class Tour : public testing::Test {
protected:
    TemporaryFolder hostData;
    std::shared_ptr<MemoryTransport> transport = std::make_shared<MemoryTransport>();
    std::vector<std::unique_ptr<Screenful>> screens;

    Screenful& Open(const std::filesystem::path& data, std::string name) {
        return *screens.emplace_back(std::make_unique<Screenful>(transport, data, std::move(name)));
    }
    void Close(Screenful& screen) {
        std::erase_if(screens, [&](const auto& open) { return open.get() == &screen; });
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            for (const auto& screen : screens) screen->peer.Frames();
        }
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds / TestWorld::frameSeconds + 0.5)); }
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
        for (int left = static_cast<int>(seconds / TestWorld::frameSeconds); left > 0 && !done(); --left) Frames();
        return done();
    }

    // A press and release of the left button over a point, a frame apart, as a hand does it.
    void ClickAt(Screenful& screen, Vec2 point) {
        screen.input().MoveMouse(point);
        Frames();
        screen.input().PressMouse();
        Frames();
        screen.input().ReleaseMouse();
        Frames();
    }
    void Click(Screenful& screen, std::string_view path) {
        ASSERT_TRUE(screen.Shown(path)) << path << " is not on the screen";
        ClickAt(screen, screen.CentreOf(path));
    }
    void TypeInto(Screenful& screen, std::string_view field, std::string_view text) {
        Click(screen, field);
        screen.input().TypeText(text);
        Frames();
    }
    void Tap(Screenful& screen, int finger, Vec2 point) {
        screen.input().BeginTouch(finger, point);
        Frames();
        screen.input().EndTouch(finger);
        Frames();
    }

    // A press on one point, a slow move to another and a release there.
    void Drag(Screenful& screen, Vec2 from, Vec2 to) {
        screen.input().MoveMouse(from);
        Frames();
        screen.input().PressMouse();
        Frames();
        for (int step = 1; step <= 8; ++step) {
            screen.input().MoveMouse(from + (to - from) * (static_cast<float>(step) / 8));
            Frames();
        }
        screen.input().ReleaseMouse();
        Frames(2);
    }

    // Holds the key down until the walk is done, for at most a few seconds.
    void HoldKey(Screenful& screen, Key key, const std::function<bool()>& done, double seconds = 4) {
        screen.input().PressKey(key);
        (void)RunUntil(done, seconds);
        screen.input().ReleaseKey(key);
        Frames(2);
    }

    // Walks the local player to a point on the arrow keys, first along x and then along y, and says whether it got
    // there. A way round houses, fences and trees is a row of such points, each leg straight along one axis, so that
    // the route does not hang on the start point the player was given. A leg that something blocks (a creature that
    // wandered into the way, a tree the last fight ended behind) is tried the other way round, then after a step aside.
    [[nodiscard]] testing::AssertionResult WalkTo(Screenful& screen, Vec2 point, float within = 0.3f) {
        const Ref<Player> me = Player::localPlayer(screen.peer);
        if (!me) return testing::AssertionFailure() << "no player walks";
        // Long enough for a slow walker across the village.
        constexpr double longestLeg = 12;
        const auto arrived = [&] {
            const Vec2 at = me->position();
            return std::abs(at.x - point.x) <= within && std::abs(at.y - point.y) <= within;
        };
        // Held until the player is there or has not moved for a while.
        const auto hold = [&](Key key, const std::function<bool()>& there, double seconds) {
            Vec2 last = me->position();
            double still = 0;
            HoldKey(
                screen, key,
                [&] {
                    still = Distance(me->position(), last) < 0.01f ? still + screen.peer.time().delta : 0;
                    last = me->position();
                    return there() || still > 0.5;
                },
                seconds);
        };
        const auto leg = [&](int axis) {
            const Key back = axis == 0 ? Key::A : Key::S;
            const Key forth = axis == 0 ? Key::D : Key::W;
            if (me->position()[axis] < point[axis] - within) {
                hold(
                    forth, [&] { return me->position()[axis] >= point[axis]; }, longestLeg);
            } else if (me->position()[axis] > point[axis] + within) {
                hold(
                    back, [&] { return me->position()[axis] <= point[axis]; }, longestLeg);
            }
        };
        for (int attempt = 0; attempt < 6 && !arrived(); ++attempt) {
            if (attempt >= 2) {
                // A step aside, across the way that was blocked, alternately to each side and farther each time.
                const bool acrossY = std::abs(point.x - me->position().x) > std::abs(point.y - me->position().y);
                const bool first = attempt % 2 == 0;
                const Key aside = acrossY ? (first ? Key::W : Key::S) : (first ? Key::D : Key::A);
                hold(
                    aside, [] { return false; }, 0.3 * attempt);
            }
            leg(attempt % 2);
            leg(1 - attempt % 2);
        }
        if (arrived()) return testing::AssertionSuccess();
        const Vec2 at = me->position();
        return testing::AssertionFailure() << fmt::format("stopped at ({:.2f}, {:.2f}) on the way to ({:.2f}, {:.2f})",
                                                          at.x, at.y, point.x, point.y);
    }
    [[nodiscard]] testing::AssertionResult WalkAlong(Screenful& screen, std::initializer_list<Vec2> route) {
        for (const Vec2 point : route) {
            if (testing::AssertionResult walked = WalkTo(screen, point); !walked) return walked;
        }
        return testing::AssertionSuccess();
    }

    // From the start screen to the lobby: a host on its own data folder, under an account of its own.
    void HostAs(Screenful& screen, std::string_view account) {
        Frames(2);
        Click(screen, "Connection/Start/Panel/Server");
        TypeInto(screen, "Connection/Login/Server/Form/Account/Field", account);
        TypeInto(screen, "Connection/Login/Server/Form/Password/Field", "secret123");
        Click(screen, "Connection/Login/Server/Form/Host");
        ASSERT_TRUE(RunUntil([&] { return screen.manager().state == NetworkState::Lobby; }));
        Frames(2);
    }

    // From the start screen to the lobby: a client of the host that registers an account and logs in with it.
    void JoinAs(Screenful& screen, std::string_view account) {
        Frames(2);
        Click(screen, "Connection/Start/Panel/Client");
        ASSERT_TRUE(RunUntil([&] { return screen.peer.network().client.isConnected(); }, 10));
        Frames(2);
        Click(screen, "Connection/Login/Clients/Form/Register");
        TypeInto(screen, "Connection/Login/Registration/Form/Account/Field", account);
        TypeInto(screen, "Connection/Login/Registration/Form/Password/Field", "secret123");
        Click(screen, "Connection/Login/Registration/Form/Register");
        ASSERT_TRUE(RunUntil([&] { return screen.Shown("Connection/Login/Clients"); }, 5));
        Click(screen, "Connection/Login/Clients/Form/Login");
        ASSERT_TRUE(RunUntil([&] { return screen.manager().state == NetworkState::Lobby; }));
        Frames(2);
    }

    // In the lobby: a new character of the first class, under that name.
    void CreateCharacter(Screenful& screen, std::string_view name) {
        const size_t before = screen.manager().charactersAvailableMsg.characters.size();
        Click(screen, "Connection/CharacterSelection/Panel/Bar/Create");
        TypeInto(screen, "Connection/CharacterCreation/Panel/Form/Name/Field", name);
        Click(screen, "Connection/CharacterCreation/Panel/Form/Create");
        ASSERT_TRUE(RunUntil([&] { return screen.manager().charactersAvailableMsg.characters.size() > before; }));
        Frames(2);
    }

    // In the lobby: the first character, chosen on its seat and started, until it stands in the world.
    void StartFirstCharacter(Screenful& screen) {
        const Object* seated = screen.manager().selectionLocations.at(0)->children().front();
        ClickAt(screen, Camera::main(screen.peer)->WorldToScreen(seated->position()));
        Click(screen, "Connection/CharacterSelection/Panel/Bar/Start");
        ASSERT_TRUE(RunUntil([&] { return screen.manager().state == NetworkState::World; }));
        Frames(5);
    }

    // In the lobby: a new character, straight into the world.
    void EnterAs(Screenful& screen, std::string_view name) {
        CreateCharacter(screen, name);
        StartFirstCharacter(screen);
    }

    // The day's reward window opens by itself after a minute online, over the middle of the screen; a player who is
    // after something else closes it first, and so does a tour that has been walking for longer than that.
    void CloseTheDaysReward(Screenful& screen) {
        if (screen.Shown("Windows/DailyRewards/Window")) {
            ClickAt(screen, screen.CentreOf("Windows/DailyRewards/Window/Close"));
        }
    }

    // Clicks the creature wherever it is drawn until `done`: the first click chooses it, the next walks up to it.
    [[nodiscard]] bool ClickUntil(Screenful& screen, const Entity& creature, const std::function<bool()>& done) {
        const Ref<Player> me = Player::localPlayer(screen.peer);
        return RunUntil(
            [&] {
                if (!done() && me && !me->movement->IsMoving()) {
                    CloseTheDaysReward(screen);
                    ClickAt(screen, Camera::main(screen.peer)->WorldToScreen(creature.position()));
                }
                return done();
            },
            20);
    }

    // Opens a choice box and picks the row that reads `option`.
    void Choose(Screenful& screen, std::string_view box, std::string_view option) {
        Click(screen, box);
        Frames();
        for (Text* text : screen.peer.FindAll<Text>()) {
            if (text->text != option || !text->object().isActive() || text->object().parent() == &screen.Ui(box)) {
                continue;
            }
            ClickAt(screen, screen.CentreOf(text->object()));
            return;
        }
        FAIL() << "no row " << option << " below " << box;
    }
};

}  // namespace qinglan
