/*
 * Pays players for monster kills and sets the price of each level. OnKilledEnemy runs on the
 * server, decides whether the kill is shared with the monster's owner, and has RewardFor compute
 * and Pay credit each part. Experience::SetCurrent then carries out the level-ups.
 */
#include "core/vitals/PlayerExperience.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"
#include "social/chat/PlayerChat.h"

namespace qinglan {
namespace {

// Every kill reward pays in full up to this many levels apart.
constexpr int32_t maxLevelDifference = 5;

struct Reward {
    int32_t share;
    int32_t bonus;
};

// What one player earns of a kill; `split` halves it for a kill that another player owns.
Reward RewardFor(const PlayerExperience& experience, const Monster& victim, bool split) {
    int32_t share = Experience::BalanceExperienceReward(victim.rewardExperience(), experience.level->current,
                                                        victim.level->current, maxLevelDifference);
    // Halved before the bonus is taken, and an odd share loses its half point: 25 becomes 12.
    if (split) share /= 2;
    // A share of 50 with a 30 percent bonus earns 15 more.
    return {share, WrapMultiply(share, experience.expBonus()) / 100};
}

// The experience counts even for a player without a chat; only the message is skipped.
void Pay(PlayerExperience& experience, const Reward& reward) {
    experience.SetCurrent(experience.current() + WrapAdd(reward.share, reward.bonus));
    if (experience.chat) {
        experience.chat->TargetMsgGameInfo(
            PlayerExperience::RewardLine(reward.share, reward.bonus, experience.expBonus()));
    }
}

}  // namespace

void PlayerExperience::Describe(Fields& f) {
    Experience::Describe(f);
    f.link("player", player);
    f.optionalLink("chat", chat);
    f.listener("OnKilledEnemy", &PlayerExperience::OnKilledEnemy);
}

// Levels 1, 2, 3 and 10 ask 100, 130, 220 and 5050. The L - 1 factor leaves just the constant 100
// at level 1.
int64_t PlayerExperience::ExperienceFormula(int level) const {
    const int32_t L = level;
    return WrapAdd(WrapMultiply(WrapMultiply(WrapMultiply(5, L), L + 1), L - 1), 100);
}

// A skill bonus of 12.9 counts as 12, and VIP level 2 adds 20, making 32.
int32_t PlayerExperience::expBonus() const {
    const int32_t fromSkills = player->skills ? Truncate(double{player->skills->GetExpBonusPercent()}) : 0;
    return WrapAdd(fromSkills, WrapMultiply(10, player->vip.value()));
}

std::string PlayerExperience::RewardLine(int32_t share, int32_t bonus, int32_t expBonus) {
    // The percentage picks the form, not the amount: a share of 5 at 10 percent has a bonus of 0
    // and still reads "5+0".
    if (expBonus <= 0) return fmt::format("获得{}经验", share);
    return fmt::format("获得{}+{}经验", share, bonus);
}

void PlayerExperience::OnKilledEnemy(Entity* victim) {
    if (!ServerOnly()) return;
    const auto* monster = dynamic_cast<const Monster*>(victim);
    if (!monster) return;

    const Ref<Player> owner = monster->attackedBy();
    // A monster without an owner, or owned by this player, pays in full. Otherwise both players
    // get a half, each balanced by their own level and raised by their own bonus.
    const bool split = owner && owner.get() != player.get();
    if (split) {
        if (auto* ownerExperience = dynamic_cast<PlayerExperience*>(owner->experience.get())) {
            Pay(*ownerExperience, RewardFor(*ownerExperience, *monster, true));
        }
    }
    Pay(*this, RewardFor(*this, *monster, split));
}

}  // namespace qinglan
