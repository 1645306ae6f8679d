#include "core/vitals/Energy.h"

#include <utility>

#include "platform/base/Numbers.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

constexpr double recoveryPeriod = 1;
constexpr int32_t killAmount = 1'000'000;

}  // namespace

void Energy::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("health", health);
    f.value("spawnFull", spawnFull);
    f.value("onEmpty", onEmpty);
    f.listener("Recover", &Energy::Recover);
}

void Energy::OnStartServer() {
    if (spawnFull) SetCurrent(max());
    if (health && health.get() != this) health->_stirred.AddListener(*this, &Energy::Wake);
    InvokeRepeating("Recover", recoveryPeriod, recoveryPeriod, [this] {
        Recover();
        RestIfIdle();
    });
}

int32_t Energy::current() const {
    return std::min(_current.value(), max());
}

void Energy::SetCurrent(int32_t value) {
    const int32_t before = _current;
    const int32_t maximum = max();
    _current = value < 0 ? 0 : std::min(value, maximum);
    if (_current != before) Stir();
    if (before != 0 && _current == 0) onEmpty.Invoke();
}

float Energy::Percent() const {
    const int32_t value = current();
    const int32_t maximum = max();
    return value != 0 && maximum != 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0;
}

void Energy::Recover() {
    if (!ServerOnly()) return;
    if (!enabled() || !health || health->current() <= 0) return;
    SetCurrent(WrapAdd(current(), recoveryRate()));
}

// What a recovery leaves: the value, the maximum and the rate decide it while the creature lives, and each of them
// wakes a resting pool when it changes (the bases are content's, and stay as they are in play).
int32_t Energy::Recovered() const {
    const int32_t value = WrapAdd(current(), recoveryRate());
    return value < 0 ? 0 : std::min(value, max());
}

// A crowd of creatures at full health, or dead and waiting to come back, would otherwise spend a frame in every second
// on recoveries that do nothing. A dead creature's pools recover nothing until its health is written again.
void Energy::RestIfIdle() {
    if (!restsWhenIdle || !enabled() || !health) return;
    if (health->current() > 0 && Recovered() != _current.value()) return;
    PauseInvoke("Recover");
    _resting = true;
}

void Energy::Stir() {
    Wake();
    _stirred.Invoke();
}

void Energy::Wake() {
    if (std::exchange(_resting, false)) ResumeInvoke("Recover");
}

void Energy::KillSelf() {
    SetCurrent(WrapSubtract(current(), killAmount));
}

int32_t PoolMaximum(int32_t flat, float percent) {
    const float share = static_cast<float>(flat) / 100.0f;
    return WrapAdd(flat, Truncate(share * percent));
}

void Health::Describe(Fields& f) {
    Energy::Describe(f);
    f.value("baseHealth", baseHealth);
    f.value("baseRecoveryRate", baseRecoveryRate);
}

int32_t Health::max() const {
    return Kept(baseHealth, [this] { return SummedMax(); });
}

int32_t Health::SummedMax() const {
    const int32_t flat = WrapAdd(baseHealth, _bonusComponents.Sum(*this, &IHealthBonus::GetHealthBonus));
    return PoolMaximum(flat, _bonusComponents.Sum(*this, &IHealthBonus::GetHealthBonusPercent));
}

int32_t Health::recoveryRate() const {
    return WrapAdd(baseRecoveryRate, _bonusComponents.Sum(*this, &IHealthBonus::GetHealthRecoveryBonus));
}

void Mana::Describe(Fields& f) {
    Energy::Describe(f);
    f.value("baseMana", baseMana);
    f.value("baseRecoveryRate", baseRecoveryRate);
}

int32_t Mana::max() const {
    return Kept(baseMana, [this] { return SummedMax(); });
}

int32_t Mana::SummedMax() const {
    const int32_t flat = WrapAdd(baseMana, _bonusComponents.Sum(*this, &IManaBonus::GetManaBonus));
    return PoolMaximum(flat, _bonusComponents.Sum(*this, &IManaBonus::GetManaBonusPercent));
}

int32_t Mana::recoveryRate() const {
    return WrapAdd(baseRecoveryRate, _bonusComponents.Sum(*this, &IManaBonus::GetManaRecoveryBonus));
}

}  // namespace qinglan
