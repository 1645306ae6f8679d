// A field with a floor to walk on, a player kind that keeps its state, a bag that holds summoned creatures, and the
// creatures of these tests.
#pragma once

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/entity/Monster.h"
#include "core/entity/Npc.h"
#include "core/entity/NpcOffer.h"
#include "core/entity/Player.h"
#include "core/pets/Mount.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerMountControl.h"
#include "core/pets/PlayerPetControl.h"
#include "core/pets/SummonedItemStore.h"
#include "core/skills/ScriptableSkill.h"
#include "core/skills/Skill.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/replication/NetworkManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/content/TypeRegistry.h"
#include "support/Stage.h"

namespace qinglan::creatures {

// A player whose own state machine stays out of the way: tests set its state.
class Hero : public Player {
public:
    std::vector<std::string> chatLines;

    void Describe(Fields& f) override {
        Player::Describe(f);
        f.listener("AddMsgInfo", &Hero::AddMsgInfo);
    }
    void Awake() override {
        petControl = object().Get<PlayerPetControl>();
        mountControl = object().Get<PlayerMountControl>();
    }
    std::string_view UpdateServer() override { return state(); }
    void UpdateClient() override {}
    void OnInteract() override {}
    void SetState(std::string_view name) { _state = std::string{name}; }

private:
    void AddMsgInfo(const std::string& line) { chatLines.push_back(line); }
};

struct BagSlot {
    uint32_t summoned = 0;
    int amount = 1;
    int32_t summonedHealth = 0;
    int32_t itemLevel = 1;
    bool removeItemIfDied = false;
};

class Saddlebag : public Component, public SummonedItemStore {
public:
    std::vector<BagSlot> slots;

    int FindSummonedItem(uint32_t netId) const override {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].amount > 0 && slots[i].summoned == netId) return static_cast<int>(i);
        }
        return -1;
    }
    void SyncStateToItemSlot(int slot, int32_t health, int32_t level) override {
        BagSlot& held = slots.at(static_cast<size_t>(slot));
        held.summonedHealth = health;
        held.itemLevel = level;
        if (held.removeItemIfDied && health == 0) --held.amount;
    }
};

// A skill that always reaches, for the monster's casting steps.
class Bite : public ScriptableSkill {
public:
    bool CheckTarget(Entity&) const override { return true; }
    bool CheckDistance(Entity&, int, Vec2&) const override { return true; }
    void Apply(Entity&, int, Vec2) const override {}
    void SpawnEffect(Entity&) const override {}
};

// Counts the records that a component sends: each time its change mask turns from clear to set.
class RecordTally : public Component {
public:
    const Replicated* watched = nullptr;
    int records = 0;

    void LateUpdate() override {
        const bool changed = watched && watched->changeMask() != 0;
        if (changed && !_wasChanged) ++records;
        _wasChanged = changed;
    }

private:
    bool _wasChanged = false;
};

// An offer that a player may be refused; the three kinds differ only in name.
class Offer : public NpcOffer {
public:
    bool allowed = true;

    void Describe(Fields& f) override {
        NpcOffer::Describe(f);
        f.value("allowed", allowed);
    }
    bool HasOffer(Player&) override { return allowed; }
    std::string GetOfferName() override { return name(); }
    void OnSelect(Player&) override {}
};

class ShopOffer : public Offer {};
class QuestOffer : public Offer {};
class StorageOffer : public Offer {};

std::shared_ptr<const Content> CreatureContent();

}  // namespace qinglan::creatures
