/*
 * Drives a world frame by frame and holds its objects from creation to destruction. Step advances
 * the clock, runs fixed steps, timers and update phases, and only then frees what is doomed and
 * switches the scene, so the update lists are not compacted while a phase walks them. Place builds
 * an instance of a template in stages: it creates the parts, copies their fields, then wakes them.
 * New components wait in _unstarted until StartNewComponents gives them slots in the phases their
 * type runs in and calls Start; Unlist takes the slots back.
 */
#include "platform/scene/World.h"

#include <algorithm>
#include <stdexcept>

namespace qinglan {
namespace {

constexpr double shortestFrame = 1e-5;
constexpr double fixedStep = 0.02;
static_assert(static_cast<float>(fixedStep) == FrameTime::fixedDelta);

// After a stall the clock catches up at once, but movement and physics do not: that would stall the next frame too.
constexpr double longestMove = 0.25;

}  // namespace

World::World(WorldSetup setup) : _setup(std::move(setup)), _log(_setup.log) {}

// Components hear of the quit and systems shut down while the objects still exist. Destruction
// repeats until no object is left, since an OnDestroy may create new ones, and the services go
// last, so callbacks can use them up to the end.
World::~World() {
    for (const auto& [id, object] : _objects) {
        for (const auto& component : object->_owned) Guarded(*component, [&] { component->OnApplicationQuit(); });
    }
    RunSystems(&System::Shutdown);
    while (!_objects.empty()) {
        for (const auto& [id, object] : _objects) object->Destroy();
        DestroyDoomed();
    }
    while (!_services.empty()) _services.pop_back();
}

void World::Step(double seconds) {
    seconds = std::max(seconds, shortestFrame);
    _time.elapsed += seconds;
    _time.delta = static_cast<float>(std::min(seconds, longestMove));
    ++_time.frame;

    RunSystems(&System::BeginFrame);

    _fixedTimeOwed += std::min(seconds, longestMove);
    // The slack lets a debt that rounding left just under 0.02 count as a step. From no debt, a
    // frame of 0.05 runs two steps and carries 0.01 over; a long stall is cut to 0.25, which makes
    // twelve steps.
    while (_fixedTimeOwed > fixedStep - shortestFrame / 10) {
        _fixedTimeOwed -= fixedStep;
        RunPhase(Phase::FixedUpdate, &Component::FixedUpdate);
        RunSystems(&System::AfterFixedUpdates);
    }

    StartNewComponents();
    _scheduler.RunDue(_time.elapsed);
    RunPhase(Phase::Update, &Component::Update);
    RunSystems(&System::AfterUpdates);
    RunPhase(Phase::LateUpdate, &Component::LateUpdate);

    // The old scene has to be gone before SwitchScene, which does nothing while _loadedScene still
    // leads to an object. UnloadScene stores a null template, so the old scene goes the same way
    // and none follows.
    if (_sceneToLoad && _loadedScene) _loadedScene->Destroy();
    DestroyDoomed();
    SwitchScene();
    RunSystems(&System::EndFrame);
}

Object& World::CreateObject(std::string name, Object* parent) {
    Object& object = NewObject(parent);
    object.name = std::move(name);
    // There are no components to wake yet, so it counts as awake at once.
    object._awake = true;
    return object;
}

Object& World::AddScene(std::string_view name) {
    Scene scene{&SceneNamed(name)};
    for (int part = 0; part < scene.source->partCount(); ++part) scene.handles.push_back(std::make_shared<Handle>());
    scene.root = Place(*scene.source, {.scene = &scene});

    // Scenes whose root was destroyed are dropped here. Listeners get the local scene below, not
    // the element of _scenes, which could move if one of them adds another scene.
    std::erase_if(_scenes, [](const Scene& old) { return !old.root; });
    _scenes.push_back(scene);
    onSceneAdded.Invoke(scene);
    return *scene.root;
}

void World::LoadScene(std::string_view name) {
    _sceneToLoad = &SceneNamed(name);
}

Object& World::PlaceHeldBack(const ObjectTemplate& scene, int part) {
    const auto added = std::ranges::find_if(_scenes, [&](const Scene& s) { return s.source == &scene && s.root; });
    if (added == _scenes.end() || part < 0 || part >= scene.partCount() || !scene.IsHeldBack(part)) {
        throw std::invalid_argument(fmt::format("the scene '{}' holds back no object {} here", scene.name(), part));
    }
    Object* parent = added->handles[scene.part(part).parent()->sourcePart()]->object;
    return Place(scene, {.parent = parent, .part = part, .scene = &*added});
}

Object* World::FindWithTag(std::string_view tag) const {
    const std::vector<Object*> all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> all;
    // Ids only grow and the map is sorted by them, which makes the result oldest first.
    for (const auto& [id, object] : _objects) {
        if (object->tag == tag && object->isActive() && !object->isDoomed()) all.push_back(object.get());
    }
    return all;
}

Object& World::NewObject(Object* parent) {
    Object& object = *_objects.emplace(++_lastObjectId, std::make_unique<Object>()).first->second;
    object._world = this;
    object._id = _lastObjectId;
    object.SetParent(parent);
    return object;
}

Object& World::Place(const ObjectTemplate& source, const Placement& placement) {
    // Links within the new objects get their own handles; links to the rest of a scene go through the scene's, which
    // lead to whichever instance of a held-back object exists.
    std::vector<std::shared_ptr<Handle>> ownHandles(placement.scene ? 0 : source.partCount());
    std::vector<std::shared_ptr<Handle>>& handles = placement.scene ? placement.scene->handles : ownHandles;
    std::vector<std::shared_ptr<Handle>> displaced;
    std::vector<Object*> objects;

    for (int part = placement.part; part < source._parts[placement.part].end; ++part) {
        const bool first = part == placement.part;
        if (!first && placement.scene && source.IsHeldBack(part)) {
            // The loop's increment then lands just past the held-back subtree: if it spans parts 3
            // to 5, its end is 6, and part becomes 5, then 6.
            part = source._parts[part].end - 1;
            continue;
        }
        Object& object =
            NewObject(first ? placement.parent : handles[source.part(part).parent()->sourcePart()]->object);
        source.AddComponents(part, object);
        // While fields are copied, the table leads to the new object's own handle; what it held
        // before is put aside.
        displaced.push_back(std::exchange(handles[part], object.handle()));
        objects.push_back(&object);
    }
    // Copied only when all the objects exist, as a field may link to a later part.
    for (Object* object : objects) source.CopyFields(object->sourcePart(), *object, handles);

    // The scene's handles return to the table and the new objects adopt them, so links from the
    // rest of the scene reach this instance. It must happen before Awaken: an Awake may add a
    // scene, which can move the element of _scenes that placement.scene points to.
    for (size_t i = 0; placement.scene && i < objects.size(); ++i) {
        handles[objects[i]->sourcePart()] = displaced[i];
        objects[i]->Adopt(displaced[i]);
    }

    Object& root = *objects.front();
    if (placement.position) root.SetPosition(*placement.position);
    if (placement.rotation) root.SetRotation(*placement.rotation);
    Awaken(objects);
    return root;
}

// The whole group gets its Awake before RefreshRunning is called on any of it, so no component is
// set running beside one that has not woken. Components are walked by index because an Awake may
// add more to its object.
void World::Awaken(const std::vector<Object*>& objects) {
    for (Object* object : objects) {
        for (size_t i = 0; i < object->_owned.size(); ++i) {
            Component& component = *object->_owned[i];
            Guarded(component, [&] { component.Awake(); });
        }
        object->_awake = true;
    }
    for (Object* object : objects) {
        for (size_t i = 0; i < object->_owned.size(); ++i) object->_owned[i]->RefreshRunning();
    }
}

const ObjectTemplate& World::SceneNamed(std::string_view name) const {
    const ObjectTemplate* source = content().FindTemplate(name);
    if (!source) throw std::invalid_argument(fmt::format("there is no scene named '{}'", name));
    return *source;
}

// A system may bring another into being, so the list is walked by index.
void World::RunSystems(void (System::*step)()) {
    for (size_t i = 0; i < _systems.size(); ++i) (_systems[i]->*step)();
}

void World::RunPhase(Phase phase, void (Component::*callback)()) {
    StartNewComponents();
    const UpdateList& list = _updates[static_cast<size_t>(phase)];
    for (size_t i = 0; i < list.components.size(); ++i) {
        // A destroyed component leaves a null with its flag cleared, so the flag must be tested
        // before the pointer is used.
        if (!list.visited[i]) continue;
        Component* component = list.components[i];
        Guarded(*component, [&] { (component->*callback)(); });
    }
}

void World::StartNewComponents() {
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i].get();
        // The list is emptied below, so a component skipped for not running has to be listed again
        // before it can start.
        if (!component || component->_started || !component->_running) continue;

        // Marked and given its slots before Start is called, so that RefreshVisits already finds
        // them if Start changes what the component takes part in.
        component->_started = true;
        for (size_t phase = 0; phase < phaseCount; ++phase) {
            if (!component->type().runsIn[phase]) continue;
            component->_slots[phase] = static_cast<int>(_updates[phase].components.size());
            _updates[phase].components.push_back(component);
            _updates[phase].visited.push_back(component->_updating[phase]);
        }
        Guarded(*component, [&] { component->Start(); });
    }
    _unstarted.clear();
}

void World::DestroyDoomed() {
    // All are told before any is gone, and what they destroy in turn goes with them.
    for (size_t i = 0; i < _doomed.size(); ++i) {
        for (size_t k = 0; k < _doomed[i]->_owned.size(); ++k) {
            Component& component = *_doomed[i]->_owned[k];
            // The flag is cleared before the call, so OnDisable goes only to a component still
            // marked as announced, and once.
            if (std::exchange(component._announced, false)) Guarded(component, [&] { component.OnDisable(); });
            Guarded(component, [&] { component.OnDestroy(); });
        }
    }
    for (Object* object : _doomed) {
        for (Component* component : object->components()) Unlist(*component);
        // Where the parent is doomed too, both go together; only the top of a doomed branch has to
        // leave a parent that stays.
        if (object->_parent && !object->_parent->_doomed) object->Detach();
        object->EmptyHandles();
    }
    for (const Object* object : _doomed) _objects.erase(object->id());
    _doomed.clear();
}

void World::Unlist(Component& component) {
    for (size_t phase = 0; phase < phaseCount; ++phase) {
        if (component._slots[phase] < 0) continue;
        UpdateList& list = _updates[phase];
        list.components[component._slots[phase]] = nullptr;
        list.visited[component._slots[phase]] = false;
        component._slots[phase] = -1;
        // Compacts once a quarter of the list is holes: of 8 entries, the first hole stays (4 < 8)
        // and the second shrinks the list to 6. The order is kept but slots are renumbered, so
        // this must not happen while RunPhase walks the list.
        if (++list.holes * 4 < list.components.size()) continue;

        std::erase(list.components, nullptr);
        list.holes = 0;
        list.visited.resize(list.components.size());
        int slot = 0;
        for (Component* kept : list.components) {
            kept->_slots[phase] = slot;
            list.visited[slot++] = kept->_running && kept->_updating[phase];
        }
    }
}

void World::RefreshVisits(const Component& component) {
    for (size_t phase = 0; phase < phaseCount; ++phase) {
        if (component._slots[phase] < 0) continue;
        _updates[phase].visited[component._slots[phase]] = component._running && component._updating[phase];
    }
}

void World::SwitchScene() {
    if (!_sceneToLoad || _loadedScene) return;
    // The request is cleared before AddScene, so a LoadScene called while the new scene wakes is
    // kept for the next frame.
    const ObjectTemplate* next = *std::exchange(_sceneToLoad, std::nullopt);
    if (next) _loadedScene = AddScene(next->name());
}

void World::LogFailure(const Component& component, const std::exception& error) const {
    _log.Error("{} of '{}': {}", component.type().name, component.name(), error.what());
}

}  // namespace qinglan
