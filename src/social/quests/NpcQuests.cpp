/*
 * Compares one character's offers with the quests a player holds and turns the result into an
 * offer to select, a list of quests and a sign overhead. An offer is listed when its quest can be
 * taken here, or is open and handed in here. Being listed needs no goal met, while the hand-in
 * sign does. Nothing here changes the player's quests.
 */
#include "social/quests/NpcQuests.h"

#include <algorithm>

#include "core/entity/Player.h"
#include "platform/scene/Fields.h"
#include "platform/view/TextLabel.h"
#include "social/quests/PlayerQuests.h"

namespace qinglan {

void NpcQuests::Describe(Fields& f) {
    f.value("questOverlay", questOverlay);
    f.value("quests", quests);
    f.value("onOpenQuests", onOpenQuests);
}

void NpcQuests::OnValidate(Validation& check) {
    // Every rule of an offer reads its quest.
    for (const ScriptableQuestOffer& offer : quests) {
        if (!offer.quest) check.Fail("an offer without a quest, expected a quest for each offer");
    }
}

bool NpcQuests::HasOffer(Player& player) {
    return !QuestsVisibleFor(player).empty();
}

void NpcQuests::OnSelect(Player&) {
    if (!ClientOnly()) return;
    onOpenQuests.Invoke();
}

// One test covers both halves of an offer, so an offer that gives and takes back the same quest
// yields one entry. The pointers belong to the offers, not to the caller.
std::vector<const ScriptableQuest*> NpcQuests::QuestsVisibleFor(const Player& player) const {
    std::vector<const ScriptableQuest*> visible;
    if (!player.quests) return visible;
    for (const ScriptableQuestOffer& offer : quests) {
        if ((offer.acceptHere && player.quests->CanAccept(*offer.quest)) ||
            (offer.completeHere && player.quests->HasActive(offer.quest->name()))) {
            visible.push_back(offer.quest);
        }
    }
    return visible;
}

// The result counts within `quests`, the numbering that commands use, not within the shorter list
// from QuestsVisibleFor.
int NpcQuests::GetIndexByName(std::string_view questName) const {
    const auto found =
        std::ranges::find_if(quests, [&](const auto& offer) { return offer.quest->name() == questName; });
    return found == quests.end() ? -1 : static_cast<int>(found - quests.begin());
}

bool NpcQuests::CanPlayerCompleteAnyQuestHere(const PlayerQuests& playerQuests) const {
    return std::ranges::any_of(quests, [&](const ScriptableQuestOffer& offer) {
        return offer.completeHere && playerQuests.CanComplete(offer.quest->name());
    });
}

bool NpcQuests::CanPlayerAcceptAnyQuestHere(const PlayerQuests& playerQuests) const {
    return std::ranges::any_of(quests, [&](const ScriptableQuestOffer& offer) {
        return offer.acceptHere && playerQuests.CanAccept(*offer.quest);
    });
}

void NpcQuests::Update() {
    if (!questOverlay) return;
    const Ref<Player> local = Player::localPlayer(world());
    if (!local || !local->quests) return;
    // Handing in wins: a player with a quest to hand in here is told so before being offered more.
    const PlayerQuests& held = *local->quests;
    // Stays empty when neither case holds: a quest at 3 of 10 kills is listed here but raises no
    // sign.
    std::string sign;
    if (CanPlayerCompleteAnyQuestHere(held)) {
        sign = "?";
    } else if (CanPlayerAcceptAnyQuestHere(held)) {
        sign = "!";
    }
    if (questOverlay->text != sign) questOverlay->text = sign;
}

}  // namespace qinglan
