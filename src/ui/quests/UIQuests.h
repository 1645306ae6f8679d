// The plain quest list: each open quest as a name that unfolds its tooltip. A scene carries it or the quest window.
#pragma once

#include <set>
#include <string>

#include "platform/scene/ObjectTemplate.h"
#include "ui/UIPanel.h"
#include "ui/quests/QuestDetail.h"

namespace qinglan {

class UIQuestSlot : public Component {
public:
    Ref<Button> nameButton;  // with a Text among its children
    Ref<Text> descriptionText;

    void Describe(Fields& f) override;
};

class UIQuests : public UIPanel {
public:
    Ref<Object> content;
    Prefab<UIQuestSlot> slot;
    std::string expandPrefix = "[+] ";
    std::string hidePrefix = "[-] ";

    void Describe(Fields& f) override;

protected:
    void Refresh(Player& player) override;

private:
    std::set<int32_t> _unfolded;  // by template hash
};

}  // namespace qinglan
