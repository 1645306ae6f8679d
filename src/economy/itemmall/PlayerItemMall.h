// A player's mall coins, and every way the mall itself earns and spends them: the catalogue, bought one at a time or
// by the ten-pack; coupons and top-up orders that the shop outside the game writes into the store; the reward for a
// watched advert; and a coin or more for each monster near the player's own level. The paid warp, the world channel
// and other features spend the same balance by their own rules.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replication/RemoteCall.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Entity;
class Player;
class PlayerChat;
class PlayerInventory;
class ScriptableItemMall;

class PlayerItemMall : public Replicated {
public:
    // What a ten-pack holds beyond the ten it costs, except for points, which come ten for ten.
    static constexpr int32_t tenPackBonus = 1;
    static constexpr const char* pointsCategory = "积分";
    // The advert reward: the richer one for the first adverts of the day that the VIP level covers.
    static constexpr int64_t advertCoins = 30;
    static constexpr int64_t advertVipCoins = 50;
    static constexpr double advertWaitSeconds = 15;

    Ref<Player> player;
    Ref<PlayerChat> chat;
    Ref<PlayerInventory> inventory;
    double nextAdRewardTime = 0;  // server memory only: the first advert after a login is paid at once
    const ScriptableItemMall* config = nullptr;
    Synced<int64_t> coins{this};
    float couponWaitSeconds = 3;
    float unlockItemWaitSeconds = 0.1f;
    double firstOrderCheckSeconds = 5;
    double orderCheckSeconds = 30;

    Command<int32_t, int32_t> CmdUnlockItem{this, "CmdUnlockItem", &PlayerItemMall::UnlockItem};
    Command<int32_t, int32_t> CmdUnlockItem10{this, "CmdUnlockItem10", &PlayerItemMall::UnlockItem10};
    Command<std::string> CmdEnterCoupon{this, "CmdEnterCoupon", &PlayerItemMall::EnterCoupon};
    // Sent by the client when its advert provider reports an advert watched to the end.
    Command<> CmdAddCoinByAD{this, "CmdAddCoinByAD", &PlayerItemMall::AddCoinByAD};

    void Describe(Fields& f) override;
    void OnStartServer() override;

    // Credits the character's unprocessed top-up orders; the server polls for them while the player is online.
    void ProcessCoinOrders();
    // Bound in content to the player's kill event.
    void OnKilledEnemy(Entity* victim);

    // The adverts that the day still pays; the advert card shows none while this is 0.
    int32_t AdvertsLeft() const;

private:
    void UnlockItem(int32_t categoryIndex, int32_t itemIndex);
    void UnlockItem10(int32_t categoryIndex, int32_t itemIndex);
    void Unlock(int32_t categoryIndex, int32_t itemIndex, bool tenPack);
    void EnterCoupon(const std::string& coupon);
    void AddCoinByAD();
};

}  // namespace qinglan
