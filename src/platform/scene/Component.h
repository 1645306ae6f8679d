// One behaviour or set of values on an object. Derive from it, describe what content may set, and override the
// callbacks that you need: a component is only visited for the per-frame callbacks that its class overrides.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Names.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace qinglan {

class Content;
class Fields;
class Log;
class Random;
class Validation;
class World;
struct ComponentType;
struct Timer;

enum class Phase { FixedUpdate, Update, LateUpdate };
constexpr size_t phaseCount = 3;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Names what content may set, link and bind (see Fields). An override calls its base class's first, and names the
    // same things in the same order on every call.
    virtual void Describe(Fields&) {}

    // Runs once for each template, when content is loaded and without a world: check and derive authored values here.
    virtual void OnValidate(Validation&) {}

    // The life cycle, in order. Within an object each step follows the template's component order.
    virtual void Awake() {}  // the object is built and filled; also when it is inactive
    virtual void OnEnable() {}
    virtual void Start() {}  // once, before the first update
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}  // at the end of the frame; all that is destroyed with it can still be read

    // The object or one of its parents moved, turned or changed its scale.
    virtual void OnMoved() {}

    // Whether a scene leaves this component's object out when it is added, for its owner to place later.
    virtual bool IsHeldBackInScenes() const { return false; }

    Object& object() const { return *_object; }
    const ComponentType& type() const { return *_type; }
    int index() const { return _index; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Enabled, on an active object that is not about to be destroyed.
    bool isRunning() const { return _running; }

    // Whether the world calls this component's callback of the phase in each frame while it runs. A component whose
    // callback has nothing to do for a while, or ever on this side of the network, leaves the phase and so costs the
    // frame nothing; it comes back when it has work again.
    void SetUpdating(Phase phase, bool updating);
    bool updating(Phase phase) const { return _updating[static_cast<size_t>(phase)]; }

    // Of the object.
    const std::string& name() const;
    Vec2 position() const;

    // Of the world, which a template's own components do not have.
    World& world() const;
    const Content& content() const;
    const Log& log() const;
    Random& random() const;
    double now() const;  // network time, in seconds
    float deltaTime() const;

    // Delayed and repeating calls and routines. They run while the component is disabled, and die with it.
    void Invoke(std::string_view name, double delay, std::function<void()> action);
    void InvokeRepeating(std::string_view name, double delay, double period, std::function<void()> action);
    void StartRoutine(Routine routine, std::string_view name = {});  // runs at once, up to its first wait
    // A repeating call that would change nothing may sit out its beats, from within its own run; resumed, it runs
    // at the first beat that has not gone by, as though it had kept them all.
    void PauseInvoke(std::string_view name);
    void ResumeInvoke(std::string_view name);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();  // all of them, routines too
    bool IsInvoking(std::string_view name) const;

private:
    friend class Object;
    friend class Scheduler;
    friend class World;

    const std::shared_ptr<Timer>& AddTimer(Timer timer);
    void RefreshRunning();
    void SetRunning(bool running);

    Object* _object = nullptr;
    const ComponentType* _type = nullptr;
    int _index = -1;
    bool _enabled = true;
    bool _running = false;
    bool _announced = false;  // OnEnable was called, and OnDisable is owed
    bool _started = false;
    std::array<int, phaseCount> _slots{-1, -1, -1};
    std::array<bool, phaseCount> _updating{true, true, true};
    std::vector<std::shared_ptr<Timer>> _timers;
};

// What the engine knows of a component class.
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)();
    std::array<bool, phaseCount> runsIn;
    bool watchesMoves;

    template <std::derived_from<Component> T>
    static const ComponentType& Of() {
        // A method that is inherited all the way from Component still has Component's member type.
        using Inherited = void (Component::*)();
        constexpr bool noFixed = requires {
            { &T::FixedUpdate } -> std::same_as<Inherited>;
        };
        constexpr bool noUpdate = requires {
            { &T::Update } -> std::same_as<Inherited>;
        };
        constexpr bool noLate = requires {
            { &T::LateUpdate } -> std::same_as<Inherited>;
        };
        constexpr bool noMoves = requires {
            { &T::OnMoved } -> std::same_as<Inherited>;
        };
        static const ComponentType type{TypeName<T>(),
                                        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                                        {!noFixed, !noUpdate, !noLate},
                                        !noMoves};
        return type;
    }
};

}  // namespace qinglan
