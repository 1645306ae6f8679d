// One running copy of the game: its objects, its clock, its random source, and all that is one per process. Nothing is
// global, so a test can run a server and its clients side by side.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Content.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scheduler.h"

namespace qinglan {

struct Application {
    std::string version;
    std::filesystem::path dataFolder;
    bool isWebBuild = false;
};

struct WorldSetup {
    std::shared_ptr<const Content> content;
    Application application;
    Log::Sink log = Log::ConsoleSink();
    std::shared_ptr<Random> random = std::make_shared<Random>();
    std::shared_ptr<WallClock> wallClock = std::make_shared<WallClock>();
};

struct FrameTime {
    static constexpr float fixedDelta = 0.02f;

    double elapsed = 0;  // seconds since this world began
    double networkOffset = 0;  // from `elapsed` to the server's
    float delta = 0;
    uint64_t frame = 0;
};

// A service that takes part in the frame.
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}
    virtual void AfterFixedUpdates() {}
    virtual void AfterUpdates() {}
    virtual void EndFrame() {}
    virtual void Shutdown() {}  // the world ends; its objects still exist
};

// An instance of a template that was added as a scene.
struct Scene {
    const ObjectTemplate* source = nullptr;
    Ref<Object> root;
    std::vector<std::shared_ptr<Handle>> handles;  // one for each part, those that are held back too
};

class World {
public:
    explicit World(WorldSetup setup);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // One frame: messages, fixed steps with their triggers, timers and routines, updates, late updates, destruction,
    // sending. An error in one component's callback is logged, and the frame goes on.
    void Step(double seconds);

    void Quit() { _quitting = true; }  // asks whoever steps the world to stop
    bool isQuitting() const { return _quitting; }

    const Content& content() const { return *_setup.content; }
    const Application& application() const { return _setup.application; }
    Log& log() { return _log; }
    Random& random() const { return *_setup.random; }
    const WallClock& wallClock() const { return *_setup.wallClock; }
    const FrameTime& time() const { return _time; }
    double now() const { return _time.elapsed + _time.networkOffset; }  // network time
    void SetNetworkOffset(double seconds) { _time.networkOffset = seconds; }

    // An instance is awake when this returns, and starts before the next update. It is not spawned on the network.
    template <class T>
    T& Instantiate(const Prefab<T>& prefab, Vec2 position, float rotation = 0) {
        return *Prefab<T>::Of(Place(prefab.Checked(), {.position = position, .rotation = rotation}));
    }
    template <class T>
    T& Instantiate(const Prefab<T>& prefab, Object* parent = nullptr) {
        return *Prefab<T>::Of(Place(prefab.Checked(), {.parent = parent}));
    }
    Object& CreateObject(std::string name, Object* parent = nullptr);

    // A scene is any template. An added scene stays; the loaded one is replaced by the next at the end of the frame.
    Object& AddScene(std::string_view name);
    void LoadScene(std::string_view name);
    void UnloadScene() { _sceneToLoad = nullptr; }
    std::string loadedSceneName() const { return _loadedScene ? _loadedScene->source()->name() : ""; }
    const std::vector<Scene>& scenes() const { return _scenes; }
    Event<const Scene&> onSceneAdded;

    // Makes an object that its scene held back, each time anew.
    Object& PlaceHeldBack(const ObjectTemplate& scene, int part);

    // Among active objects, oldest first.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;

    // Inactive objects included. It visits every object, so keep it out of the frame.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> all;
        for (const auto& [id, object] : _objects) {
            if (T* found = object->isDoomed() ? nullptr : object->template Get<T>()) all.push_back(found);
        }
        return all;
    }

    // This world's one T, made on first use (from the world, when it takes one) and kept until the world ends.
    template <class T>
    T& Service() {
        for (const auto& [key, service] : _services) {
            if (key == &serviceKey<T>) return *static_cast<T*>(service.get());
        }
        return AddService<T>();
    }

    // Where a component that is one per world registers itself.
    template <class T>
    Ref<T>& Singleton() {
        return Service<SingletonSlot<T>>().instance;
    }

    // Runs one of a component's callbacks, and logs the error that ends it.
    template <class Callback>
    void Guarded(const Component& component, Callback&& callback) {
        try {
            callback();
        } catch (const std::exception& error) {
            LogFailure(component, error);
        }
    }

private:
    friend class Component;
    friend class Object;

    struct Placement {
        std::optional<Vec2> position;
        std::optional<float> rotation;
        Object* parent = nullptr;
        int part = 0;
        Scene* scene = nullptr;
    };

    // Walked in the order in which the components started. Whether each is visited is kept beside it, so that those
    // that are not running or have left the phase are passed over without reading them.
    struct UpdateList {
        std::vector<Component*> components;  // null where one was destroyed
        std::vector<uint8_t> visited;
        size_t holes = 0;
    };

    template <class T>
    struct SingletonSlot {
        Ref<T> instance;
    };

    template <class T>
    static constexpr char serviceKey = 0;

    template <class T>
    T& AddService() {
        std::shared_ptr<T> service;
        if constexpr (std::is_constructible_v<T, World&> && !std::is_aggregate_v<T>) {
            service = std::make_shared<T>(*this);
        } else {
            service = std::make_shared<T>();
        }
        if constexpr (std::is_base_of_v<System, T>) _systems.push_back(service.get());
        _services.emplace_back(&serviceKey<T>, service);
        return *service;
    }

    Object& NewObject(Object* parent);
    Object& Place(const ObjectTemplate& source, const Placement& placement);
    void Awaken(const std::vector<Object*>& objects);
    const ObjectTemplate& SceneNamed(std::string_view name) const;
    void RunSystems(void (System::*step)());
    void RunPhase(Phase phase, void (Component::*callback)());
    void StartNewComponents();
    void DestroyDoomed();
    void Unlist(Component& component);
    void RefreshVisits(const Component& component);
    void SwitchScene();
    void LogFailure(const Component& component, const std::exception& error) const;

    WorldSetup _setup;
    Log _log;
    FrameTime _time;
    double _fixedTimeOwed = 0;
    bool _quitting = false;
    std::vector<std::pair<const char*, std::shared_ptr<void>>> _services;
    std::vector<System*> _systems;
    Scheduler _scheduler;
    uint64_t _lastObjectId = 0;
    std::map<uint64_t, std::unique_ptr<Object>> _objects;
    std::vector<Ref<Component>> _unstarted;
    std::array<UpdateList, phaseCount> _updates;
    std::vector<Object*> _doomed;
    std::vector<Scene> _scenes;
    Ref<Object> _loadedScene;
    std::optional<const ObjectTemplate*> _sceneToLoad;
};

}  // namespace qinglan
