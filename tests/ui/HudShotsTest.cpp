#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "support/Places.h"
#include "support/Shots.h"
#include "support/Stage.h"
#include "ui/character/UICharacterInfo.h"
#include "ui/character/UIEquipment.h"
#include "ui/character/UISkills.h"
#include "ui/inventory/UIInventory.h"

namespace qinglan {
namespace {

// The shipped world and interface without logins: a character stands in the village with its windows to open.
std::shared_ptr<const Content> VillageWithInterface() {
    static const std::shared_ptr<const Content> content = LoadContent(
        GameTypes(), {.folders = {ProjectFolder() / "content"},
                      .files = {{"HudStage.yaml",
                                 "name: HudStage\nNetworkManager: { visRange: 30 }\n"
                                 "UIItemRarity:\n  types: [{ rarity: 默认, color: \"#A89274\" },"
                                 " { rarity: 普通, color: \"#FFFFFF\" }]\n"
                                 "children:\n  World: { base: Meadow }\n  Interface: { base: Interface }\n"
                                 "  Eye: { Camera: { isMain: true, size: 7 }, CameraMMO2D: { damp: 2 } }\n"}}});
    return content;
}

template <class T>
T& The(Peer& peer) {
    return *peer.FindAll<T>().front();
}

TEST(HudShots, TheHeadsUpDisplayAndTheCharactersWindowsAsAPlayerSeesThem) {
    Stage stage{VillageWithInterface(), "HudStage"};
    Player& hero = stage.server.Make<Player>("Warrior", {8, 6});
    hero.object().name = "青岚";
    hero.health->SetCurrent(hero.health->max() * 3 / 4);
    hero.mana->SetCurrent(hero.mana->max() / 2);
    hero.SetGold(12345);
    PlayerInventory& bag = *hero.inventory;
    for (int i = 0; i < bag.size; ++i) bag.slots.Add({});
    const auto item = [&](std::string_view name) { return Item(*stage.server.content().Find<ScriptableItem>(name)); };
    bag.slots.Set(0, ItemSlot(item("小红药"), 12));
    bag.slots.Set(1, ItemSlot(item("草药"), 5));
    bag.slots.Set(2, ItemSlot(item("皮帽"), 1));
    bag.slots.Set(3, ItemSlot(item("狼牙"), 37));
    auto& worn = *hero.object().Get<PlayerEquipment>();
    for (size_t i = 0; i < worn.slotInfo.size(); ++i) worn.slots.Add({});
    worn.slots.Set(0, ItemSlot(item("木剑"), 1));
    for (const ScriptableSkill* known : hero.skills->skillTemplates) hero.skills->skills.Add(Skill(*known, 0));
    Peer& client = stage.Join(hero.object());
    Monster& wolf = stage.Spawn<Monster>("Wolf", {10, 6});
    hero.target = Ref<Entity>{&wolf};
    stage.Run(1);

    // The start screen follows a network manager of the login's kind, which this stage has not got.
    for (CanvasScaler* canvas : client.FindAll<CanvasScaler>()) {
        if (canvas->object().name == "Connection") canvas->object().SetActive(false);
    }
    const Vec2 size{1280, 720};
    ScreenShooter shooter{client, size};
    shooter.Take("hud");

    const auto shoot = [&](UIPanel& panel, const std::string& name) {
        panel.Show();
        stage.Frames(2);
        shooter.Take(name);
        panel.Hide();
    };
    shoot(The<UIInventory>(client), "hud-bag");
    shoot(The<UIEquipment>(client), "hud-equipment");
    shoot(The<UICharacterInfo>(client), "hud-character");
    shoot(The<UISkills>(client), "hud-skills");
}

}  // namespace
}  // namespace qinglan
