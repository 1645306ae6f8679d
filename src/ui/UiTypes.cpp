/*
 * Hands the panels' component classes to the type registry, which is how content gets to name
 * them. The classes travel as template arguments, so each must be declared by one of the headers
 * included here. A call groups the classes of an area, often a window with the rows or slots it
 * fills. The function holds no state and only passes the lists on to the registry it is given. A
 * new component class that layouts are to use needs both its include and a place in one of these
 * calls.
 */
#include "ui/UiTypes.h"

#include "platform/scene/content/TypeRegistry.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIPopup.h"
#include "ui/UIShowToolTip.h"
#include "ui/UISmallBehaviours.h"
#include "ui/UIWindow.h"
#include "ui/UniversalSlot.h"
#include "ui/auction/UIAuction.h"
#include "ui/awakening/UIRarityUpgrade.h"
#include "ui/character/UICharacterInfo.h"
#include "ui/character/UIEquipment.h"
#include "ui/character/UISkills.h"
#include "ui/chat/UIChat.h"
#include "ui/chat/UIChatEntry.h"
#include "ui/connection/UICharacterCreation.h"
#include "ui/connection/UICharacterSelection.h"
#include "ui/connection/UILogin.h"
#include "ui/connection/UILoginExtended.h"
#include "ui/connection/UIStartSetting.h"
#include "ui/controls/ActivateObjects.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UIMobileControl.h"
#include "ui/controls/UISetting.h"
#include "ui/controls/UIShortcuts.h"
#include "ui/controls/UISkillbar.h"
#include "ui/controls/UISkillbarSlot.h"
#include "ui/crafting/UICrafting.h"
#include "ui/gathering/GatheringLinks.h"
#include "ui/gathering/UIGathering.h"
#include "ui/gathering/UILivingSkillsInfo.h"
#include "ui/gem/BenchLinks.h"
#include "ui/gem/UIGemUpgrade.h"
#include "ui/guild/UIGuild.h"
#include "ui/guild/UINpcGuildManagement.h"
#include "ui/hud/CameraMMO2D.h"
#include "ui/hud/HudControls.h"
#include "ui/hud/UIBuffs.h"
#include "ui/hud/UITarget.h"
#include "ui/hud/UIVitals.h"
#include "ui/inventory/UIInventory.h"
#include "ui/itemmall/UIAdvertCard.h"
#include "ui/itemmall/UIDailyRewards.h"
#include "ui/itemmall/UIItemMall.h"
#include "ui/npc/MinigameLinks.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/npc/UINpcHelp.h"
#include "ui/npc/WindowLinks.h"
#include "ui/party/UIParty.h"
#include "ui/party/UIPartyHUD.h"
#include "ui/pets/UIPet.h"
#include "ui/potence/UIPotence.h"
#include "ui/quests/UINpcQuestExtended.h"
#include "ui/quests/UINpcQuests.h"
#include "ui/quests/UIQuestExtended.h"
#include "ui/quests/UIQuestLogExtened.h"
#include "ui/quests/UIQuests.h"
#include "ui/ranking/UIRankList.h"
#include "ui/shop/ShopLinks.h"
#include "ui/shop/ShopWidgets.h"
#include "ui/shop/UINpcRevive.h"
#include "ui/shop/UINpcTrading.h"
#include "ui/shop/UITransfer.h"
#include "ui/stall/UIPlayerShop.h"
#include "ui/storage/UILoot.h"
#include "ui/storage/UIStorage.h"
#include "ui/trading/UIPlayerTrading.h"
#include "ui/upgrade/UIUpgrade.h"
#include "ui/upgrade/UpgradeLinks.h"

namespace qinglan {

// One line for each area of panels, so that areas are added side by side.
void AddUiTypes(TypeRegistry& types) {
    // The parts that other areas build on. UniversalSlot holds references to a UIShowToolTip and a
    // UIDragAndDropable, so a template of that slot can carry all three classes.
    types.Add<UIShowToolTip, UIDragAndDropable, UIWindow, UniversalSlot, UIPopup, UIConfirmation, UIInfoPanel,
              UIKeepInScreen, UIImageMouseoverColor, DisableAfter>();
    types.Add<UIStartSetting, UILogin, UILoginExtended, UICharacterSelection, UICharacterCreation>();
    types.Add<UIHealthMana, UIExperienceBar, UIPortrait, UICastBar, UIBuffSlot, UIBuffs, UITarget, UILatency, UIMinimap,
              UIRespawn, PlayerReset, CameraMMO2D, UIInventorySlot, UIInventory, UIEquipmentSlot, UIEquipment,
              UITargetEquipment, UICharacterInfo, UISkillSlot, UISkills>();
    // UIStorage has no slot class beside it, because storage lists use the shared UniversalSlot
    // from the first call. UILoot brings its own UILootSlot.
    types.Add<ActivateObjects, PlayerSkillbar, UISkillbar, UISkillbarSlot, UIMobileControl, UIShortcuts, UISetting,
              MusicControler, UILoot, UILootSlot, UIStorage, UIPet, UIPetStatus, UINpcDialogue, UINpcHelp, NpcHelp,
              WindowLinks>();
    types.Add<UIChat, UIChatEntry>();
    types.Add<UIRankList, CombatEffectivenessSlot>();
    // The window and its row belong together: UIAuction makes its rows from a template of
    // UIAuctionSlot and fills in only those children on which it finds that class.
    types.Add<UIAuction, UIAuctionSlot>();
    types.Add<UINpcGuildManagement, UIGuild, UIGuildMemberSlot, UIGuildInvite>();
    types.Add<UIPartyHUDMemberSlot, UIPartyHUD, UIPartyMemberSlot, UIParty, UIPartyInvite>();
    types.Add<UIQuestRow, UIQuestSlot, UIQuests, UIQuestExtended, UIQuestsLog, UIQuestLogExtened, UINpcQuestExtended,
              UINpcQuestSlot, UINpcQuests>();
    types.Add<UIItemMall, UIItemMallSlot, UIAdvertCard, UIDailyRewards, UIDaySlot>();
    types.Add<UICraftingIngredientSlot, UICrafting>();
    types.Add<UIPlayerTradeRequest, UIPlayerTradingSlot, UIPlayerTrading, UIPlayerShopSlot, UIPlayerShop,
              UIPlayerShopListing>();
    types.Add<UINpcTradingSlot, UINpcTrading, UINpcHonorShop, UINpcRevive, UITransfer, ShopLinks>();
    // UIUpgradeSlot serves more than this area: the rarity bench draws its single slot with the
    // same class, so taking it out here would touch that window as well.
    types.Add<UIUpgradeSlot, UIUpgrade, UpgradeLinks>();
    // Gathering results are shown in UniversalSlot too, so no slot class is listed here.
    types.Add<UIGathering, GatheringLinks>();
    types.Add<UIPotenceSlot, UIPotence>();
    types.Add<UIRarityUpgrade, UIGemUpgrade, BenchLinks>();
    // The names must match the class declarations letter for letter, including the small first
    // letter of listLivingSkills.
    types.Add<listLivingSkills, UILivingSkillsInfo>();
    // A call may hold a single class, so a small area still gets a line of its own.
    types.Add<MinigameLinks>();
}

}  // namespace qinglan
