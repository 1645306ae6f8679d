#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "items/MonsterInventory.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/PlayerStorage.h"
#include "items/ScriptableItem.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/widgets/Selectable.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UISetting.h"
#include "ui/npc/UINpcDialogue.h"
#include "ui/pets/UIPet.h"
#include "ui/storage/UILoot.h"
#include "ui/storage/UIStorage.h"

namespace qinglan {
namespace {

// The shipped world and interface, in a scene whose network needs no login, so that a test's player walks straight in.
std::shared_ptr<const Content> Shipped() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"}, .files = {{"shots.yaml", R"(
name: ShotVillage
NetworkManager: { visRange: 20 }
UIItemRarity: { types: [{ rarity: 默认, color: "#FFFFFF" }, { rarity: 普通, color: "#B8B8B8" }] }
children:
  World: { base: Meadow }
  Interface:
    base: Interface
    children: { Connection: { active: false, children: { Login: { base: LoginScreen } } } }
)"}}});
    return content;
}

// The shipped interface on a player's screen, one picture for each window, to be looked at.
class ControlsShots : public testing::Test {
protected:
    Stage stage{Shipped(), "ShotVillage"};
    Player& kai = Enter();
    Peer& client = stage.Join(kai.object());
    ScreenShooter shots{client, {1280, 720}};

    template <class T>
    T& On() {
        return *client.FindAll<T>().front();
    }
    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {8, 6});
        player.object().name = "Kai";
        auto& bag = *player.object().Get<PlayerInventory>();
        for (int i = 0; i < bag.size; ++i) bag.slots.Add({});
        auto& worn = *player.object().Get<PlayerEquipment>();
        for (size_t i = 0; i < worn.slotInfo.size(); ++i) worn.slots.Add({});
        for (const ScriptableSkill* known : player.skills->skillTemplates) {
            player.skills->skills.Add(Skill(*known, player.now()));
        }
        player.health->SetCurrent(player.health->max() / 2);
        return player;
    }
    Item Made(std::string_view name) const { return Item(*stage.server.content().Find<ScriptableItem>(name)); }
};

TEST_F(ControlsShots, TheTouchControlsHotbarAndShortcuts) {
    kai.object().Get<PlayerInventory>()->slots.Set(0, ItemSlot(Made("草药"), 4));
    stage.Settle();
    client.FindAll<PlayerSkillbar>().front()->slots[1].reference = "草药";
    client.FindAll<PlayerSkillbar>().front()->slots[2].reference = "草药";
    stage.Frames();
    EXPECT_FALSE(shots.Take("controls-hud").empty());
}

TEST_F(ControlsShots, LootStorageDialoguePetAndSettingsWindows) {
    Monster& slime = *stage.server.FindAll<Monster>().front();
    slime.movement->Warp({9.2f, 6});
    stage.Run(1);
    slime.health->SetCurrent(0);  // rolls its own loot first
    slime.SetGold(120);
    auto& loot = *slime.object().Get<MonsterInventory>();
    loot.slots.Add(ItemSlot(Made("草药"), 3));
    kai.target = Ref<Entity>{&slime};
    stage.Settle();
    On<UILoot>().Show();
    stage.Frames();
    EXPECT_TRUE(On<UILoot>().IsShown());
    shots.Take("controls-loot");
    Npc& elder = *stage.server.FindAll<Npc>().front();
    On<UILoot>().Hide();
    kai.movement->Warp(elder.position() + Vec2{1.1f, 0});
    kai.target = Ref<Entity>{&elder};
    auto& storage = *kai.object().Get<PlayerStorage>();
    for (int i = 0; i < 12; ++i) {
        storage.storageSize = storage.storageSize + 1;
        storage.slots.Add({});
    }
    storage.slots.Set(2, ItemSlot(Made("草药"), 7));
    storage.goldInStorage = 1234567;
    stage.Run(1);
    On<UINpcDialogue>().Show();
    stage.Frames();
    shots.Take("controls-dialogue");
    On<UINpcDialogue>().Hide();
    On<UIStorage>().Show();
    stage.Frames();
    shots.Take("controls-storage");
    On<UIStorage>().ButtonStorageExpand->onClick.Invoke();
    stage.Frames();
    shots.Take("controls-storage-buy");
    On<UIStorage>().Hide();

    On<UIPet>().Show();
    stage.Frames();
    shots.Take("controls-pet");
    On<UIPet>().Hide();
    On<UISetting>().Show();
    stage.Frames();
    shots.Take("controls-settings");
}

}  // namespace
}  // namespace qinglan
