/*
 * Offers the placed reward table as the world's singleton from Awake until OnDestroy, and works
 * out the gold and coins of a claim.
 */
#include "economy/dailyrewards/DailyRewards.h"

#include "economy/vip/VIP.h"
#include "platform/scene/Fields.h"
#include "platform/scene/OnePerWorld.h"
#include "platform/scene/World.h"

namespace qinglan {

void DailyRewards::Rewards::Describe(Fields& f) {
    f.value("items", items);
}

int64_t DailyRewards::Rewards::Gold(int32_t level, int32_t vip) {
    // Widened before the first multiplication, so the product isn't formed in 32 bits. Level 10
    // with VIP 2 gives 10 × 11 × 3 × 10 = 3300.
    return int64_t{level} * (int64_t{level} + 1) * (int64_t{vip} + 1) * 10;
}

int64_t DailyRewards::Rewards::Coins(int32_t level, int32_t vip) {
    return int64_t{level} + VIP::GetCoinBonus(vip);
}

void DailyRewards::Describe(Fields& f) {
    f.value("ListRewards", ListRewards);
    f.value("autoOpenRewardsPanel", autoOpenRewardsPanel);
}

void DailyRewards::Awake() {
    ClaimSingleton(*this);
}

void DailyRewards::OnDestroy() {
    ReleaseSingleton(*this);
}

const DailyRewards* DailyRewards::singleton(World& world) {
    return world.Singleton<DailyRewards>().get();
}

}  // namespace qinglan
