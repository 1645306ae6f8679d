// The beginner's help: a help button shown in play, its pages, and the service "新手帮助" that any character may
// offer to show them. A player who closes the help for good does not see the button again on this machine.
#pragma once

#include <string>

#include "core/entity/NpcOffer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace qinglan {

class UINpcHelp : public Component {
public:
    static constexpr const char* closedKey = "CloseHelpState";

    Ref<Object> panel;  // shown in play
    Ref<Object> helpPanel;  // the pages

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UINpcHelp* singleton(World& world);

    void ClosePanel();
    void SaveHelpState();
    void ShowHelp();
};

class NpcHelp : public NpcOffer {
public:
    bool HasOffer(Player&) override { return true; }
    std::string GetOfferName() override { return "新手帮助"; }
    void OnSelect(Player& player) override;
};

}  // namespace qinglan
