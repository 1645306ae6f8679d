// A player's skills and its walk's record leave the frame while they have nothing to do: the skills while no buff is
// there to run out, the record while the agent stands. What the server holds and what others are sent must be what
// they would be had both kept every frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

#include "app/GameTypes.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/movement/NetworkNavAgentRubberbanding2D.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "platform/nav/NavAgent.h"
#include "support/Places.h"
#include "support/Stage.h"

namespace qinglan {
namespace {

// The shipped world and a short buff that quickens its bearer, so that a walk shows whether it was kept.
std::shared_ptr<const Content> QuickMeadow() {
    static const std::shared_ptr<const Content> content = LoadContent(
        GameTypes(),
        {.folders = {ProjectFolder() / "content"},
         .files = {
             {"QuickMeadow.yaml",
              "name: QuickMeadow\nNetworkManager:\nUIItemRarity:\nchildren:\n  World: { base: Meadow }\n"
              "---\n"
              "{ kind: TargetBuffSkill, name: Quickening, skillName: 疾行, maxLevel: 2,\n"
              "  buffTime: { baseValue: 1.5, bonusPerLevel: 0.5 },\n"
              "  floatSkillBonus: [{ bonusType: 速度, floatBonus: { baseValue: 1, bonusPerLevel: 0.5 } }] }\n"}}});
    return content;
}

constexpr Vec2 field{42, 38};
constexpr Vec2 apart{0, 6};

// Two players alike but for one thing: the first's parts rest whenever they may, the second's are brought back before
// every frame, so that they run in each as they did before they could rest. Both walk, are buffed, refreshed and
// relieved of their buff, stunned, warped, sent off by the server, hidden and shown alike; the server's state of both
// and what a third player's client sees of them must stay the same.
TEST(RestingParts, APlayerWhosePartsRestIsHeldAndSeenAsOneWhosePartsRunEveryFrame) {
    Stage stage{QuickMeadow(), "QuickMeadow"};
    const BuffSkill& quickening = *stage.server.content().Find<BuffSkill>("Quickening");
    std::array<Player*, 2> twins{};
    std::array<Peer*, 2> owners{};
    for (int i = 0; i < 2; ++i) {
        twins[i] = &stage.server.Make<Player>("Warrior", field + apart * static_cast<float>(i));
        owners[i] = &stage.Join(twins[i]->object());
    }
    Player& watcher = stage.server.Make<Player>("Archer", field + Vec2{-5, 3});
    Peer& watching = stage.Join(watcher.object());
    stage.Settle();

    const auto Each = [&](const auto& change) {
        for (int i = 0; i < 2; ++i) change(*twins[i], *owners[i]);
    };
    const auto WalkTo = [&](Vec2 to) {
        Each([&](Player& p, Peer& owner) {
            owner.See(*p.rubberbanding)->CmdMoved(to + (p.position() - twins[0]->position()));
        });
    };

    int restingFrames = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        if (frame % 41 == 3) {
            const float turn = static_cast<float>(frame) * 0.7f;
            WalkTo(field + Vec2{std::cos(turn), std::sin(turn)} * (2.f + frame % 5));
        }
        if (frame % 59 == 30) {  // as the server walks a player into a skill's reach
            const Vec2 step = Vec2{-2, 1.5f} * (frame / 59 % 2 == 0 ? 1.f : -1.f);
            Each([&](Player& p, Peer&) { p.movement->Navigate(p.position() + step, 0.5f); });
        }
        if (frame % 151 == 20)
            Each([&](Player& p, Peer&) { p.skills->AddOrRefreshBuff(Buff{quickening, 1, p.now()}); });
        if (frame % 151 == 40)
            Each([&](Player& p, Peer&) { p.skills->AddOrRefreshBuff(Buff{quickening, 2, p.now()}); });
        if (frame % 453 == 70) Each([&](Player& p, Peer&) { p.RemoveBuff(p.skills->buffs[0]); });  // before it runs out
        if (frame % 263 == 130) Each([&](Player& p, Peer&) { p.stunTimeEnd = p.now() + 0.4; });
        if (frame % 307 == 200) Each([&](Player& p, Peer&) { p.movement->Warp(p.position() + Vec2{1.5f, -1}); });
        if (frame == 900) Each([](Player& p, Peer&) { p.Hide(); });
        if (frame == 960) Each([](Player& p, Peer&) { p.Show(); });

        twins[1]->identity().Stir();
        twins[1]->skills->SetUpdating(Phase::Update, true);
        twins[1]->rubberbanding->SetUpdating(Phase::Update, true);
        stage.Frames();

        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const Player& rested = *twins[0];
        const Player& kept = *twins[1];
        ASSERT_EQ(rested.skills->buffs.entries(), kept.skills->buffs.entries());
        for (const Buff& buff : rested.skills->buffs) ASSERT_GT(buff.BuffTimeRemaining(rested.now()), 0);  // seen
        ASSERT_EQ(rested.state(), kept.state());
        ASSERT_EQ(rested.rubberbanding->agent->hasPath(), kept.rubberbanding->agent->hasPath());
        ASSERT_LT(Distance(rested.position() + apart, kept.position()), 1e-3f)
            << fmt::format("{} {}", rested.position(), kept.position());
        const Ref<Player> seenRested = watching.See(rested);
        const Ref<Player> seenKept = watching.See(kept);
        ASSERT_EQ(!seenRested, !seenKept);
        if (seenRested) {
            ASSERT_EQ(seenRested->skills->buffs.entries(), seenKept->skills->buffs.entries());
            ASSERT_LT(Distance(seenRested->position() + apart, seenKept->position()), 1e-3f);
        }
        if (!rested.skills->updating(Phase::Update) && !rested.rubberbanding->updating(Phase::Update)) ++restingFrames;
    }
    EXPECT_GT(restingFrames, 200);  // the first did sit frames out
}

}  // namespace
}  // namespace qinglan
