// The usable kinds whose effect lands on the one who uses them: potions, buff scrolls, experience, mall coins and
// VIP cards, the attribute reset, the career card and the class change. Each ends by taking one from the used slot,
// unless its rule says it was not used up.
#pragma once

#include <string>

#include "items/UsableItem.h"

namespace qinglan {

class TargetBuffSkill;

// Heals by flat amounts or by percents of the maximum, both grown by strength or intelligence, the level and the
// potion bonus of the user's skills; it also gives experience and heals the pet that is out.
class PotionItem : public UsableItem {
public:
    int32_t usageHealth = 0;
    int32_t usageMana = 0;
    int32_t usageHealthPercent = 0;
    int32_t usageManaPercent = 0;
    int32_t usageExperience = 0;

    void Describe(Fields& f) override;
    std::string ToolTip(const UIItemRarity* rarities) const override;
    bool IsAutoUsable() const override { return true; }
    void Use(Player& player, int inventoryIndex) const override;
};

class BuffItem : public UsableItem {
public:
    const TargetBuffSkill* buff = nullptr;
    int32_t level = 0;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

// Worth the experience of `amount` normal monsters of the receiver's level.
class ExpItem : public UsableItem {
public:
    int32_t amount = 0;
    bool pet = false;  // feeds the pet that is out instead of the player

    void Describe(Fields& f) override;
    std::string ToolTip(const UIItemRarity* rarities) const override;
    bool IsAutoUsable() const override { return true; }
    void Use(Player& player, int inventoryIndex) const override;

    // What `amount` monsters of that level give: 32-bit arithmetic, as the monsters' own reward.
    int32_t ExperienceAt(int32_t level) const;
};

// Trades one of the player's levels for pet experience. A player of level 1 has none to give.
class PlayerExpToPetItem : public UsableItem {
public:
    bool CanUse(Player& player, int inventoryIndex) const override;
    void Use(Player& player, int inventoryIndex) const override;
};

class CoinItem : public UsableItem {
public:
    int32_t coin = 0;

    void Describe(Fields& f) override;
    bool IsAutoUsable() const override { return true; }
    void Use(Player& player, int inventoryIndex) const override;
};

// Raises the VIP contract, or extends one of the same value; a lower card is kept.
class VIPItem : public UsableItem {
public:
    int32_t vip = 0;
    int32_t day = 0;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

// Experience for the living skills; each field is a switch, and the amount grows with the skill's level.
class LivingSkillItem : public UsableItem {
public:
    int32_t fishExp = 0;
    int32_t oreExp = 0;
    int32_t plantsExp = 0;
    int32_t craftingEquipmentExp = 0;
    int32_t skillExperience = 0;

    void Describe(Fields& f) override;
    bool IsAutoUsable() const override { return true; }
    void Use(Player& player, int inventoryIndex) const override;
};

class ResetAbilityItem : public UsableItem {
public:
    void Use(Player& player, int inventoryIndex) const override;
};

// Sets the career without any cooldown; a card of the career already held stays in the bag.
class CareerItem : public UsableItem {
public:
    int32_t career = 0;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

// Another class for five levels. The player leaves the world after the change and comes back as the new class at
// the next selection.
class ChangeClassItem : public UsableItem {
public:
    std::string className;

    void Describe(Fields& f) override;
    void Use(Player& player, int inventoryIndex) const override;
};

// Server: the player is saved after its combat-logout time and leaves the world; then its connection is closed, so
// that the client learns it is out instead of waiting in a world that no longer holds its player.
void SaveAndDisconnect(Player& player);

}  // namespace qinglan
