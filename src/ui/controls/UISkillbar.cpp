/*
 * Redraws the ten hotbar entries on each refresh and carries out key presses in the same pass.
 * Every entry is resolved from its stored name by FindSkillbarTarget, and the result decides both
 * what its UISkillbarSlot shows and what its key or click does. The names and keys are held by the
 * player's PlayerSkillbar, which this panel reads and whose dead names it clears. AutoAttack runs
 * first and does not depend on the bar or the slots being there.
 */
#include "ui/controls/UISkillbar.h"

#include "core/entity/Monster.h"
#include "core/entity/Player.h"
#include "core/movement/Movement.h"
#include "core/skills/PlayerSkills.h"
#include "items/Equipment.h"
#include "items/PlayerInventory.h"
#include "platform/base/Names.h"
#include "platform/scene/Fields.h"
#include "platform/view/Input.h"
#include "platform/view/widgets/Text.h"
#include "ui/UIUtils.h"
#include "ui/controls/PlayerSkillbar.h"
#include "ui/controls/UISetting.h"
#include "ui/controls/UISkillbarSlot.h"

namespace qinglan {

namespace {

// Digit1 becomes 1, which fits the small label, while F1 stays as it is.
std::string KeyCaption(Key key) {
    std::string name{NameOf(key)};
    if (name.starts_with("Digit")) name.erase(0, 5);
    return name;
}

}  // namespace

void UISkillbar::Describe(Fields& f) {
    UIPanel::Describe(f);
    f.value("slot", slot);
    f.value("content", content);
}

void UISkillbar::Start() {
    object().SetActive(false);
}

void AutoAttack(Player& player) {
    if (!UISetting::autoAttack(player.world())) return;
    // Called on every refresh, so the idle test matters: in any other state the player is left to
    // finish what it is doing.
    if (!player.target.As<Monster>() || player.state() != EntityState::idle) return;
    if (auto* skills = dynamic_cast<PlayerSkills*>(player.skills.get())) skills->TryUse(0);
}

void UISkillbar::Refresh(Player& player) {
    AutoAttack(player);

    PlayerSkillbar* bar = player.object().Get<PlayerSkillbar>();
    if (!bar || !content) return;
    // Must come before the loop, which indexes the children of content without checking their
    // number.
    UIUtils::BalanceSlots(slot, PlayerSkillbar::entryCount, *content);

    // While a text field has the input, keys are ignored, so typing a 1 into the chat does not use
    // the first entry.
    const bool typing = UIUtils::AnyInputActive(world());
    const Input& input = Input::Of(world());
    const Ref<PlayerSkills> skills{dynamic_cast<PlayerSkills*>(player.skills.get())};
    for (int i = 0; i < PlayerSkillbar::entryCount; ++i) {
        auto* shown = content->children()[i]->Get<UISkillbarSlot>();
        // Skips the whole entry, its key included.
        if (!shown) continue;
        SkillbarEntry& entry = bar->slots[i];
        shown->SetIndex(i);
        if (shown->hotkeyText) shown->hotkeyText->text = KeyCaption(entry.hotKey);
        const bool pressed = !typing && input.KeyDown(entry.hotKey);

        const SkillbarTarget found = FindSkillbarTarget(player, entry.reference);
        switch (found.kind) {
            case SkillbarTarget::Kind::Skill: {
                const Skill skill = player.skills->skills[found.index];
                Vec2 destination{};
                // Distance counts only for a player whose movement cannot navigate; one that can
                // may walk into range first, and one without a movement component is not tested.
                // The destination is required by the call but not used afterwards.
                const bool ready =
                    player.skills->CastCheckSelf(skill, true) && (!player.movement || player.movement->CanNavigate() ||
                                                                  player.skills->CastCheckDistance(skill, destination));
                const int index = found.index;
                // The key needs the same readiness that ShowSkill demands of the button, so
                // neither can start a skill that fails the checks above.
                if (pressed && ready && skills) skills->TryUse(index);
                shown->ShowSkill(skill, ready, true, [skills, index] {
                    if (skills) skills->TryUse(index);
                });
                break;
            }
            case SkillbarTarget::Kind::BagItem: {
                const Ref<PlayerInventory> bag = player.inventory;
                const int index = found.index;
                if (pressed) bag->CmdUseItem(index);
                shown->ShowItem(player, bag->slots[index], true, [bag, index] { bag->CmdUseItem(index); });
                break;
            }
            case SkillbarTarget::Kind::EquippedItem:
                // Neither key nor click does anything for a worn item: the press is not looked at,
                // and the null action disables the button.
                shown->ShowItem(player, player.equipment->slots[found.index], true, nullptr);
                break;
            case SkillbarTarget::Kind::Nothing:
                // Once neither a skill nor an item matches, for instance after the last potion is
                // gone, the name is dropped from the player's bar and only the key remains.
                entry.reference.clear();
                shown->ShowNothing();
                break;
        }
    }
}

}  // namespace qinglan
