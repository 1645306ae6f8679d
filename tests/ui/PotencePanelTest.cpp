// The shipped potence window on the stage: the skills window opens it from level 30, the client draws it from its own
// player's tokens, the worn slots follow the level, and a token's tooltip tells what it gives.
#include <gtest/gtest.h>

#include "core/skills/PlayerSkills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "economy/potence/PlayerPotence.h"
#include "items/UIItemRarity.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"
#include "support/Stage.h"
#include "ui/UIDragAndDropable.h"
#include "ui/UIShowToolTip.h"
#include "ui/UiFixture.h"
#include "ui/character/UICharacterInfo.h"
#include "ui/character/UISkills.h"
#include "ui/potence/UIPotence.h"

namespace qinglan {
namespace {

// Loads the shipped windows into a small scene and checks the potence window against one player's
// tokens. Tests set levels and tokens directly on the server, then read the slots on the player's
// client; purchases and merges go the other way, from the window's buttons to the server. The
// skills window in the scene is linked to the potence window, so its button can open it.
std::shared_ptr<const Content> ShrineContent() {
    // Being static, the content is built on the first call and shared by the later ones. It is
    // const, so one test cannot change it for the next.
    static const std::shared_ptr<const Content> content = ShippedContentWith(R"(
name: Shrine
NetworkManager: { visRange: 30 }
UIItemRarity:
  types: [{ rarity: 默认, color: "#101010" }, { rarity: 普通, color: "#202020" }, { rarity: 高级, color: "#303030" },
          { rarity: 稀有, color: "#404040" }]
children:
  Ground: { position: [-20, -20], NavSurface: { size: [40, 40] } }
  Screen:
    base: ScreenCanvas
    children:
      Skills: { base: SkillsWindow, UISkills: { potencePanel: ../Potence/Window } }
      Potence: { base: Potence }
      Character: { base: CharacterWindow }
)");
    return content;
}

using T = PotenceType;

// The members depend on one another from top to bottom: the player needs the stage, the client
// needs the player, and the two windows are looked up on the joined client.
class PotencePanel : public testing::Test {
protected:
    Stage stage{ShrineContent(), "Shrine"};
    Player& ann = Enter();
    Peer& client = stage.Join(ann.object());
    UIPotence& window = *client.FindAll<UIPotence>().front();
    UISkills& skills = *client.FindAll<UISkills>().front();

    Player& Enter() {
        Player& player = stage.server.Make<Player>("Warrior", {0, 0});
        player.object().name = "Ann";
        player.health->SetCurrent(player.health->max());
        return player;
    }

    // The server's tokens. Setting one here skips buying and merging, and the client shows it only
    // after the stage has advanced.
    PlayerPotence& potence() const { return *ann.object().Get<PlayerPotence>(); }
    void SetLevel(int32_t level) {
        ann.level->current = level;
        stage.Settle();
    }
    // Shows the window and gives it two frames to draw, so the slots can be read when this
    // returns.
    void Open() {
        window.Show();
        stage.Frames(2);
    }
    // Leaves out children that are already marked for removal. They stay in the list until they
    // are gone, and counting them would report more slots than the player has.
    std::vector<UIPotenceSlot*> Slots(const Ref<Object>& content) const {
        std::vector<UIPotenceSlot*> shown;
        for (Object* child : content->children())
            if (!child->isDoomed()) shown.push_back(child->Get<UIPotenceSlot>());
        return shown;
    }
    std::string TooltipOf(UIPotenceSlot& slot) {
        // The text is read after the tooltip has been shown and a few frames have passed, so a
        // text filled in on showing is caught as well.
        slot.tooltip->ShowToolTip(0);
        stage.Frames(3);
        return slot.tooltip->text;
    }
};

// Tests both sides of the limit: 29 is refused and 30 is accepted.
TEST_F(PotencePanel, TheSkillsWindowOpensItOnlyFromLevelThirty) {
    skills.Show();
    SetLevel(29);
    stage.Frames(2);
    EXPECT_FALSE(skills.potenceButton->interactable);
    // The click is raised although the button is locked, to show that the window stays shut and
    // that the lock is more than a look.
    skills.potenceButton->onClick.Invoke();
    stage.Frames(2);
    EXPECT_FALSE(window.IsShown());

    SetLevel(30);
    stage.Frames(2);
    EXPECT_TRUE(skills.potenceButton->interactable);
    skills.potenceButton->onClick.Invoke();
    stage.Frames(2);
    EXPECT_TRUE(window.IsShown());
}

// The expected counts are one slot for every full 30 levels, up to five: 89 gives 2 because the
// third needs 90, 150 gives 5, and 180 would give 6 without the limit.
TEST_F(PotencePanel, TheWornSlotsFollowTheLevelUpToFive) {
    Open();
    for (const auto& [level, slots] :
         {std::pair{1, 0}, std::pair{30, 1}, std::pair{89, 2}, std::pair{150, 5}, std::pair{180, 5}}) {
        SetLevel(level);
        stage.Frames(2);
        EXPECT_EQ(Slots(window.equipmentPotenceContent).size(), static_cast<size_t>(slots)) << level;
    }
    // The bag side keeps its ten slots and does not depend on the level, which is 180 by now.
    EXPECT_EQ(Slots(window.inventoryPotenceContent).size(), 10u);
}

TEST_F(PotencePanel, ATokenShowsItsPictureLevelAndFrameAndAnEmptySlotNeitherDragsNorTells) {
    // Slot 1 is filled and slot 0 left empty, so the test can compare a token with a bare slot in
    // the same window.
    potence().inventoryPotence.Set(1, Potence{T::暴击, 3});
    Open();
    stage.Frames(2);
    const std::vector<UIPotenceSlot*> bag = Slots(window.inventoryPotenceContent);
    UIPotenceSlot& token = *bag[1];
    // The dragged object is named after its index in the bag, counted from 0.
    EXPECT_EQ(token.dragAndDropable->object().name, "1");
    EXPECT_TRUE(token.dragAndDropable->dragable);
    // Pictures are found by the type's numeric value, so the order of the window's sprites has to
    // match the order of PotenceType.
    EXPECT_EQ(token.image->sprite, window.sprites[static_cast<size_t>(T::暴击)]);
    EXPECT_TRUE(token.amountOverlay->activeSelf());
    EXPECT_EQ(token.amountText->text, "3");
    // Level 3 wears the fourth row of the rarity colours, whatever rarity that row names.
    EXPECT_EQ(token.rarityImage->color, UIItemRarity::singleton(client)->types[3].color);

    UIPotenceSlot& empty = *bag[0];
    EXPECT_FALSE(empty.dragAndDropable->dragable);
    EXPECT_FALSE(empty.tooltip->enabled());
    EXPECT_FALSE(empty.amountOverlay->activeSelf());
    EXPECT_EQ(empty.rarityImage->color, UIItemRarity::singleton(client)->ColorNull);

    // Merged away on the server, the token's slot goes bare again.
    potence().inventoryPotence.Set(1, {});
    stage.Settle();
    // The same slot object is read as before, so the slot has to be redrawn in place.
    EXPECT_FALSE(token.dragAndDropable->dragable);
}

// Compares the same token carried and worn; only the carried one gets the line with its bonus. The
// experience needed doubles with each level: 8 at level 3 and 64 at level 6.
TEST_F(PotencePanel, ACarriedTokensTooltipAddsWhatItGivesAndAWornOneOnlyItsProgress) {
    Potence crit{T::暴击, 3};
    crit.potenceExperience = 5;
    potence().inventoryPotence.Set(0, crit);
    Potence health{T::生命, 6};
    health.potenceExperience = 40;
    potence().inventoryPotence.Set(1, health);
    potence().equipmentPotence.Set(0, crit);
    // Level 100 opens three worn slots, so the token in worn slot 0 has a slot to be shown in.
    SetLevel(100);
    Open();
    const std::vector<UIPotenceSlot*> bag = Slots(window.inventoryPotenceContent);
    EXPECT_EQ(TooltipOf(*bag[0]), "暴击\n等级3\n经验5/8\n+9暴击%");
    EXPECT_EQ(TooltipOf(*bag[1]), "生命\n等级6\n经验40/64\n+9生命%");
    EXPECT_EQ(TooltipOf(*Slots(window.equipmentPotenceContent)[0]), "暴击\n等级3\n经验5/8");
}

// Buys one token, spends the rest on more, and merges them all, each through a button. The
// experience of 4500 covers exactly three tokens: one from the first click and two from the
// second.
TEST_F(PotencePanel, TheButtonsBuyAndMergeThroughTheServer) {
    ann.skills.As<PlayerSkills>()->skillExperience = 4500;
    Open();
    // The server's random draws are fixed in advance so the bought types are known: in these lists
    // a 9 leads to 暴击 and a 2 to 魔法.
    stage.server.draws->integers = {9, 1000, 9, 1000};
    window.addPotenceButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(potence().inventoryPotence[0], (Potence{T::暴击, 1}));

    // The list is set afresh, so the second purchase does not depend on how many numbers the first
    // one used.
    stage.server.draws->integers = {9, 1000, 2, 1000};
    window.oneKeyAddPotenceButton->onClick.Invoke();
    stage.Settle();
    EXPECT_EQ(ann.skills.As<PlayerSkills>()->skillExperience, 0);
    EXPECT_EQ(potence().inventoryPotence[2], (Potence{T::魔法, 1}));

    // 暴击 1 + 暴击 1 makes level 2; the 魔法 token then gives half of its worth of 2: 1 of the 4 that level 3 needs.
    window.oneKeyUpgradePotenceButton->onClick.Invoke();
    stage.Settle();
    Potence merged{T::暴击, 2};
    merged.potenceExperience = 1;
    EXPECT_EQ(potence().inventoryPotence[0], merged);
}

TEST_F(PotencePanel, WornTokensShowInTheCharacterWindow) {
    SetLevel(100);
    UICharacterInfo& info = *client.FindAll<UICharacterInfo>().front();
    info.Show();
    stage.Frames(2);
    // The texts are copied and not kept as references, because the widgets will change and the old
    // values are needed for comparison.
    const std::string health = info.healthText->text;
    const std::string critical = info.criticalChanceText->text;

    potence().equipmentPotence.Set(0, Potence{T::生命, 6});
    potence().equipmentPotence.Set(1, Potence{T::暴击, 6});
    stage.Settle();
    EXPECT_EQ(info.healthText->text, std::to_string(ann.health->max()));
    // Matching the server's maximum is not enough, since that would also hold if the token gave
    // nothing. The text must differ from the one before it was worn.
    EXPECT_NE(info.healthText->text, health);
    EXPECT_NE(info.criticalChanceText->text, critical);
}

}  // namespace
}  // namespace qinglan
