// On the smith's object: where his enhancement service's client hook leads. The server carries it and never calls it.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class UpgradeLinks : public Component {
public:
    void Describe(Fields& f) override;

    void ShowUpgrade();
};

}  // namespace qinglan
