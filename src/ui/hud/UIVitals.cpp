/*
 * Copies the local player's state into the widgets of the heads-up display. The three panels take
 * the Player handed to Refresh, while the cast bar looks up the local player itself in Update and
 * decides there whether to show. All writes go through the WidgetSetters helpers or a check of
 * their own, so a widget absent from the layout is passed over.
 */
#include "ui/hud/UIVitals.h"

#include <string>

#include "core/entity/Player.h"
#include "core/skills/Skills.h"
#include "core/vitals/Energy.h"
#include "core/vitals/Level.h"
#include "platform/base/Text.h"
#include "platform/scene/Fields.h"
#include "ui/hud/WidgetSetters.h"

namespace qinglan {
namespace {

// "80 / 100": a pool's value and its maximum.
std::string PoolStatus(const Energy& pool) {
    return std::to_string(pool.current()) + " / " + std::to_string(pool.max());
}

}  // namespace

// The fraction comes in as 0 to 1 and is scaled here: 250, 1000 and 0.25 give "250/1000(25.00%)".
std::string ExperienceStatus(int64_t current, int64_t needed, float fraction) {
    return std::to_string(current) + "/" + std::to_string(needed) + "(" + FixedText(fraction * 100, 2) + "%)";
}

void UIHealthMana::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("healthSlider", healthSlider);
    f.value("healthStatus", healthStatus);
    f.value("manaSlider", manaSlider);
    f.value("manaStatus", manaStatus);
}

// Each pool is drawn on its own, so a player without mana still gets a health bar. The widgets of
// a missing pool keep what they last showed.
void UIHealthMana::Refresh(Player& player) {
    if (player.health) {
        SetFill(healthSlider, player.health->Percent());
        SetText(healthStatus, PoolStatus(*player.health));
    }
    if (player.mana) {
        SetFill(manaSlider, player.mana->Percent());
        SetText(manaStatus, PoolStatus(*player.mana));
    }
}

void UIExperienceBar::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slider", slider);
    f.value("statusText", statusText);
}

void UIExperienceBar::Refresh(Player& player) {
    if (!player.experience) return;
    const Experience& experience = *player.experience;
    SetFill(slider, experience.Percent());
    SetText(statusText, ExperienceStatus(experience.current(), experience.max(), experience.Percent()));
}

void UIPortrait::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("image", image);
    f.value("levelText", levelText);
}

void UIPortrait::Refresh(Player& player) {
    if (image && player.portraitIcon) SetIcon(image, &player.portraitIcon);
    if (player.level) SetText(levelText, "Lv." + std::to_string(player.level->current));
}

// The base is a plain Component, so unlike the panels above there is no UIPanel::Describe to call
// first.
void UICastBar::Describe(Fields& f) {
    f.value("panel", panel);
    f.value("slider", slider);
    f.value("skillNameText", skillNameText);
    f.value("progressText", progressText);
}

void UICastBar::Update() {
    const Ref<Player> player = Player::localPlayer(world());
    const Skills* skills = player ? player->skills.get() : nullptr;
    const int index = skills ? static_cast<int>(skills->currentSkill) : -1;
    const bool casting = player && player->state() == EntityState::casting && skills->skills.Has(index);
    const Skill* skill = casting ? &skills->skills[index] : nullptr;
    // An instant skill has nothing to fill: its bar would only flash empty for a frame.
    const bool shown = skill && skill->showCastBar() && skill->castTime() > 0;
    ShowObject(panel, shown);
    if (!shown) return;

    const float castTime = skill->castTime();
    const float remaining = skill->CastTimeRemaining(now());
    // The bar fills as the time runs down: with a cast time of 2 and 0.5 remaining it stands at (2
    // - 0.5) / 2 = 0.75, beside the text "0.5s". The check for a cast time above 0 keeps this from
    // dividing by zero.
    SetFill(slider, (castTime - remaining) / castTime);
    SetText(skillNameText, skill->data().skillName);
    SetText(progressText, FixedText(remaining, 1) + "s");
}

}  // namespace qinglan
