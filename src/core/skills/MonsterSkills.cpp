#include "core/skills/MonsterSkills.h"

#include "platform/scene/Fields.h"

namespace qinglan {

void MonsterSkills::Describe(Fields& f) {
    Skills::Describe(f);
    f.value("levelRate", levelRate);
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
