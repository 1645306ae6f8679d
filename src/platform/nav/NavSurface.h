// The ground that can be walked on: a rectangle, less the obstacles below it in its template. While it is enabled it
// is the world's navigation mesh.
#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace qinglan {

class NavMesh;

// A box centred on its object, or a circle. It counts as authored: moving or removing it later changes no mesh.
class NavObstacle : public Component {
public:
    Vec2 size{};
    float radius = 0;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
};

class NavSurface : public Component {
public:
    Vec2 size{};  // from the object's position
    float agentRadius = 0.25f;
    float cellSize = 0.125f;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<const NavMesh>& mesh() const { return _mesh; }

private:
    std::shared_ptr<const NavMesh> _mesh;
};

}  // namespace qinglan
