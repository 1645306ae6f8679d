// A lobby character's picture that the pointer can choose: pressing it makes it the manager's selection, and its name
// shows in bold while it is.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/view/PointerListener.h"

namespace qinglan {

class SelectableCharacter : public Component, public PointerListener {
public:
    int32_t index = -1;  // in the character list

    void Describe(Fields& f) override;
    void Update() override;
    void OnPointerDown() override;
};

}  // namespace qinglan
