// On a bench keeper's object: where the client hooks of the awakening and gem bench services lead. The server
// carries them and never calls them.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class BenchLinks : public Component {
public:
    void Describe(Fields& f) override;

    void ShowRarityUpgrade();
    void ShowGemUpgrade();
};

}  // namespace qinglan
