// Small behaviours that object templates are made of: a sprite layer that follows another's animation, labels that
// copy or fade, self-destruction after a delay, and position copying.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class SpriteRenderer;
class TextLabel;

// Shows the sprite of its list that has the name of the one the source shows now.
class SubAnimation : public Component {
public:
    Ref<SpriteRenderer> sourceAnimation;
    Ref<SpriteRenderer> renderer;
    std::vector<Sprite> spritesToAnimate;

    void Describe(Fields& f) override;
    void Start() override;
    void LateUpdate() override;
};

class TextMeshCopyText : public Component {
public:
    Ref<TextLabel> source;
    Ref<TextLabel> destination;

    void Describe(Fields& f) override;
    void Update() override;
};

// After a delay, fades the label at a steady rate that empties it in `duration`.
class TextMeshFadeAlpha : public Component {
public:
    Ref<TextLabel> textMesh;
    float delay = 0;
    float duration = 1;
    float perSecond = 0;
    float startTime = 0;

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
};

class DestroyAfter : public Component {
public:
    float time = 1;

    void Describe(Fields& f) override;
    void Start() override;
};

class DestroyAfterTime : public DestroyAfter {};

// Takes the target's coordinates on the chosen axes.
class CopyPosition : public Component {
public:
    bool x = false;
    bool y = false;
    bool z = false;
    Ref<Object> target;

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace qinglan
