// Where a client gets its adverts: it shows one and raises `onWatchedToEnd` when the player has watched it to the
// end, which the scene binds to the reward. An advert cut short raises nothing.
#pragma once

#include "platform/scene/Event.h"

namespace qinglan {

class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;

    Event<> onWatchedToEnd;

    virtual bool IsShowing() const = 0;
    // Does nothing while one is showing.
    virtual void ShowAdvert() = 0;
};

}  // namespace qinglan
