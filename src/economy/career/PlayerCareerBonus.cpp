/*
 * Turns the player's career index and level into combat bonuses. Every getter goes through
 * Current(), which picks the table entry, and then through PerLevel() or Fixed(), which take the
 * wanted field as a member pointer. Nothing is cached, so a change of career or level shows at the
 * next call.
 */
#include "economy/career/PlayerCareerBonus.h"

#include "core/entity/Player.h"
#include "core/vitals/Level.h"
#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {

void ScriptableCareer::Describe(Fields& f) {
    Asset::Describe(f);
    f.value("career", career);
    f.value("criticalChance", criticalChance);
    f.value("blockChance", blockChance);
    f.value("critDamage", critDamage);
    f.value("blockStrength", blockStrength);
    f.value("ATKBonusPercent", ATKBonusPercent);
    f.value("PATKBonusPercent", PATKBonusPercent);
    f.value("MATKBonusPercent", MATKBonusPercent);
    f.value("DefenseBonusPercent", DefenseBonusPercent);
    f.value("anticritical", anticritical);
    f.value("antiblock", antiblock);
}

void PlayerCareerBonus::Describe(Fields& f) {
    Component::Describe(f);
    f.link("player", player);
    f.link("level", level);
    f.value("careers", careers);
}

const ScriptableCareer* PlayerCareerBonus::Current() const {
    if (!player) return nullptr;
    const int32_t index = player->career;
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (index < 0 || static_cast<size_t>(index) >= careers.size()) return nullptr;
    return careers[static_cast<size_t>(index)];
}

std::string PlayerCareerBonus::CareerName() const {
    const ScriptableCareer* current = Current();
    return current ? current->career : std::string{};
}

float PlayerCareerBonus::PerLevel(float ScriptableCareer::*rate) const {
    const ScriptableCareer* current = Current();
    // Without a linked level the growing bonuses are 0, while the fixed percents still apply.
    if (!current || !level) return 0;
    return current->*rate * static_cast<float>(level->current.value());
}

float PlayerCareerBonus::Fixed(float ScriptableCareer::*value) const {
    const ScriptableCareer* current = Current();
    return current ? current->*value : 0;
}

int32_t PlayerCareerBonus::GetCritDamageBonus() const {
    // The fraction is cut after multiplying, so small rates add up: 0.4 per level gives 0 at level
    // 2 and 1 at level 3.
    return Truncate(PerLevel(&ScriptableCareer::critDamage));
}

int32_t PlayerCareerBonus::GetBlockStrengthBonus() const {
    return Truncate(PerLevel(&ScriptableCareer::blockStrength));
}

}  // namespace qinglan
