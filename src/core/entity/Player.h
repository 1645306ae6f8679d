// The player character: an Entity whose object carries one component per feature. It links them, so that every
// feature reaches every other through the player, and keeps the registries of the players in this world.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/entity/Entity.h"
#include "core/world/TravelPoint.h"
#include "platform/base/Color.h"
#include "platform/base/DateTime.h"
#include "platform/replication/SyncDictionary.h"
#include "platform/view/Key.h"
#include "platform/view/Sprite.h"

namespace qinglan {

class AnimatorController;
class BuffSkill;
class Experience;
class NetworkNavAgentRubberbanding2D;
class PlayerAttribute;
class PlayerAuction;
class PlayerChat;
class PlayerCrafting;
class PlayerGathering;
class PlayerGuild;
class PlayerIndicator;
class PlayerInventory;
class PlayerItemMall;
class PlayerMountControl;
class PlayerNpcRevive;
class PlayerNpcTeleport;
class PlayerNpcTrading;
class PlayerOwnerSyncVar;
class PlayerParty;
class PlayerCareerBonus;
class PlayerJewelry;
class PlayerPetControl;
class PlayerQuests;
class PlayerShop;
class PlayerSkills;
class PlayerTabTargeting;
class PlayerTrading;
class PlayerUpgrade;

class Player : public Entity {
public:
    Ref<PlayerGathering> gathering;
    Ref<Experience> experience;
    Ref<PlayerAttribute> attribute;
    Ref<PlayerAuction> auction;
    Ref<PlayerChat> chat;
    Ref<PlayerGuild> guild;
    Ref<PlayerCrafting> crafting;
    Ref<PlayerIndicator> indicator;
    Ref<PlayerInventory> inventory;
    Ref<PlayerItemMall> itemMall;
    Ref<PlayerMountControl> mountControl;
    Ref<PlayerParty> party;
    Ref<PlayerPetControl> petControl;
    Ref<PlayerQuests> quests;
    Ref<PlayerTrading> trading;
    Ref<PlayerShop> shop;
    Ref<PlayerNpcTrading> npcTrading;
    Ref<PlayerNpcRevive> npcRevive;
    Ref<PlayerNpcTeleport> npcTeleport;
    Ref<NetworkNavAgentRubberbanding2D> rubberbanding;
    Ref<Animator> weaponAnimator;
    Ref<PlayerTabTargeting> tabTargeting;
    Ref<PlayerUpgrade> upgrade;
    Ref<TextLabel> vipOverlay;
    Ref<PlayerOwnerSyncVar> ownerSyncVar;
    Ref<PlayerJewelry> jewelry;
    Ref<PlayerCareerBonus> careerBonus;

    Color nameOverlayDefaultColor{1, 1, 1, 1};
    Color nameOverlayOffenderColor{1, 0, 1, 1};
    Color nameOverlayMurdererColor{1, 0, 0, 1};
    Color nameOverlayPartyColor{0.341f, 0.965f, 0.702f, 1};
    Sprite classIcon;
    Sprite portraitIcon;
    int32_t combatEffectiveness = 0;
    // The display name of the character's career, or empty when its index names none.
    std::string CareerName() const;
    Synced<int32_t> vip{this};
    Synced<int32_t> career{this};
    std::string account;
    std::string className;
    DateTime lastDailyRefresh;
    DateTime lastAccountRefresh;
    Vec2 castDirection{};
    Vec2 mousePosition{};
    std::string requiredAmmo;
    SyncDictionary<std::string, double> itemCooldowns{this};
    float interactionRange = 1;
    Key cancelActionKey = Key::Escape;
    const BuffSkill* offenderBuff = nullptr;
    const BuffSkill* murdererBuff = nullptr;
    float attackToMoveRangeRatio = 0.8f;
    Synced<double> nextRiskyActionTime{this};
    Synced<Ref<Entity>> nextTarget{this};
    int32_t useSkillWhenCloser = -1;
    const AnimatorController* animatorController = nullptr;
    bool guildNameOverlay = false;
    std::set<std::string, std::less<>> cmdEvents;
    int32_t pendingSkill = -1;
    int32_t LieDetectorCount = 0;
    // The places that the paid warp may take the player to; the transfer panel offers them by index and name.
    std::vector<TravelPoint> transferDestinations;
    // Opens the presence-check panel on the owning client.
    Event<> onOpenLieDetector;

    Command<Ref<Object>> CmdSetTarget{this, "CmdSetTarget", &Player::SetTarget};
    Command<> CmdCancelAction{this, "CmdCancelAction", &Player::CancelAction};
    Command<> CmdRespawn{this, "CmdRespawn", &Player::Respawn};
    Command<> CmdReset{this, "CmdReset", &Player::ResetAction};
    Command<> CmdStun{this, "CmdStun", &Player::StunBriefly};
    Command<int32_t> transfer{this, "transfer", &Player::Transfer};
    Command<> AddLieDetector{this, "AddLieDetector", &Player::CountLieDetector};
    TargetRpc<std::string> TargetSendMessageToChat{this, "TargetSendMessageToChat", &Player::SendMessageToChat};
    TargetRpc<> TargetOpenLieDetector{this, "TargetOpenLieDetector", &Player::OpenLieDetector};

    void Describe(Fields& f) override;
    void OnStartLocalPlayer() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Every player in this world by character name: on the server all of them, on a client those it sees.
    static std::map<std::string, Ref<Player>, std::less<>>& onlinePlayers(World& world);
    // One of those of the account, on the server; none when it has none. A login asks at every attempt, so it is kept
    // by account rather than looked for among every player.
    static Player* OnlineOfAccount(World& world, std::string_view account);
    // The player that this process's client controls; none elsewhere.
    static Ref<Player>& localPlayer(World& world);

    // Seconds left of the category's cooldown; 0 for one never used.
    float GetItemCooldown(std::string_view category) const;
    void SetItemCooldown(const std::string& category, float seconds);

    // Network times: a player who fought lately may not leave at once.
    double allowedLogoutTime() const;
    double remainingLogoutTime() const;

    float speed() const override;
    float updateMoveSpeed() const;
    void CalculateCombatEffectiveness();
    bool CanAttack(const Entity& other) const override;
    bool IsOffender() const;
    bool IsMurderer() const;
    bool IsInnocent() const { return !IsOffender() && !IsMurderer(); }
    // Offered to the rules that judge an attack on the innocent; nothing calls them yet.
    void StartOffender();
    void StartMurderer();
    void OnAggro(Entity* aggressor) override;
    void OnDamageDealtTo(Entity* victim);
    void OnKilledEnemy(Entity* victim);
    void OnDeath() override;
    // The first empty bag slot, or -1 for a full bag.
    int32_t FindFreeInventorySlot() const;

    // How this player's name is drawn for the local player: marks first, then party; none without a local player.
    std::optional<Color> NameColor() const;

    // The server's state machine, evaluated once a frame while the player is observed.
    std::string_view UpdateServer() override;

    // What the owning client does.
    void UpdateClient() override;
    void UpdateOverlays() override;
    void OnInteract() override;
    void OnSkillFinished(const Skill& skill);
    // On the owning client: whether keyboard and stick may steer the player now.
    bool IsMovementAllowed() const;
    void LootAll();
    void VuqAutoMoveTo(Vec2 destination);
    void SwitchNameOverlay() { guildNameOverlay = !guildNameOverlay; }

    // A press of the pointer on a creature, handled in that creature's next update: a click selects, and a click on
    // the selected creature interacts with it.
    static void HandleClick(Entity& clicked);

private:
    void SetTarget(const Ref<Object>& chosen);
    void CancelAction();
    void Respawn();
    void ResetAction();
    void StunBriefly();
    void Transfer(int32_t destination);
    void CountLieDetector();
    void SendMessageToChat(const std::string& message);
    void OpenLieDetector();

    bool HasBuff(const BuffSkill* mark) const;
    void StartMark(const BuffSkill* mark);
    Vec2 NearestStartPosition() const;
    void Animate();
    // The class's own look, kept while a skin is worn so that taking the skin off brings it back.
    const AnimatorController* classLook = nullptr;
    // The skill requests of the owning client.
    void UseSkill(int skillIndex, bool ignoreState = false);
    void RequestSkill(int skillIndex);

    // The state machine's parts (PlayerStateMachine.cpp).
    bool EventCancelAction();
    bool EventRespawn();
    bool EventTradeStarted() const;
    bool EventTradeDone() const;
    bool EventCraftingStarted();
    bool EventCraftingDone() const;
    bool EventGatheringStarted();
    bool EventGatheringCancel();
    bool EventGatheringDone() const;
    bool EventSkillCorrection() const;
    bool IsMounted() const;
    bool CurrentSkillCancelsIfTargetDied() const;
    void CancelCast();
    void ResetMovement();
    void TakeUpNextTarget();
    void StartTrade();
    void EndTrade();
    void DiscardCraftingRequest();
    void DiscardGatheringRequest();
    std::string_view UpdateServer_IDLE();
    std::string_view UpdateServer_MOVING();
    std::string_view UpdateServer_CASTING();
    std::string_view UpdateServer_STUNNED();
    std::string_view UpdateServer_TRADING();
    std::string_view UpdateServer_CRAFTING();
    std::string_view UpdateServer_GATHERING();
    std::string_view UpdateServer_DEAD();
};

}  // namespace qinglan
