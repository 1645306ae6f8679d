// Switches objects on in its first frame: a panel that hides itself when it starts is shown again by the scene that
// wants it, as a desktop scene wants the keyboard hotbar.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace qinglan {

class ActivateObjects : public Component {
public:
    std::vector<Ref<Object>> objects;

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace qinglan
