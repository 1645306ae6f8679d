// The quests that a non-player character gives and takes back. Which of them a player sees depends on what the
// player holds; a sign above the character tells each client's player whether a quest waits here: "?" for one to
// hand in, "!" for one to take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/entity/NpcOffer.h"
#include "platform/scene/Event.h"
#include "social/quests/ScriptableQuest.h"

namespace qinglan {

class PlayerQuests;
class TextLabel;

class NpcQuests : public NpcOffer {
public:
    Ref<TextLabel> questOverlay;
    std::vector<ScriptableQuestOffer> quests;  // commands name an offer by its index here
    // On the player's client: the panels bind the quest window's opening and the dialogue's closing here.
    Event<> onOpenQuests;

    void Describe(Fields& f) override;
    void OnValidate(Validation& check) override;
    void Update() override;

    bool HasOffer(Player& player) override;
    std::string GetOfferName() override { return "任务"; }
    void OnSelect(Player& player) override;

    std::vector<const ScriptableQuest*> QuestsVisibleFor(const Player& player) const;
    int GetIndexByName(std::string_view questName) const;
    bool CanPlayerCompleteAnyQuestHere(const PlayerQuests& playerQuests) const;
    bool CanPlayerAcceptAnyQuestHere(const PlayerQuests& playerQuests) const;
};

}  // namespace qinglan
