// A window of the owning client that holds one bag slot the player dropped on it: the shop's sell slot, the reviver's
// item slot. The rules judge the drop and tell the window through this, without knowing the window.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace qinglan {

class World;

class ChosenBagSlot {
public:
    virtual void ChooseBagSlot(int32_t bagIndex, int32_t amount) = 0;
    virtual void ClearBagSlot() = 0;

protected:
    ~ChosenBagSlot() = default;
};

// The windows of this client by the kind of their slot ("NpcSellSlot").
class ChosenBagSlots {
public:
    static ChosenBagSlots& Of(World& world);

    template <class Window>
    requires std::derived_from<Window, Component> && std::derived_from<Window, ChosenBagSlot>
    void Register(const std::string& kind, Window& window) { _windows[kind] = Ref<Component>{&window}; }
    void Unregister(const std::string& kind, const Component& window);
    // None when no such window exists now.
    ChosenBagSlot* Find(std::string_view kind) const;

private:
    std::map<std::string, Ref<Component>, std::less<>> _windows;
};

}  // namespace qinglan
