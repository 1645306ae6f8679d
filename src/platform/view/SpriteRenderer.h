// Shows a sprite in the world, at its object's place.
#pragma once

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/view/Sorting.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color;
    bool flipX = false;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qinglan
