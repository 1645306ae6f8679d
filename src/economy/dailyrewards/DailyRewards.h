// The daily rewards as content sets them: the items of each day of the month and whether a client opens its window
// when a day is done. The server pays from it and the window shows it, so it is a component of the rules that the
// scene places and the window links to.
#pragma once

#include <cstdint>
#include <vector>

#include "items/ScriptableItem.h"
#include "platform/scene/Component.h"

namespace qinglan {

class DailyRewards : public Component {
public:
    struct Rewards {
        std::vector<ScriptableItemAndAmount> items;  // an entry without a template gives nothing; amount 0 gives one

        void Describe(Fields& f);

        // What a claim on the day itself adds, for a character of level L and VIP V.
        static int64_t Gold(int32_t level, int32_t vip);
        static int64_t Coins(int32_t level, int32_t vip);
    };

    std::vector<Rewards> ListRewards;  // entry i for day i + 1 of any month
    bool autoOpenRewardsPanel = true;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // The first table placed in the world; none when its scene has none.
    static const DailyRewards* singleton(World& world);
};

}  // namespace qinglan
