// The creature a player rides: it stands where its rider stands, lends him its speed, dies with him, and keeps its
// health and level in the item that summoned it.
#pragma once

#include "core/pets/Summonable.h"

namespace qinglan {

class Mount : public Summonable {
public:
    float deathTime = 2;
    double deathTimeEnd = 0;
    Ref<Object> seat;  // where the rider sits

    void Describe(Fields& f) override;
    void OnDestroy() override;
    void LateUpdate() override;

    bool IsWorthUpdating() const override { return true; }
    std::string_view UpdateServer() override;
    void UpdateClient() override;
    bool CanAttack(const Entity&) const override { return false; }
    void OnDeath() override;
    void OnInteract() override;

private:
    std::string_view UpdateServer_IDLE();
    std::string_view UpdateServer_DEAD();
    void CopyOwner();

    bool _wroteBackDeath = false;  // a dead mount is written back once, or its item could be taken twice
};

}  // namespace qinglan
