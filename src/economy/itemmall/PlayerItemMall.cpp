// Includes the store (a higher layer): a coupon or an order is marked in the store in the same transaction as the
// character's save that holds what it paid.
#include "economy/itemmall/PlayerItemMall.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/itemmall/ScriptableItemMall.h"
#include "items/PlayerInventory.h"
#include "net/database/Database.h"
#include "platform/base/Numbers.h"
#include "platform/orm/Store.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "social/chat/PlayerChat.h"

namespace qinglan {
namespace {

// Monsters this many levels from the player always pay their coin; from there the chance falls off, and it is gone
// at `rewardFarthest`.
constexpr int32_t rewardSureWithin = 5;
constexpr int32_t rewardFarthest = 15;

// The store, when this world keeps one: a world without it has no coupons and no orders.
Database* StoreOf(World& world) {
    const Ref<Database> database = Database::singleton(world);
    return database && database->isConnected() ? database.get() : nullptr;
}

int32_t LevelOf(const Entity& entity) {
    return entity.level ? static_cast<int32_t>(entity.level->current) : 1;
}

}  // namespace

void PlayerItemMall::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.optionalLink("chat", chat);
    f.optionalLink("inventory", inventory);
    f.value("config", config);
    f.value("coins", coins);
    f.value("couponWaitSeconds", couponWaitSeconds);
    f.value("unlockItemWaitSeconds", unlockItemWaitSeconds);
    f.value("firstOrderCheckSeconds", firstOrderCheckSeconds);
    f.value("orderCheckSeconds", orderCheckSeconds);
    f.listener("OnKilledEnemy", &PlayerItemMall::OnKilledEnemy);
}

void PlayerItemMall::OnStartServer() {
    InvokeRepeating("ProcessCoinOrders", firstOrderCheckSeconds, orderCheckSeconds, [this] { ProcessCoinOrders(); });
}

int32_t PlayerItemMall::AdvertsLeft() const {
    if (!player || !player->ownerSyncVar) return 0;
    return std::max(0, 2 * LevelOf(*player) + 1 - player->ownerSyncVar->adsNumber);
}

void PlayerItemMall::UnlockItem(int32_t categoryIndex, int32_t itemIndex) {
    Unlock(categoryIndex, itemIndex, false);
}

void PlayerItemMall::UnlockItem10(int32_t categoryIndex, int32_t itemIndex) {
    Unlock(categoryIndex, itemIndex, true);
}

void PlayerItemMall::Unlock(int32_t categoryIndex, int32_t itemIndex, bool tenPack) {
    if (!player || !inventory || !config || now() < player->nextRiskyActionTime) return;
    if (!player->health || player->health->current() <= 0) return;
    const ScriptableItem* data = config->Find(categoryIndex, itemIndex);
    if (!data) return;
    const Item item(*data);
    const int64_t price = item.itemMallPrice();
    if (price <= 0) return;
    const int64_t cost = tenPack ? 10 * price : price;
    if (coins < cost) return;
    const int32_t amount = !tenPack ? 1 : item.category() == pointsCategory ? 10 : 10 + tenPackBonus;
    if (!inventory->Add(item, amount)) return;

    coins -= cost;
    log().Info("{} unlocked {}", player->name(), item.name());
    player->nextRiskyActionTime = now() + unlockItemWaitSeconds;
}

void PlayerItemMall::EnterCoupon(const std::string& coupon) {
    if (!player || !inventory || now() < player->nextRiskyActionTime) return;
    // Spaced whether or not it pays, so that nobody can try codes quickly.
    player->nextRiskyActionTime = now() + couponWaitSeconds;
    Database* store = StoreOf(world());
    if (!store || inventory->SlotsFree() <= 0) return;

    // The coupon's mark and the character's save that holds its item are one transaction: a server that dies
    // between them neither spends the coupon for nothing nor leaves it to be redeemed again.
    Item redeemed;
    try {
        Transaction transaction(store->connection());
        redeemed = store->ParseCoupon(coupon, player->name());
        if (redeemed.hash.value() == 0) return;
        inventory->Add(redeemed, 1);
        store->CharacterSave(*player, true, false);
        transaction.Commit();
    } catch (const std::exception& failure) {
        if (redeemed.hash.value() != 0) inventory->Remove(redeemed, 1);
        log().Error("coupon for {} not redeemed: {}", player->name(), failure.what());
        return;
    }
    // Only a spent code reaches the log: one that was refused, or never looked up, may still be good.
    log().Info("coupon: {} => {}@{}", coupon, player->name(), now());
}

void PlayerItemMall::AddCoinByAD() {
    if (!player || !player->ownerSyncVar || now() <= nextAdRewardTime) return;
    const int32_t watched = player->ownerSyncVar->adsNumber;
    if (watched > 2 * LevelOf(*player)) return;
    coins += watched <= 2 * player->vip ? advertVipCoins : advertCoins;
    nextAdRewardTime = now() + advertWaitSeconds;
    player->ownerSyncVar->adsNumber = watched + 1;
}

void PlayerItemMall::ProcessCoinOrders() {
    if (!ServerOnly() || !player) return;
    Database* store = StoreOf(world());
    if (!store) return;

    // As with coupons: the orders are marked in the transaction of the save that holds their coins.
    const int64_t before = coins;
    std::vector<int64_t> credited;
    try {
        Transaction transaction(store->connection());
        credited = store->GrabCharacterOrders(player->name());
        if (credited.empty()) return;
        for (const int64_t amount : credited) coins = WrapAdd<int64_t>(coins, amount);
        store->CharacterSave(*player, true, false);
        transaction.Commit();
    } catch (const std::exception& failure) {
        coins = before;
        log().Error("orders for {} not credited: {}", player->name(), failure.what());
        return;
    }
    for (const int64_t amount : credited) {
        log().Info("已处理订单:{};{}", player->name(), amount);
        if (chat) chat->TargetMsgInfo("积分+" + std::to_string(amount));
    }
}

void PlayerItemMall::OnKilledEnemy(Entity* victim) {
    if (!ServerOnly() || !player) return;
    const auto* monster = dynamic_cast<const Monster*>(victim);
    if (!monster) return;
    const int32_t distance = std::abs(LevelOf(*monster) - LevelOf(*player));
    if (distance > rewardSureWithin &&
        (distance >= rewardFarthest || random().Range(rewardSureWithin, rewardFarthest) < distance)) {
        return;
    }
    coins += static_cast<int64_t>(static_cast<int32_t>(monster->monsterType.value()));
}

}  // namespace qinglan
