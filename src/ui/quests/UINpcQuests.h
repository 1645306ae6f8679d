// The plain list of a character's quests: each with its tooltip and one button that takes it or hands it in.
// Handing in here always takes the first reward of a quest that offers a choice.
#pragma once

#include "platform/scene/ObjectTemplate.h"
#include "ui/quests/QuestDetail.h"

namespace qinglan {

class UINpcQuestSlot : public Component {
public:
    Ref<Text> descriptionText;
    Ref<Button> actionButton;  // with a Text among its children

    void Describe(Fields& f) override;
};

class UINpcQuests : public Component {
public:
    Ref<Object> panel;
    Prefab<UINpcQuestSlot> slot;
    Ref<Object> content;

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static UINpcQuests* singleton(World& world);
};

}  // namespace qinglan
