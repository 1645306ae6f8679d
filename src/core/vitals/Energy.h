// A creature's pool of health or mana: a value between 0 and a maximum that the bonus sources of the creature raise,
// filled at spawn and recovered once a second while the creature lives. Death is not decided here: the pool only
// raises `onEmpty`, and what content binds to it starts the dying.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vitals/Bonuses.h"
#include "platform/base/Numbers.h"
#include "platform/replication/RemoteCall.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/Synced.h"

namespace qinglan {

class Health;

class Energy : public Replicated {
public:
    Ref<Health> health;  // whose emptiness stops the recovery of this pool too
    bool spawnFull = true;
    Event<> onEmpty;
    // A pool whose recovery would change nothing sits out its beats until something it follows from changes. One that
    // keeps them all behaves the same, only at more cost: the tests compare the two.
    bool restsWhenIdle = true;

    Command<> Kill{this, "Kill", &Energy::KillSelf};

    void Describe(Fields& f) override;
    void OnStartServer() override;

    virtual int32_t max() const = 0;
    virtual int32_t recoveryRate() const = 0;

    // The stored value, never above the present maximum: the maximum may shrink under it.
    int32_t current() const;
    // Kept within 0 and the maximum; raises `onEmpty` when the pool falls to 0.
    void SetCurrent(int32_t value);

    float Percent() const;
    void Recover();

    // A bonus source's word that what it gives may have changed: the maximum is summed anew at its next read, and
    // the recovery, which its rate and the maximum bound, is due again.
    void SourceChanged() {
        _maxKept = false;
        Stir();
    }
    // Makes every change of what a source's bonuses derive from such a word, on whichever side it changes.
    template <class T>
    void Watch(SyncList<T>& list) {
        list.onChanged.AddListener(*this, &Energy::ListChanged<T>);
    }
    template <class T>
    void Watch(Synced<T>& value) {
        value.onChanged.AddListener(*this, &Energy::ValueChanged<T>);
    }

protected:
    // The maximum as last summed, until a source says it changed or the base is another: every creature's state
    // machine reads its own pools and its target's several times a frame, and what raises them changes seldom.
    template <class Sum>
    int32_t Kept(int32_t base, Sum sum) const {
        if (!_maxKept || _keptBase != base) {
            _keptMax = sum();
            _keptBase = base;
            _maxKept = true;
        }
        return _keptMax;
    }

private:
    void KillSelf();
    int32_t Recovered() const;
    void RestIfIdle();
    // What this pool's recovery, or that of a pool that follows its emptiness, follows from has changed.
    void Stir();
    void Wake();
    template <class T>
    void ListChanged(int, const T&, const T&) {
        SourceChanged();
    }
    template <class T>
    void ValueChanged(const T&, const T&) {
        SourceChanged();
    }

    Synced<int32_t> _current{this};
    mutable int32_t _keptMax = 0;
    mutable int32_t _keptBase = 0;
    mutable bool _maxKept = false;
    bool _resting = false;
    Event<> _stirred;  // for the pools whose `health` this is
};

// The parts of a pool that differ only in which bonus getters they sum.
template <class Bonus>
class BonusSum {
public:
    // Gathered once, and a pool's sources told to say when they change: a source added later is never consulted.
    const std::vector<const Bonus*>& sources(const Component& owner) const {
        if (!_gathered) {
            for (Component* component : owner.object().components()) {
                auto* bonus = dynamic_cast<Bonus*>(component);
                if (!bonus) continue;
                if constexpr (requires(Energy & pool) { bonus->TellOnChange(pool); }) {
                    // Being told is the pool's bookkeeping, not one of its values, so a read may set it up.
                    bonus->TellOnChange(const_cast<Energy&>(static_cast<const Energy&>(owner)));
                }
                _sources.push_back(bonus);
            }
            _gathered = true;
        }
        return _sources;
    }

    template <class Getter>
    auto Sum(const Component& owner, Getter getter) const {
        decltype((std::declval<const Bonus&>().*getter)()) total{};
        for (const Bonus* source : sources(owner)) total = Add(total, (source->*getter)());
        return total;
    }

private:
    static int32_t Add(int32_t a, int32_t b) { return WrapAdd(a, b); }
    static float Add(float a, float b) { return a + b; }

    mutable std::vector<const Bonus*> _sources;
    mutable bool _gathered = false;
};

// max = v + trunc(v / 100 × Σ percent), v = base + Σ flat; in single precision.
int32_t PoolMaximum(int32_t flat, float percent);

class Health : public Energy {
public:
    int32_t baseHealth = 50;
    int32_t baseRecoveryRate = 1;

    void Describe(Fields& f) override;
    int32_t max() const override;
    int32_t recoveryRate() const override;
    // The maximum summed from nothing, as `max` would be without what it keeps.
    int32_t SummedMax() const;

private:
    BonusSum<IHealthBonus> _bonusComponents;
};

class Mana : public Energy {
public:
    int32_t baseMana = 50;
    int32_t baseRecoveryRate = 1;

    void Describe(Fields& f) override;
    int32_t max() const override;
    int32_t recoveryRate() const override;
    // The maximum summed from nothing, as `max` would be without what it keeps.
    int32_t SummedMax() const;

private:
    BonusSum<IManaBonus> _bonusComponents;
};

}  // namespace qinglan
