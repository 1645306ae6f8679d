// A seasoned player turns skill experience into a potence token and wears it, only through the mouse at the places
// where the widgets are drawn: the skills window from the shortcut bar, its potence button, the exchange, a drag.
#include <gtest/gtest.h>

#include "core/combat/Combat.h"
#include "economy/potence/PlayerPotence.h"
#include "support/Tour.h"
#include "ui/UIShowToolTip.h"

namespace qinglan {
namespace {

class PotenceTour : public Tour {};

TEST_F(PotenceTour, ATokenIsBoughtWithSkillExperienceAndWorn) {
    Screenful& host = Open(hostData.path(), "potence-host");
    HostAs(host, "wanda_1");
    EnterAs(host, "青岚侠");
    const Ref<Player> me = Player::localPlayer(host.peer);
    ASSERT_TRUE(me);
    me->level->current = 64;
    me->skills.As<PlayerSkills>()->skillExperience = 5000;
    PlayerPotence& potence = *me->object().Get<PlayerPotence>();
    potence.inventoryPotence.Set(4, Potence{PotenceType::格挡, 3});
    Frames(3);

    Click(host, "Hud/Shortcuts/Bar/Skills");
    ASSERT_TRUE(host.Shown("Windows/Skills/Panel"));
    Click(host, "Windows/Skills/Panel/Potence");
    ASSERT_TRUE(host.Shown("Windows/Potence/Window"));
    // Two worn slots at level 64.
    EXPECT_EQ(host.Ui("Windows/Potence/Window/Worn").children().size(), 2u);

    // A 暴击 token of level 2 by the world's draws.
    host.peer.draws->integers = {9, 100};
    Click(host, "Windows/Potence/Window/Buttons/Exchange");
    ASSERT_TRUE(RunUntil([&] { return !potence.inventoryPotence[0].isEmpty(); }, 3));
    Frames(3);
    EXPECT_EQ(potence.inventoryPotence[0], (Potence{PotenceType::暴击, 2}));
    EXPECT_EQ(me->skills.As<PlayerSkills>()->skillExperience, 3500);
    EXPECT_EQ(host.TextAt("Windows/Potence/Window/Carried/0/Amount/Text"), "2");
    host.ShootEverySize("bought");

    const float bareCrit = me->combat->criticalChance();
    Drag(host, host.CentreOf("Windows/Potence/Window/Carried/0"), host.CentreOf("Windows/Potence/Window/Worn/1"));
    ASSERT_TRUE(RunUntil([&] { return !potence.equipmentPotence[1].isEmpty(); }, 3));
    Frames(3);
    EXPECT_TRUE(potence.inventoryPotence[0].isEmpty());
    EXPECT_FLOAT_EQ(me->combat->criticalChance(), bareCrit + (0.64f + 2) * 2 / 100);
    // The pointer comes to rest on the worn token: its tooltip tells its progress.
    host.input().MoveMouse(host.CentreOf("Windows/Potence/Window/Carried/9"));
    Frames(2);
    host.input().MoveMouse(host.CentreOf("Windows/Potence/Window/Worn/1"));
    Run(1);
    EXPECT_EQ(host.Ui<UIShowToolTip>("Windows/Potence/Window/Worn/1").text, "暴击\n等级2\n经验0/4");
    host.Shoot("worn");

    Click(host, "Windows/Potence/Window/Close");
    Frames(2);
    EXPECT_FALSE(host.Shown("Windows/Potence/Window"));
}

}  // namespace
}  // namespace qinglan
