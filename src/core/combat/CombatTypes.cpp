/*
 * Hands the concrete combat components, skill templates and skill effects to the type registry it
 * is given, in three groups. It keeps no state of its own; the registry holds the result.
 */
#include "core/CoreTypes.h"
#include "core/combat/Combat.h"
#include "core/combat/MonsterRankBonus.h"
#include "core/entity/Player.h"
#include "core/skills/effects/BezierEffect.h"
#include "core/skills/effects/BuffSkillEffect.h"
#include "core/skills/effects/OneTimeTargetSkillEffect.h"
#include "core/skills/effects/OverTimeSkillEffect.h"
#include "core/skills/effects/RotateEffect.h"
#include "core/skills/effects/TargetProjectileSkillEffect.h"
#include "core/skills/effects/TargetlessProjectileSkillEffect.h"
#include "core/skills/templates/AreaBuffSkill.h"
#include "core/skills/templates/AreaDamageSkill.h"
#include "core/skills/templates/AreaHealSkill.h"
#include "core/skills/templates/BezierSkill.h"
#include "core/skills/templates/OverTimeAreaDamageSkill.h"
#include "core/skills/templates/RotateSkill.h"
#include "core/skills/templates/TargetBuffSkill.h"
#include "core/skills/templates/TargetDamageSkill.h"
#include "core/skills/templates/TargetHealSkill.h"
#include "core/skills/templates/TargetProjectileSkill.h"
#include "core/skills/templates/TargetlessProjectileSkill.h"
#include "platform/scene/content/TypeRegistry.h"

namespace qinglan {

// A new rank, skill or effect has to join one of these lists to be registered from here.
void AddCombatTypes(TypeRegistry& types) {
    // MonsterRankBonus itself is left out: its factors and RateLevel are pure virtual, so only the
    // ranks derived from it can be created.
    types.Add<Combat, BossBonus, EliteMonsterBonus, SmallBossBonus, WorldBossBonus>();
    // PassiveSkill has no include under its own name above; its declaration arrives through
    // another of the headers.
    types.Add<AreaBuffSkill, TargetBuffSkill, PassiveSkill, AreaDamageSkill, TargetDamageSkill, TargetProjectileSkill,
              TargetlessProjectileSkill, BezierSkill, RotateSkill, OverTimeAreaDamageSkill, AreaHealSkill,
              TargetHealSkill>();
    types.Add<OneTimeTargetSkillEffect, BuffSkillEffect, TargetProjectileSkillEffect, TargetlessProjectileSkillEffect,
              BezierEffect, RotateEffect, OverTimeSkillEffect>();
}

}  // namespace qinglan
