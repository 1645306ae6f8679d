// A creature's level, and the experience that raises it. Experience never costs a level: a lower value is stored
// as it is, and at the highest level the bar stays full.
#pragma once

#include <cstdint>

#include "platform/replication/Synced.h"

namespace qinglan {

class Level : public Replicated {
public:
    Synced<int32_t> current{this, 1};
    int32_t max = 1;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
};

class Experience : public Replicated {
public:
    Ref<Level> level;
    Event<> onLevelUp;

    void Describe(Fields& f) override;

    int64_t current() const { return _current; }
    // Carries every level that the new value pays for, up to the highest.
    void SetCurrent(int64_t value);
    // As stored: a load brings the bar back as it was, and levels no one up.
    void Restore(int64_t value) { _current = value; }

    int64_t max() const { return ExperienceFormula(level->current); }
    float Percent() const;

    // What going up from `level` asks.
    virtual int64_t ExperienceFormula(int level) const = 0;
    virtual void OnDeath() {}

    // A reward shrinks as the two levels lie further apart; `maxLevelDifference` levels apart still pay in full.
    static int32_t BalanceExperienceReward(int32_t reward, int32_t attackerLevel, int32_t victimLevel,
                                           int32_t maxLevelDifference);

private:
    Synced<int64_t> _current{this};
};

}  // namespace qinglan
