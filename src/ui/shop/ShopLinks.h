// On a shopkeeper's or reviver's object: where its services' client hooks lead, so that choosing the shop in the
// dialogue opens the shop's window beside the bag and closes the dialogue. The server carries it and never calls it.
#pragma once

#include "platform/scene/Component.h"

namespace qinglan {

class ShopLinks : public Component {
public:
    void Describe(Fields& f) override;

    void ShowNpcTrading();
    void ShowNpcHonorShop();
    void ShowNpcRevive();
};

}  // namespace qinglan
