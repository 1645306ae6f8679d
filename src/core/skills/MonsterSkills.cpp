#include "core/skills/MonsterSkills.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr int32_t levelsPerSkillLevel = 5;

}  // namespace

void MonsterSkills::Describe(Fields& f) {
    Skills::Describe(f);
    f.value("levelRate", levelRate);
}

// The monster's skills grow a level with every five levels that it may reach.
void MonsterSkills::OnValidate(Validation& check) {
    Skills::OnValidate(check);
    if (const auto* monster = object().Get<Monster>()) levelRate = monster->maxlevel / levelsPerSkillLevel;
}

void MonsterSkills::OnStartServer() {
    Skills::OnStartServer();
    LearnEveryTemplateAt(levelRate);
}

int MonsterSkills::NextSkill() const {
    return NextReadySkillAfter(lastSkill);
}

float MonsterSkills::CurrentCastRange() const {
    return CastRangeOfCurrentSkill();
}

}  // namespace qinglan
