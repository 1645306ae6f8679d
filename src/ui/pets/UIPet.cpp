/*
 * Fills the pet window and the small pet frame from the local player's pet control, and turns
 * button and toggle presses into commands on that control, the pet or the player. Start wires the
 * toggles, while Refresh redraws the numbers and sets the button listeners. Those listeners share
 * canSummonTime: a summon, recall or training pushes it forward, and the next Refresh greys the
 * buttons until it has passed. The frame shows only while a pet is out and hides itself once the
 * pet is gone.
 */
#include "ui/pets/UIPet.h"

#include "core/entity/Player.h"
#include "core/pets/Pet.h"
#include "core/pets/PlayerPetControl.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Slider.h"
#include "platform/view/widgets/Text.h"
#include "platform/view/widgets/Toggle.h"

namespace qinglan {

namespace {

PlayerPetControl* PetControlOf(const Player& player) {
    return player.petControl.get();
}

}  // namespace

// The second number is the growth divided by the level, so 10 at level 4 gives "10.00(2.500)".
// Level 0 would divide by zero, so it shows 0.000 there.
std::string GrowthText(float growth, int level) {
    const float perLevel = level != 0 ? growth / static_cast<float>(level) : 0.0f;
    return FixedText(growth, 2) + "(" + FixedText(perLevel, 3) + ")";
}

void UIPet::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("summonButton", summonButton);
    f.value("summonButtonText", summonButtonText);
    f.value("TrainingButton", TrainingButton);
    f.value("nameText", nameText);
    f.value("levelText", levelText);
    f.value("experienceText", experienceText);
    f.value("growthText", growthText);
    f.value("healthText", healthText);
    f.value("damageText", damageText);
    f.value("defenceText", defenceText);
    f.value("autoAttackToggle", autoAttackToggle);
    f.value("defendOwnerToggle", defendOwnerToggle);
}

double UIPet::now() const {
    return world().time().elapsed;
}

// The pet is looked up when a toggle changes, not here, because none may be out yet and a later
// one may replace it. With no pet out, a change sends nothing.
void UIPet::Start() {
    // The toggles tell the pet that is out; they do not follow its state.
    auto activePet = [this]() -> Pet* {
        const Ref<Player> player = Player::localPlayer(world());
        return player && player->petControl ? player->petControl->activePet.value().get() : nullptr;
    };
    if (autoAttackToggle) {
        autoAttackToggle->onValueChanged.SetListener([activePet](bool on) {
            if (Pet* pet = activePet()) pet->CmdSetAutoAttack(on);
        });
    }
    if (defendOwnerToggle) {
        defendOwnerToggle->onValueChanged.SetListener([activePet](bool on) {
            if (Pet* pet = activePet()) pet->CmdSetDefendOwner(on);
        });
    }
}

void UIPet::Refresh(Player& player) {
    PlayerPetControl* control = PetControlOf(player);
    if (!control) return;
    const int level = control->petLevel;
    const float health = control->petHealthGrowth;
    const float attack = control->petATKGrowth;
    const float defence = control->petDefenceGrowth;

    if (levelText) levelText->text = std::to_string(level);
    if (healthText) healthText->text = GrowthText(health, level);
    if (damageText) damageText->text = GrowthText(attack, level);
    if (defenceText) defenceText->text = GrowthText(defence, level);
    // The overall growth is the plain mean of the three: 6, 9 and 12 at level 3 average 9 and show
    // as "9.00(3.000)".
    if (growthText) growthText->text = GrowthText((health + attack + defence) / 3, level);

    const Ref<PlayerPetControl> kept{control};
    // Training needs the wait to be over, the pet put away and a pet level of at least 2. The same
    // test greys the button and runs again on the press, since the state may have changed since
    // the last Refresh.
    auto mayTrain = [this, kept] {
        return kept && now() > canSummonTime && !kept->activePet.value() && kept->petLevel > 1;
    };
    if (TrainingButton) {
        TrainingButton->interactable = mayTrain();
        TrainingButton->onClick.SetListener([this, kept, mayTrain] {
            if (!mayTrain()) return;
            kept->CmdPetTraining();
            // The wait is shared, so training also holds back summoning for half a second. The
            // test is strictly greater: training at 100 leaves both buttons off up to and
            // including 100.5.
            canSummonTime = now() + trainingWait;
        });
    }

    const float healing = control->ReviveTimeRemaining();
    if (summonButton) {
        // A pet still healing cannot be summoned, even when the wait is over.
        summonButton->interactable = now() > canSummonTime && healing == 0;
        const Ref<Player> owner{&player};
        summonButton->onClick.SetListener([this, kept, owner] {
            if (!kept || !owner) return;
            // One button does both jobs, and the pet's state at the press decides: recall when it
            // is out, summon otherwise.
            if (kept->activePet.value()) {
                if (kept->CanUnsummon()) kept->CmdUnsummon();
                canSummonTime = now() + summonWait;
                return;
            }
            // A pet above its owner's level does not come.
            if (owner->level->current < kept->petLevel) return;
            // Reached only when the owner's level is at least the pet's: owner 10 with pet 10
            // summons, with pet 11 the press ends above and starts no wait.
            kept->CmdSummonPet();
            canSummonTime = now() + summonWait;
        });
    }
    if (summonButtonText) {
        // While healing, the label carries the remaining time without decimals, so 12 left reads
        // "治疗中12".
        summonButtonText->text = healing > 0 ? "治疗中" + FixedText(healing, 0) : "召唤/召回";
    }
}

void UIPetStatus::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("backgroundButton", backgroundButton);
    f.value("image", image);
    f.value("healthSlider", healthSlider);
    f.value("experienceSlider", experienceSlider);
    f.value("healthText", healthText);
    f.value("experienceText", experienceText);
}

bool UIPetStatus::showsItself() const {
    const Ref<Player> player = Player::localPlayer(world());
    return player && player->petControl && player->petControl->activePet.value();
}

void UIPetStatus::Refresh(Player& player) {
    const Ref<Pet> pet = player.petControl ? player.petControl->activePet.value() : Ref<Pet>{};
    // The pet can go away while the frame is open, and everything below reads from it.
    if (!pet) return Hide();

    if (image) image->sprite = pet->portraitIcon;
    if (backgroundButton) {
        const Ref<Player> owner{&player};
        backgroundButton->onClick.SetListener([owner, pet] {
            if (owner && pet) owner->CmdSetTarget(Ref<Object>{&pet->object()});
        });
    }
    // Set without notifying, so that drawing the value does not count as a change made by the
    // player.
    if (healthSlider) healthSlider->SetValueWithoutNotify(pet->health->Percent());
    if (healthText) healthText->text = std::to_string(pet->health->current());
    // Experience is optional: without it, its slider and text are left as they are.
    if (pet->experience) {
        if (experienceSlider) experienceSlider->SetValueWithoutNotify(pet->experience->Percent());
        if (experienceText) experienceText->text = std::to_string(pet->experience->current());
    }
}

}  // namespace qinglan
