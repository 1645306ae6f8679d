// The connection screens of the shipped game on the stage: the ways a test finds a screen, presses its buttons and
// sees its panels.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/view/widgets/Selectable.h"
#include "support/Stage.h"

namespace qinglan {

template <class T>
T& The(Peer& peer) {
    const std::vector<T*> all = peer.FindAll<T>();
    if (all.empty()) throw std::logic_error("the scene has no " + TypeName<T>());
    return *all.front();
}

inline void Press(const Ref<Button>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->interactable);
    button->onClick.Invoke();
}

inline bool Shown(const Ref<Object>& panel) {
    return panel && panel->isActive();
}

}  // namespace qinglan
