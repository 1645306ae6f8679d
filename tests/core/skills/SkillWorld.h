// Small creatures and skill templates for the skills' tests: a strike that needs a living target in reach, a passive
// aura and a buff glow, each of which leaves a note of what it did on the caster's Tally.
#pragma once

#include <string>
#include <vector>

#include "core/entity/Entity.h"
#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Energy.h"
#include "platform/scene/Fields.h"
#include "support/Stage.h"

namespace qinglan::skilltest {

class Tally : public Component {
public:
    std::vector<std::string> applied;
    std::vector<Vec2> directions;
    std::vector<std::string> spawned;
    std::vector<const Entity*> spawnTargets;
    std::vector<std::string> heard;  // the cast events, as a client saw them

    void Describe(Fields& f) override {
        f.listener("CastStarted", &Tally::CastStarted);
        f.listener("CastFinished", &Tally::CastFinished);
        f.listener("SkillFinished", &Tally::SkillFinished);
    }
    void CastStarted(const Skill& skill) { heard.push_back("started " + skill.name()); }
    void CastFinished(const Skill& skill) { heard.push_back("cast " + skill.name()); }
    void SkillFinished(const Skill& skill) { heard.push_back("finished " + skill.name()); }

    static Tally& Of(const Entity& entity) { return *entity.object().Get<Tally>(); }
};

// Hits a living target within its cast range; with `onSelf` it is cast on the caster.
class Strike : public ScriptableSkill {
public:
    bool onSelf = false;

    void Describe(Fields& f) override {
        ScriptableSkill::Describe(f);
        f.value("onSelf", onSelf);
    }
    bool CheckTarget(Entity& caster) const override {
        if (onSelf) caster.target = Ref<Entity>{&caster};
        const Ref<Entity> target = caster.target;
        return target && target->health->current() > 0;
    }
    bool CheckDistance(Entity& caster, int skillLevel, Vec2& destination) const override {
        const Ref<Entity> target = caster.target;
        destination = target ? target->position() : caster.position();
        return glm::distance(caster.position(), destination) <= castRange.Get(skillLevel);
    }
    void Apply(Entity& caster, int, Vec2 direction) const override {
        Tally::Of(caster).applied.push_back(name());
        Tally::Of(caster).directions.push_back(direction);
    }
    void SpawnEffect(Entity& caster) const override { Tally::Of(caster).spawned.push_back(name()); }
    std::string ToolTip(int skillLevel, bool showRequirements) const override {
        return fmt::format("{} at {}{}", name(), skillLevel, showRequirements ? " with needs" : "");
    }
};

// The bonuses are authored straight into the fields here.
class Aura : public PassiveSkill {
public:
    void OnValidate(Validation&) override {}
};

// Cast on oneself, it gives its buff at once.
class Glow : public BuffSkill {
public:
    void OnValidate(Validation&) override {}
    bool CheckTarget(Entity& caster) const override {
        caster.target = Ref<Entity>{&caster};
        return true;
    }
    bool CheckDistance(Entity& caster, int, Vec2& destination) const override {
        destination = caster.position();
        return true;
    }
    void Apply(Entity&, int, Vec2) const override {}
    void SpawnEffect(Entity& caster) const override {
        Tally::Of(caster).spawned.push_back(name());
        Tally::Of(caster).spawnTargets.push_back(Ref<Entity>{caster.target}.get());
    }
};

class Caster : public Entity {
public:
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
};

class Slime : public Monster {
public:
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
};

class Hero : public Player {
public:
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
};

// Remembers where it was sent.
class Legs : public Movement {
public:
    std::vector<std::pair<Vec2, float>> walks;

    Vec2 GetVelocity() const override { return {}; }
    bool IsMoving() const override { return false; }
    void SetSpeed(float) override {}
    void Reset() override {}
    void Warp(Vec2) override {}
    bool CanNavigate() const override { return true; }
    void Navigate(Vec2 destination, float stoppingDistance) override {
        walks.emplace_back(destination, stoppingDistance);
    }
    bool IsValidSpawnPoint(Vec2) const override { return true; }
    Vec2 NearestValidDestination(Vec2 destination) const override { return destination; }
};

std::shared_ptr<const Content> SkillContent();

// A stage whose creatures are spawned on the server as they are made.
class SkillStage : public testing::Test {
protected:
    Stage stage{SkillContent(), "Arena"};

    template <class T = Object>
    T& Spawn(std::string_view name, Vec2 position = {}) {
        return stage.Spawn<T>(name, position);
    }

    template <class T>
    const T& Template(std::string_view name) {
        return *stage.server.content().Find<T>(name);
    }

    double now() { return stage.server.now(); }
};

}  // namespace qinglan::skilltest
