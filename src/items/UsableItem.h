// The base of every item that a player can use from the bag: a level requirement and a cooldown shared by all
// templates of one category. The bag's use command asks CanUse, runs Use on the server, and every observer's client
// then runs OnUsed.
#pragma once

#include <string>

#include "items/ScriptableItem.h"

namespace qinglan {

class Inventory;
class Player;

class UsableItem : public ScriptableItem {
public:
    int32_t minLevel = 0;
    float cooldown = 0;  // seconds; 0 or less starts none
    std::string _cooldownCategory;

    void Describe(Fields& f) override;

    // The name of the cooldown: the authored category, or else the asset name.
    const std::string& cooldownCategory() const;

    std::string ToolTip(const UIItemRarity* rarities) const override;

    // `inventoryIndex` is the bag slot that holds the item.
    virtual bool CanUse(Player& player, int inventoryIndex) const;
    virtual void Use(Player& player, int inventoryIndex) const;  // server
    virtual void OnUsed(Player&) const {}  // every observing client, after a use
    // Whether the bag may reserve a stack of it for automatic use: potions, skill books, boxes, experience and
    // coins say yes.
    virtual bool IsAutoUsable() const { return false; }
    // Whether the death of the creature summoned from it costs the item: one fewer in its stack.
    virtual bool RemovesItemIfDied() const { return false; }

    // How most kinds end their use: one fewer in the used slot, never below none. An emptied slot keeps its item.
    static void TakeOne(Inventory& bag, int inventoryIndex);
};

}  // namespace qinglan
