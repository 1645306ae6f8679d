/*
 * Joins the player's many components and keeps the registry that finds a player by name, by
 * account, or as the local one of a world. Start enters the player there and OnDestroy takes it
 * out under the same keys. Between the two, the methods derive speed and combat power, decide whom
 * the player may fight, and handle requests such as targeting, respawning and transfer. Those that
 * change game state mostly turn back at once when they do not run on the server.
 */
#include "core/entity/Player.h"

#include "core/combat/Combat.h"
#include "core/entity/Monster.h"
#include "core/entity/PlayerIndicator.h"
#include "core/entity/PlayerOwnerSyncVar.h"
#include "core/entity/PlayerTabTargeting.h"
#include "core/movement/Movement.h"
#include "core/movement/NetworkNavAgentRubberbanding2D.h"
#include "core/pets/Mount.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerMountControl.h"
#include "core/pets/PlayerPetControl.h"
#include "core/shared/AddonHooks.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "core/vitals/PlayerAttribute.h"
#include "economy/auction/PlayerAuction.h"
#include "economy/career/PlayerCareerBonus.h"
#include "economy/crafting/PlayerCrafting.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/itemmall/PlayerItemMall.h"
#include "economy/jewelry/PlayerJewelry.h"
#include "economy/services/PlayerNpcRevive.h"
#include "economy/services/PlayerNpcTeleport.h"
#include "economy/shop/PlayerNpcTrading.h"
#include "economy/stall/PlayerShop.h"
#include "economy/trading/PlayerTrading.h"
#include "economy/upgrade/PlayerUpgrade.h"
#include "items/PlayerInventory.h"
#include "net/NetworkManagerMMO.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/Animator.h"
#include "platform/view/AnimatorController.h"
#include "platform/view/TextLabel.h"
#include "social/chat/PlayerChat.h"
#include "social/guild/PlayerGuild.h"
#include "social/party/PlayerParty.h"
#include "social/quests/PlayerQuests.h"

namespace qinglan {
namespace {

constexpr double nameOverlayPeriod = 5;
constexpr double briefStun = 0.15;

// Held as a service of the world, so that two worlds in one process keep separate players. A name
// leads to one player, while an account may have several entries for a time. The transparent
// comparison allows a lookup by string_view without building a string.
struct PlayerRegistry {
    std::map<std::string, Ref<Player>, std::less<>> onlinePlayers;
    std::multimap<std::string, Ref<Player>, std::less<>> byAccount;  // each one there from its start to its destruction
    Ref<Player> localPlayer;
};

}  // namespace

// The components linked here are optional, so the methods below test such a link before they use
// it.
void Player::Describe(Fields& f) {
    Entity::Describe(f);
    f.optionalLink("gathering", gathering);
    f.optionalLink("experience", experience);
    f.optionalLink("attribute", attribute);
    f.optionalLink("auction", auction);
    f.optionalLink("chat", chat);
    f.optionalLink("guild", guild);
    f.optionalLink("crafting", crafting);
    f.optionalLink("indicator", indicator);
    f.optionalLink("inventory", inventory);
    f.optionalLink("itemMall", itemMall);
    f.optionalLink("party", party);
    f.optionalLink("quests", quests);
    f.optionalLink("trading", trading);
    f.optionalLink("shop", shop);
    f.optionalLink("npcTrading", npcTrading);
    f.optionalLink("npcRevive", npcRevive);
    f.optionalLink("npcTeleport", npcTeleport);
    f.optionalLink("rubberbanding", rubberbanding);
    f.optionalLink("mountControl", mountControl);
    f.optionalLink("petControl", petControl);
    f.value("weaponAnimator", weaponAnimator);
    f.optionalLink("tabTargeting", tabTargeting);
    f.optionalLink("upgrade", upgrade);
    f.value("vipOverlay", vipOverlay);
    f.optionalLink("ownerSyncVar", ownerSyncVar);
    f.optionalLink("jewelry", jewelry);
    f.optionalLink("careerBonus", careerBonus);
    f.value("nameOverlayDefaultColor", nameOverlayDefaultColor);
    f.value("nameOverlayOffenderColor", nameOverlayOffenderColor);
    f.value("nameOverlayMurdererColor", nameOverlayMurdererColor);
    f.value("nameOverlayPartyColor", nameOverlayPartyColor);
    f.value("classIcon", classIcon);
    f.value("portraitIcon", portraitIcon);
    f.value("vip", vip);
    f.value("career", career);
    f.value("account", account);
    f.value("className", className);
    f.value("requiredAmmo", requiredAmmo);
    f.value("interactionRange", interactionRange);
    f.value("cancelActionKey", cancelActionKey);
    f.value("offenderBuff", offenderBuff);
    f.value("murdererBuff", murdererBuff);
    f.value("attackToMoveRangeRatio", attackToMoveRangeRatio);
    f.value("animatorController", animatorController);
    f.value("guildNameOverlay", guildNameOverlay);
    f.value("transferDestinations", transferDestinations);
    f.value("onOpenLieDetector", onOpenLieDetector);
    f.listener("OnDamageDealtTo", &Player::OnDamageDealtTo);
    f.listener("OnKilledEnemy", &Player::OnKilledEnemy);
    f.listener("OnSkillFinished", &Player::OnSkillFinished);
    f.listener("LootAll", &Player::LootAll);
}

std::map<std::string, Ref<Player>, std::less<>>& Player::onlinePlayers(World& world) {
    return world.Service<PlayerRegistry>().onlinePlayers;
}

Player* Player::OnlineOfAccount(World& world, std::string_view account) {
    const auto& byAccount = world.Service<PlayerRegistry>().byAccount;
    const auto [first, last] = byAccount.equal_range(account);
    for (auto entry = first; entry != last; ++entry) {
        // An entry whose reference has gone empty is skipped, so the result is the first player of
        // the account that still exists, or null.
        if (entry->second) return entry->second.get();
    }
    return nullptr;
}

// Returned by reference so that the caller can also set it. It is empty where no local player
// exists, and callers such as OnInteract test for that.
Ref<Player>& Player::localPlayer(World& world) {
    return world.Service<PlayerRegistry>().localPlayer;
}

void Player::Start() {
    Entity::Start();
    // The name and the account must be set before this point and stay the same until OnDestroy,
    // which looks up both entries by them. A second player of the same name takes over the entry
    // here, whereas the account map keeps both.
    onlinePlayers(world())[name()] = this;
    world().Service<PlayerRegistry>().byAccount.emplace(account, this);
    InvokeRepeating("SwitchNameOverlay", nameOverlayPeriod, nameOverlayPeriod, [this] { SwitchNameOverlay(); });
}

void Player::OnDestroy() {
    auto& online = onlinePlayers(world());
    // A newer player of the same name keeps its entry.
    if (const auto found = online.find(name()); found != online.end() && found->second.get() == this) {
        online.erase(found);
    }
    auto& byAccount = world().Service<PlayerRegistry>().byAccount;
    const auto [first, last] = byAccount.equal_range(account);
    for (auto entry = first; entry != last;) {
        // erase returns the entry after the removed one, so the loop steps in this line and not in
        // its head; advancing an erased iterator would be undefined.
        entry = entry->second.get() == this ? byAccount.erase(entry) : std::next(entry);
    }
    Ref<Player>& local = localPlayer(world());
    // Cleared only if it is this player, since another may have become the local one already.
    if (local.get() == this) local = nullptr;
}

// What is stored is the end of the cooldown, not what is left of it, so nothing has to count down.
// A cooldown of 8 seconds set at time 100 ends at 108; at 103 this gives 5, and from 108 on it
// gives 0. A category never used gives 0 too.
float Player::GetItemCooldown(std::string_view category) const {
    const double* end = itemCooldowns.Find(std::string{category});
    return end && *end > now() ? static_cast<float>(*end - now()) : 0;
}

void Player::SetItemCooldown(const std::string& category, float seconds) {
    if (!ServerOnly()) return;
    itemCooldowns.Set(category, now() + seconds);
}

double Player::allowedLogoutTime() const {
    const Ref<NetworkManagerMMO> manager = NetworkManagerMMO::singleton(world());
    // Each new fight moves lastCombatTime and with it this limit. Without a network manager there
    // is no delay.
    return lastCombatTime + (manager ? double{manager->combatLogoutDelay} : 0);
}

// With the last combat at 50 and a delay of 10, logout is allowed from 60, so at 54 this gives 6
// and later 0.
double Player::remainingLogoutTime() const {
    const double allowed = allowedLogoutTime();
    return now() < allowed ? allowed - now() : 0;
}

namespace {

// The mount that carries the player now: out, and alive.
const Mount* Carrier(const Ref<PlayerMountControl>& control) {
    // A mount that is out but has died does not count, so the player falls back to the speed of
    // its own feet.
    if (!control || !control->activeMount) return nullptr;
    const Mount& mount = *control->activeMount;
    return mount.health->current() > 0 ? &mount : nullptr;
}

}  // namespace

float Player::speed() const {
    if (const Mount* mount = Carrier(mountControl)) return mount->speed();
    return Entity::speed();
}

float Player::updateMoveSpeed() const {
    if (const Mount* mount = Carrier(mountControl)) {
        // While mounted, only the mount's speed and its own hooks count; the player's updates and
        // bonuses below are left out.
        return ExtendeUtils::InvokeManyFloatWithValue(*mount, "MountSpeedUpdate_", mount->speed());
    }
    // The updates work on the base speed first, and the bonuses are added to their result, so an
    // update does not scale a bonus.
    const float updated = ExtendeUtils::InvokeManyFloatWithValue(*this, "PlayerSpeedUpdate_", Entity::speed());
    return updated + ExtendeUtils::InvokeManyFloat(*this, "PlayerSpeedBonus_");
}

void Player::CalculateCombatEffectiveness() {
    const int32_t L = level->current;
    const int32_t A = combat->ATK();
    // Only one of the two attack kinds counts, chosen by the kind of damage the player deals.
    const int32_t P = combat->magicDamage ? combat->MATK() : combat->PATK();
    // The division comes last, so that the percentage of the level is not lost to integer
    // rounding. At level 10 with A = 20 and P = 30 this is 110 * (300 + 300) / 100 = 660.
    const int32_t attack = WrapMultiply(WrapAdd(L, 100), WrapAdd(WrapMultiply(15, A), WrapMultiply(10, P))) / 100;
    const float part1 =
        static_cast<float>(health->max()) / 1.5f + static_cast<float>(WrapMultiply(10, health->recoveryRate())) +
        static_cast<float>(WrapMultiply(15, combat->defense())) +
        static_cast<float>(WrapAdd(mana->max(), WrapMultiply(10, mana->recoveryRate()))) + static_cast<float>(attack);

    const float anti = (combat->antiCritPercentBonus() + combat->antiBlockPercentBonus()) * 150;
    const auto accuracyAndDodge = static_cast<float>(WrapAdd(combat->accuracy(), combat->dodge()));
    const float block = combat->blockChance() * static_cast<float>(combat->baseBlockStrength);
    const float critical = combat->criticalChance() * static_cast<float>(combat->critDamage());
    // The weight of these values grows with the level: at level 1 the factor L - 1 makes the whole
    // part 0, at level 10 it is 9 * 10 / 100 = 0.9, and at level 50 it is 24.5.
    const float part2 =
        (anti + accuracyAndDodge + block + critical) * static_cast<float>(L - 1) * static_cast<float>(L) / 100;

    combatEffectiveness = Truncate(double{part1 + part2}) / 15;
}

// The general rules of Entity come first. Monsters may then be fought anywhere, while anything
// else needs both sides to stand in a PK zone. Whatever is not a monster, player, pet or mount is
// refused at the end.
bool Player::CanAttack(const Entity& other) const {
    if (!Entity::CanAttack(other)) return false;
    if (dynamic_cast<const Monster*>(&other)) return true;
    if (!inPKZone || !other.inPKZone) return false;
    if (const auto* player = dynamic_cast<const Player*>(&other)) {
        // Party members are spared, and a player without a party component has none to spare.
        return !party || !party->party.value().Contains(player->name());
    }
    // Pets and mounts are fought as their owners are; one's own never.
    if (const auto* pet = dynamic_cast<const Pet*>(&other)) {
        const bool own = petControl && petControl->activePet.get() == pet;
        // Asking again about the owner applies the zone and party rules to it as well, so a party
        // member's pet is spared and a pet cannot be fought while its owner is outside the PK
        // zone. A pet without an owner is refused.
        return !own && pet->owner && CanAttack(*pet->owner);
    }
    if (const auto* mount = dynamic_cast<const Mount*>(&other)) {
        const bool own = mountControl && mountControl->activeMount.get() == mount;
        return !own && mount->owner && CanAttack(*mount->owner);
    }
    return false;
}

bool Player::HasBuff(const BuffSkill* mark) const {
    if (!mark || !skills) return false;
    // A buff carries the hash of its skill, so the mark is recognised by that and not by its
    // address. FindIndex gives -1 when no buff matches.
    return skills->buffs.FindIndex([mark](const Buff& buff) { return buff.hash.value() == mark->hash(); }) != -1;
}

// Does nothing when no mark is authored, so a player without these buffs is never an offender or a
// murderer.
void Player::StartMark(const BuffSkill* mark) {
    if (!ServerOnly()) return;
    if (!mark || !skills) return;
    skills->AddOrRefreshBuff(Buff{*mark, 1, now()});
}

void Player::StartOffender() {
    StartMark(offenderBuff);
}

void Player::StartMurderer() {
    StartMark(murdererBuff);
}

bool Player::IsOffender() const {
    return HasBuff(offenderBuff);
}

bool Player::IsMurderer() const {
    return HasBuff(murdererBuff);
}

void Player::OnAggro(Entity* aggressor) {
    if (!ServerOnly()) return;
    // Only a pet that defends its owner hears of it; the player's own aggro event stays quiet.
    if (!petControl || !petControl->activePet) return;
    Pet& pet = *petControl->activePet;
    // A pet may still decline: its own OnAggro decides what becomes of the aggressor.
    if (pet.defendOwner) pet.OnAggro(aggressor);
}

void Player::OnDamageDealtTo(Entity* victim) {
    if (!ServerOnly()) return;
    // The first player to hit a monster owns its loot.
    if (auto* monster = dynamic_cast<Monster*>(victim); monster && !monster->attackedBy()) monster->SetAttackedBy(this);
}

void Player::OnKilledEnemy(Entity*) {}

void Player::OnDeath() {
    if (!ServerOnly()) return;
    Entity::OnDeath();
    ResetMovement();
}

// A slot is free when its amount is 0. The result is -1 when the inventory is full and also when
// there is none, so it must be tested before it is used as an index.
int32_t Player::FindFreeInventorySlot() const {
    if (!inventory) return -1;
    return inventory->slots.FindIndex([](const ItemSlot& slot) { return slot.amount == 0; });
}

// Idle, moving and stunned players change their target at once. During a cast the choice waits in
// nextTarget, so that the running skill keeps the target it was started on. In other states, such
// as dead, the choice is ignored.
void Player::SetTarget(const Ref<Object>& chosen) {
    if (!chosen) return;
    Entity* entity = chosen->Get<Entity>();
    if (state() == EntityState::idle || state() == EntityState::moving || state() == EntityState::stunned) {
        // The owner's client may have aimed its own copy elsewhere (a self-aimed cast does so before the server has
        // its say): choosing what the server already holds tells the client again.
        if (target.get() == entity) {
            target.Resend();
        } else {
            target = entity;
        }
    } else if (state() == EntityState::casting) {
        nextTarget = entity;
    }
}

// Only notes the request by name; neither the state nor the cast changes here.
void Player::CancelAction() {
    cmdEvents.emplace("CancelAction");
}

void Player::Respawn() {
    cmdEvents.emplace("Respawn");
}

// Drops the target, the cast and the movement together, so that nothing begun earlier goes on by
// itself.
void Player::ResetAction() {
    target = nullptr;
    if (skills) skills->CancelCast();
    ResetMovement();
    if (movement) movement->Reset();
}

void Player::StunBriefly() {
    // The later end wins, so a brief stun cannot shorten a longer one. At time 10 the brief one
    // would end at 10.15, and a stun that lasts until 12 stays at 12.
    stunTimeEnd = std::max(now() + briefStun, stunTimeEnd);
    target = nullptr;
}

void Player::Transfer(int32_t destination) {
    // Only the authored places: a warp to any point the client names would walk through every wall.
    if (destination < 0 || destination >= static_cast<int32_t>(transferDestinations.size())) return;
    // A transfer costs one coin. The place is checked before this, so a wrong index costs nothing,
    // and a player without coins stays where it is.
    if (!itemMall || itemMall->coins <= 0) return;
    itemMall->coins -= 1;
    if (movement) movement->Warp(transferDestinations[destination].position);
}

void Player::CountLieDetector() {
    LieDetectorCount = WrapAdd(LieDetectorCount, 1);
}

void Player::SendMessageToChat(const std::string& message) {
    if (chat) chat->AddMsgInfo(message);
}

void Player::OpenLieDetector() {
    onOpenLieDetector.Invoke();
}

// Empty when the player has no career component.
std::string Player::CareerName() const {
    return careerBonus ? careerBonus->CareerName() : std::string{};
}

}  // namespace qinglan
