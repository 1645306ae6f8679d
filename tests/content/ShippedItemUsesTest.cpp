// The shipped world's usable items, each used from the bag through the server as a player would: what it does, and
// that it is used up (or kept) as its tooltip promises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/pets/Mount.h"
#include "core/pets/PlayerMountControl.h"
#include "core/skills/PlayerSkills.h"
#include "core/skills/ScriptableSkill.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/gathering/PlayerGathering.h"
#include "economy/services/PlayerNpcRevive.h"
#include "items/PlayerEquipment.h"
#include "items/PlayerInventory.h"
#include "items/ScriptableItem.h"
#include "platform/scene/content/ContentLoader.h"
#include "platform/view/Animator.h"
#include "social/quests/PlayerQuests.h"
#include "support/Arrival.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The shipped templates and map in a scene without logins, so that a test's client can join at once.
std::shared_ptr<const Content> OpenMeadow() {
    static const std::shared_ptr<const Content> content =
        LoadContent(GameTypes(), {.folders = {ProjectFolder() / "content"},
                                  .files = {{"OpenMeadow.yaml",
                                             "name: OpenMeadow\nNetworkManager:\nUIItemRarity:\n"
                                             "children:\n  World: { base: Meadow }\n"}}});
    return content;
}

// The village as the map draws it, in tiles.
bool InVillage(Vec2 p) {
    return p.x >= 1 && p.x <= 23 && p.y >= 1 && p.y <= 19;
}

class ShippedItemUses : public testing::Test {
public:
    Stage stage{OpenMeadow(), "OpenMeadow"};
    Player* hero = nullptr;
    Peer* client = nullptr;

    void Enter(const char* playerClass, Vec2 at, int level = 1) {
        hero = &stage.server.Make<Player>(playerClass, at);
        hero->object().name = "阿青";
        hero->level->current = level;
        hero->health->SetCurrent(hero->health->max());
        hero->mana->SetCurrent(hero->mana->max());
        AddBagSlots(*hero);
        AddWornSlots(*hero);
        LearnSkills(*hero);
        client = &stage.Join(hero->object());
        stage.Settle();
    }

    PlayerInventory& Bag() { return *hero->object().Get<PlayerInventory>(); }

    const ScriptableItem& Item(std::string_view name) {
        for (const ScriptableItem* item : ScriptableItem::All(stage.server.content())) {
            if (item->name() == name) return *item;
        }
        throw std::logic_error("no item " + std::string{name});
    }

    void Give(int slot, std::string_view name, int amount = 1) {
        Bag().slots.Set(slot, ItemSlot(qinglan::Item(Item(name)), amount));
    }

    int Count(std::string_view name) {
        int count = 0;
        for (const ItemSlot& slot : Bag().slots) {
            if (slot.amount > 0 && slot.item.name() == name) count += slot.amount;
        }
        return count;
    }

    void Use(int slot) {
        client->See(Bag())->CmdUseItem(slot);
        stage.Settle();
    }

    int Around(std::string_view monsterName, Vec2 at, float radius) {
        int count = 0;
        for (const Monster* monster : stage.server.FindAll<Monster>()) {
            if (monster->displayName() == monsterName && Distance(monster->position(), at) <= radius) ++count;
        }
        return count;
    }

    const Npc& NpcNamed(std::string_view name) {
        for (const Npc* npc : stage.server.FindAll<Npc>()) {
            if (npc->displayName() == name) return *npc;
        }
        throw std::logic_error("no " + std::string{name} + " in the village");
    }
};

// Each item used once from the bag, out in the field: what the player then finds, and that one was spent.
TEST_F(ShippedItemUses, EachItemDoesWhatItsTooltipSaysAndIsUsedUp) {
    struct Case {
        const char* item;
        std::function<void(ShippedItemUses&)> before;
        std::function<bool(ShippedItemUses&)> done;
    };
    const Vec2 field{33, 15};
    int slimesBefore = 0;
    int32_t fishBefore = 0;
    const std::vector<Case> cases = {
        {"回城卷轴", nullptr, [](ShippedItemUses& t) { return InVillage(t.hero->position()); }},
        {"力量药剂", nullptr,
         [](ShippedItemUses& t) {
             return std::ranges::any_of(t.hero->skills->buffs,
                                        [](const Buff& buff) { return buff.name() == "StrengthTonic"; });
         }},
        {"狩猎告示", nullptr,
         [](ShippedItemUses& t) { return t.hero->object().Get<PlayerQuests>()->GetIndexByName("清理史莱姆") >= 0; }},
        {"史莱姆召集令", [&](ShippedItemUses& t) { slimesBefore = t.Around("史莱姆", t.hero->position(), 3.5f); },
         [&](ShippedItemUses& t) { return t.Around("史莱姆", t.hero->position(), 3.5f) == slimesBefore + 4; }},
        {"垂钓手记",
         [&](ShippedItemUses& t) {
             fishBefore = t.hero->gathering->fishExp.value() + t.hero->gathering->fishLevel.value() * 1000;
         },
         [&](ShippedItemUses& t) {
             return t.hero->gathering->fishExp.value() + t.hero->gathering->fishLevel.value() * 1000 > fishBefore;
         }},
        {"还魂散",
         [](ShippedItemUses& t) {
             Npc& hunter = const_cast<Npc&>(t.NpcNamed("猎人"));
             hunter.health->SetCurrent(0);
             t.hero->target = Ref<Entity>{&hunter};
         },
         [](ShippedItemUses& t) { return t.NpcNamed("猎人").health->current() > 0; }},
    };
    Enter("Warrior", field);
    for (const Case& use : cases) {
        SCOPED_TRACE(use.item);
        hero->movement->Warp(field);
        stage.Settle();
        Give(0, use.item, 2);
        if (use.before) use.before(*this);
        Use(0);
        EXPECT_TRUE(use.done(*this));
        EXPECT_EQ(Count(use.item), 1);
        Bag().slots.Set(0, {});
    }
}

// A box holds coins and one row of its list, drawn by weight; it opens only into room for what it gives.
TEST_F(ShippedItemUses, ATreasureBoxGivesCoinsAndOneOfItsRowsAndIsUsedUp) {
    Enter("Warrior", {8, 6});
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        for (int s = 0; s < Bag().size; ++s) Bag().slots.Set(s, {});
        Give(0, "青岚宝箱");
        hero->SetGold(0);
        Use(0);
        ASSERT_EQ(Count("青岚宝箱"), 0);
        EXPECT_GE(hero->gold(), 20);
        EXPECT_LE(hero->gold(), 60);
        int stacks = 0;
        for (const ItemSlot& slot : Bag().slots) {
            if (slot.amount == 0) continue;
            ++stacks;
            seen.insert(slot.item.name());
        }
        EXPECT_EQ(stacks, 1);
    }
    EXPECT_GE(seen.size(), 3u) << "thirty boxes all gave much the same";
    EXPECT_TRUE(seen.contains("小红药")) << "the heaviest row never came";
}

// Dragged onto an iron sword, two honing stones and the steel sword's price forge it into the steel sword.
TEST_F(ShippedItemUses, HoningStonesForgeTheIronSwordIntoSteel) {
    Enter("Warrior", {8, 6}, 10);
    Give(0, "磨刃石", 3);
    Give(1, "铁剑");
    hero->SetGold(1000);
    client->See(Bag())->CmdUpgradeItem(0, 1);
    stage.Settle();
    EXPECT_EQ(Bag().slots[1].item.name(), "钢剑");
    EXPECT_EQ(Count("磨刃石"), 1);
    EXPECT_EQ(hero->gold(), 1000 - Item("钢剑").sellPrice);
}

// New reins come with the horse asleep: the healer wakes it, then the reins mount and dismount, and the horse
// carries its rider faster than he walks, standing where he stands.
TEST_F(ShippedItemUses, TheHealerWakesANewHorseThatThenCarriesItsRiderFaster) {
    const Npc& healer = NpcNamed("医师");
    Enter("Warrior", healer.position() + Vec2{1, 0}, 5);
    Give(0, "青鬃马缰绳");
    Use(0);
    EXPECT_FALSE(hero->mountControl->activeMount) << "a sleeping horse came out";

    hero->target = Ref<Entity>{const_cast<Npc*>(&healer)};
    hero->SetGold(500);
    client->See(*hero->object().Get<PlayerNpcRevive>())->CmdRevive(0);
    stage.Settle();
    EXPECT_EQ(hero->gold(), 400);
    ASSERT_GT(Bag().slots[0].item.summonedHealth, 0);

    const float walking = hero->speed();
    hero->target = nullptr;
    stage.Run(1.2);  // past the pause after the risky revive
    Use(0);
    ASSERT_TRUE(hero->mountControl->activeMount);
    EXPECT_TRUE(hero->mountControl->IsMounted());
    EXPECT_GT(hero->speed(), walking * 1.4f);
    EXPECT_EQ(hero->mountControl->activeMount->displayName(), "青鬃马");

    // The rider's own client walks him, as a click on the ground does.
    client->See(*hero)->movement->Navigate(hero->position() + Vec2{0, 8}, 0);
    stage.Run(0.4);
    const Ref<Mount> seen = client->See(*hero->mountControl->activeMount);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->animator->currentState(), "Moving");
    stage.Run(1.5);
    EXPECT_LT(Distance(hero->mountControl->activeMount->position(), hero->position()), 0.01f) << "left behind";
    EXPECT_EQ(seen->animator->currentState(), "Idle");

    stage.Run(1.2);
    Use(0);
    EXPECT_FALSE(hero->mountControl->activeMount);
    EXPECT_EQ(Count("青鬃马缰绳"), 1) << "the reins are kept";
}

// The aimed shot needs a bow in hand and arrows in the quiver, and spends one a shot; the first shot needs neither.
TEST_F(ShippedItemUses, TheAimedShotSpendsAnArrowFromTheQuiverAndNeedsOne) {
    Monster* slime = nullptr;
    for (Monster* monster : stage.server.FindAll<Monster>()) {
        if (monster->displayName() == "史莱姆") slime = monster;
    }
    ASSERT_TRUE(slime);
    Enter("Archer", slime->position() + Vec2{4, 0}, 5);
    auto& skills = *static_cast<PlayerSkills*>(hero->skills.get());
    int aimed = -1;
    for (int i = 0; i < skills.skills.size(); ++i) {
        if (skills.skills[i].data().name() == "PiercingArrow") aimed = i;
    }
    ASSERT_GE(aimed, 0) << "the archer does not know the aimed shot";
    Skill learned = skills.skills[aimed];
    learned.level = 1;
    skills.skills.Set(aimed, learned);
    EXPECT_TRUE(skills.CastCheckSelf(skills.skills[0])) << "the first shot needs no arrows";
    EXPECT_FALSE(skills.CastCheckSelf(skills.skills[aimed])) << "shot without a bow";

    Give(0, "猎弓");
    Give(1, "箭矢", 3);
    Use(0);
    EXPECT_FALSE(skills.CastCheckSelf(skills.skills[aimed])) << "shot with an empty quiver";
    Use(1);
    EXPECT_EQ(Count("箭矢"), 0) << "the arrows did not go to the quiver";
    ASSERT_TRUE(skills.CastCheckSelf(skills.skills[aimed]));

    hero->target = Ref<Entity>{slime};
    stage.Settle();
    client->See(skills)->CmdUse(aimed, Vec2{-1, 0}, slime->position());
    stage.Run(2);
    PlayerEquipment& worn = *hero->object().Get<PlayerEquipment>();
    const int quiver = worn.GetItemIndexByCategory("盾牌箭袋");
    ASSERT_GE(quiver, 0);
    EXPECT_EQ(worn.slots[quiver].amount, 2);
    EXPECT_LT(slime->health->current(), slime->health->max());
}

}  // namespace
}  // namespace qinglan
