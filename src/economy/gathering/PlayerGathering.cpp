/*
 * Carries an ore, plant or fishing attempt from the client's claim to its reward.
 * SetGatheringPlace has to come first, because the later steps find their place through place().
 * StartGathering tests the claim, spends what the attempt costs, fixes the deadline and leaves
 * requestPending for the player's state machine. GatheringInProgress then resolves the attempt by
 * resource, paying out the item, character experience and skill experience. The outcome travels
 * back through the Target calls, whose handlers at the end set the client's gatheringState and
 * raise the matching event.
 */
#include "economy/gathering/PlayerGathering.h"

#include <utility>

#include <algorithm>

#include "core/entity/Player.h"
#include "core/shared/Utils.h"
#include "core/skills/Skills.h"
#include "core/skills/templates/BonusSkill.h"
#include "core/vitals/Level.h"
#include "economy/gathering/GatheringPlace.h"
#include "economy/gathering/PlantPlace.h"
#include "items/Equipment.h"
#include "items/GatheringToolItem.h"
#include "items/PlayerInventory.h"
#include "platform/base/Numbers.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace qinglan {

void PlayerGathering::Describe(Fields& f) {
    Replicated::Describe(f);
    f.link("player", player);
    f.value("timeBonusForLevel", timeBonusForLevel);
    f.value("onOpenPanel", onOpenPanel);
    f.value("onGatheringInProgress", onGatheringInProgress);
    f.listener("OnDragAndDrop_InventorySlot_StoshSlot", &PlayerGathering::OnDragAndDrop_InventorySlot_StoshSlot);
}

// Looked up anew on each call, so the result is null both without a claim and when the claimed
// object carries no GatheringPlace. Callers test it before use.
GatheringPlace* PlayerGathering::place() const {
    const Ref<Object>& claimed = gatheringPlace.value();
    return claimed ? claimed->Get<GatheringPlace>() : nullptr;
}

// ---- living skills

int32_t PlayerGathering::ExperienceNeeded(int32_t level) {
    // The product is formed in 64 bits because it outgrows 32 bits long before the level does.
    // Level 4 needs 4 * 5 / 2 = 10; from level 65536 on the need stays at INT32_MAX.
    const int64_t need = static_cast<int64_t>(level) * (static_cast<int64_t>(level) + 1) / 2;
    return static_cast<int32_t>(std::clamp<int64_t>(need, 0, INT32_MAX));
}

// A fraction, not a number out of 100: 5 experience at level 4 gives 5 / 10 = 0.5. It can pass 1,
// since IncreaseLevel may leave a remainder larger than the next need.
float PlayerGathering::Percent(int32_t level, int32_t experience) {
    const int32_t need = ExperienceNeeded(level);
    if (experience == 0 || need == 0) return 0;
    return static_cast<float>(experience) / static_cast<float>(need);
}

void PlayerGathering::IncreaseLevel(Synced<int32_t>& level, Synced<int32_t>& experience, int32_t points) {
    if (!ServerOnly()) return;
    const int32_t sum = WrapAdd(experience.value(), points);
    // Read before the level changes, so the old level's need is what gets subtracted. A gain of 6
    // at level 1 with no experience gives level 2 and a remainder of 5, although level 2 needs
    // only 3.
    const int32_t need = ExperienceNeeded(level);
    // One level at most for each gain: a remainder that would pay for the next level waits for the next gain.
    if (sum >= need) {
        level = WrapAdd(level.value(), 1);
        experience = sum - need;
    } else {
        experience = sum;
    }
}

void PlayerGathering::AddGatheringSkillExp(resourceType resource) {
    const GatheringPlace* claimed = place();
    if (!claimed) return;
    // Whole-number division: a place requiring 0 to 9 is worth 1 point, one requiring 25 is worth
    // 3. The points come from the claimed place, so the claim must still stand when this runs.
    const int32_t points = claimed->skillRequired / 10 + 1;
    switch (resource) {
        case resourceType::ore: IncreaseOreLevel(points); break;
        case resourceType::plants: IncreasePlantsLevel(points); break;
        case resourceType::fish: IncreaseFishLevel(points); break;
        default: break;
    }
}

int32_t PlayerGathering::SkillLevel(resourceType resource) const {
    switch (resource) {
        case resourceType::fish: return fishLevel;
        case resourceType::ore: return oreLevel;
        case resourceType::plants: return plantsLevel;
        default: return 1;
    }
}

// ---- checks

float PlayerGathering::GatheringSpeedBonus() const {
    // The sources add up, they do not compound: 0.1 from equipment and 0.05 from a buff make 0.15,
    // and callers multiply the time by 0.85. Empty slots and unlearned skills are passed over
    // before their data is read.
    float bonus = 0;
    if (player && player->equipment) {
        for (const ItemSlot& slot : player->equipment->slots) {
            if (slot.amount <= 0) continue;
            if (const auto* data = dynamic_cast<const EquipmentItem*>(&slot.item.data()))
                bonus += data->loweringGatheringTime;
        }
    }
    if (player && player->skills) {
        for (const Skill& skill : player->skills->skills) {
            if (skill.level <= 0) continue;
            if (const auto* passive = dynamic_cast<const PassiveSkill*>(&skill.data()))
                bonus += passive->GatheringSpeedBonus.Get(skill.level);
        }
        for (const Buff& buff : player->skills->buffs) bonus += buff.bonusGatheringSpeed();
    }
    return bonus;
}

int PlayerGathering::GetEquippedGatheingItemIndex() const {
    if (!player || !player->equipment) return -1;
    const auto& slots = player->equipment->slots;
    for (int i = 0; i < slots.size(); ++i) {
        if (slots[i].amount > 0 && dynamic_cast<const GatheringToolItem*>(&slots[i].item.data())) return i;
    }
    return -1;
}

bool PlayerGathering::CheckSpecialTool() const {
    const GatheringPlace* claimed = place();
    // Without a claim this check passes, while CheckGatheringSkills refuses; both callers have
    // already made sure of a place.
    if (!claimed || claimed->toolType == specialTool::none) return true;
    const int index = GetEquippedGatheingItemIndex();
    if (index == -1) return false;
    // The cast to a reference would throw on another item type. It holds because the index comes
    // from the same type test, which also proves that player and equipment are set.
    const auto& tool = dynamic_cast<const GatheringToolItem&>(player->equipment->slots[index].item.data());
    return tool.toolType == claimed->toolType;
}

bool PlayerGathering::CheckGatheringSkills() const {
    const GatheringPlace* claimed = place();
    if (!claimed || !player) return false;
    // A place or player without a level component counts as level 1.
    const int32_t placeLevel = claimed->level ? claimed->level->current.value() : 1;
    const int32_t characterLevel = player->level ? player->level->current.value() : 1;
    return SkillLevel(claimed->resource) >= claimed->skillRequired && characterLevel >= placeLevel;
}

float PlayerGathering::DrawGatheringTime(const GatheringPlace& at) const {
    // A fixed time of 0 means that none is set. Each call may draw a different time, so an attempt
    // should ask once and keep the result.
    if (at.gatheringTime != 0) return at.gatheringTime;
    return world().random().Between(at.gatheringTimeRandomMin, at.gatheringTimeRandomMax);
}

float PlayerGathering::LevelTimeFactor(int32_t skillLevel, const GatheringPlace& at) const {
    // With the default bonus of 0.01, a skill 20 levels above the need gives 1 - 0.2 = 0.8, and
    // from 50 levels above it stays at 0.5. A skill below the need would give a factor over 1, but
    // StartGathering has refused such a player before the time is reckoned.
    const float above = static_cast<float>(WrapSubtract(skillLevel, at.skillRequired));
    return 1 - std::min(timeBonusForLevel * above, 0.5f);
}

bool PlayerGathering::InReach(const GatheringPlace& at) const {
    // Without both colliders there is no distance to measure, and the place counts as out of
    // reach. The caller must have tested player.
    if (!player->collider || !at.collider) return false;
    return Utils::ClosestDistance(*player, at) <= player->interactionRange;
}

// ---- commands

void PlayerGathering::SetGatheringPlace(const Ref<Object>& object) {
    // Only a place can be claimed; anything else clears the claim.
    const Ref<Object> claimed = object && object->Get<GatheringPlace>() ? object : Ref<Object>{};
    // A new claim ends a running attempt: else an attempt started at an easy place would finish at whatever place
    // the player walked to, with that place's drops.
    if (!(gatheringPlace.value() == claimed) && player) {
        if (player->state() == EntityState::gathering) {
            // The state machine ends the running attempt when it takes up this flag, so no answer
            // is sent from here.
            requestCancelPending = true;
        } else if (std::exchange(requestPending, false)) {
            // Accepted for the old place and not begun yet: the new one was never tested.
            TargetGatheringCancel();
        }
    }
    gatheringPlace = claimed;
}

void PlayerGathering::StartGathering() {
    // A start already accepted in this frame is the one attempt: a second would draw again and spend again.
    if (!player || player->state() != EntityState::idle || requestPending) return;
    GatheringPlace* claimed = place();
    if (!claimed) return;
    // The claim is the client's word: a player far from the place it names may not gather there.
    if (!InReach(*claimed)) {
        // Told like a used-up place: the client drops its claim too, and claims again when it walks back in.
        gatheringPlace = Ref<Object>{};
        TargetGatheringFailed_AlreadyGatheringTimes();
        return;
    }
    if (!claimed->hasTimesLeft()) {
        gatheringPlace = Ref<Object>{};
        TargetGatheringFailed_AlreadyGatheringTimes();
        return;
    }
    if (!CheckSpecialTool()) {
        neededSpecialTool = std::string{NameOf(claimed->toolType)};
        TargetGatheringFailed_SpecialTool(neededSpecialTool);
        return;
    }
    if (!CheckGatheringSkills()) {
        TargetGatheringFailed_GatheringLevel();
        return;
    }
    // Everything above only tests; from here on the attempt costs something, bait or an open
    // harvest, so a new refusal with an answer belongs above this point.
    int32_t skillLevel = 0;
    switch (claimed->resource) {
        case resourceType::fish:
            // Takes the bait and sets both fishing deadlines itself, which is why the time
            // calculation below leaves fish out.
            if (!StartFishing(*claimed)) return;
            break;
        case resourceType::ore: skillLevel = oreLevel; break;
        case resourceType::plants: {
            auto* crop = dynamic_cast<PlantPlace*>(claimed);
            if (!crop || crop->growthState < PlantPlace::matureStage) return;
            if (!crop->isPlanter(*player) && crop->canSteal < 1) return;
            // Paid at the start, so an attempt that fails or is stopped has still used the
            // harvest. The planter is not held to the limit and can push the count below zero:
            // from -2, three more harvests must open before another player can start.
            crop->canSteal = crop->canSteal - 1;
            skillLevel = plantsLevel;
            break;
        }
        default: return;
    }
    if (claimed->resource != resourceType::fish) {
        const float base = DrawGatheringTime(*claimed);
        // A base of 10 seconds, a level factor of 0.8 and a speed bonus of 0.1 give 10 * 0.8 * 0.9
        // = 7.2 seconds.
        gatheringTimeEnd =
            now() + static_cast<double>(LevelTimeFactor(skillLevel, *claimed) * base * (1 - GatheringSpeedBonus()));
    }
    // A stop sent while nothing ran belongs to no attempt: it must not end this one at its first step.
    requestCancelPending = false;
    TargetGatheringStarted();
    requestPending = true;
}

void PlayerGathering::StopGathering() {
    // Only leaves a mark for the state machine. It also makes FishStop ignore a reel result that
    // arrives before the mark is taken up.
    requestCancelPending = true;
}

// ---- resolution

void PlayerGathering::GatheringInProgress() {
    if (!ServerOnly()) return;
    // Raised ahead of the claim test, so listeners run even when there is no place left to
    // resolve.
    onGatheringInProgress.Invoke();
    GatheringPlace* claimed = place();
    if (!claimed || !player) return;
    // Asked again because the worn tool may have changed since the start. The skill levels are not
    // tested a second time.
    if (!CheckSpecialTool()) {
        neededSpecialTool = std::string{NameOf(claimed->toolType)};
        TargetGatheringFailed_SpecialTool(neededSpecialTool);
        return;
    }
    switch (claimed->resource) {
        case resourceType::fish: FishInProgress(*claimed); break;
        case resourceType::ore: ResolveOre(*claimed); break;
        case resourceType::plants: ResolvePlants(*claimed); break;
        default: TargetGatheringFailed(); break;
    }
}

namespace {

int32_t CharacterLevel(const Player& player) {
    return player.level ? player.level->current.value() : 1;
}

// Zero points are dropped here, which matters because the rewards below are whole-number divisions
// that can round down to nothing.
void GainExperience(Player& player, int64_t points) {
    if (player.experience && points > 0) player.experience->SetCurrent(player.experience->current() + points);
}

}  // namespace

void PlayerGathering::ResolveOre(GatheringPlace& at) {
    Random& random = world().random();
    // A lost roll returns before the place's count is touched, so it costs the place nothing.
    if (random.Value() > at.gatheringChance) return TargetGatheringFailed();
    // The finish asks again: another miner may have used the last time while this attempt ran.
    if (!at.hasTimesLeft() || at.items.empty() || at.sum <= 0) return TargetGatheringFailed();

    // A higher skill skips up to the first 30 % of the weight, where the common ore lies.
    const int32_t lo =
        std::clamp(std::min(WrapSubtract(oreLevel.value(), at.skillRequired), 3 * at.sum / 10), 0, at.sum - 1);
    // With a sum of 100 and a skill 15 above the need, lo is min(15, 30) = 15, so the first row
    // loses 15 of its weight. For rows of 60, 30 and 10, a draw of 75 leaves 15 after the first
    // row and -15 after the second, which picks the second.
    int32_t r = random.Range(lo, at.sum);
    // The last row stands in when the amounts add up to less than the draw. Fishing treats that
    // case as a failed catch instead.
    const gatheringItems* picked = &at.items.back();
    for (const gatheringItems& row : at.items) {
        r -= row.amount;
        if (r < 0) {
            picked = &row;
            break;
        }
    }
    // Counted before the bag is tested, so an ore draw that finds no room still uses one of the
    // place's times. ResolvePlants counts only once the item fits.
    at.alreadyGatheringTimes = at.alreadyGatheringTimes - 1;
    if (!picked->item || !player->inventory || !player->inventory->CanAdd(Item{*picked->item}, 1))
        return TargetGatheringFailed_IventoryFull();

    player->inventory->Add(Item{*picked->item}, 1);
    const int64_t placeLevel = at.level ? at.level->current.value() : 1;
    // Multiplied first and divided last to keep small values: place level 10 and character level
    // 20 give 10 * 21 / 15 = 14. Place level 1 and character level 10 give 11 / 15 = 0, hence no
    // experience.
    GainExperience(*player, placeLevel * (CharacterLevel(*player) + 1) / 15);
    AddGatheringSkillExp(resourceType::ore);
    TargetGatheringSuccess(picked->item->itemName, 1);
}

void PlayerGathering::ResolvePlants(GatheringPlace& at) {
    Random& random = world().random();
    if (random.Value() > at.gatheringChance) return TargetGatheringFailed();
    if (!at.hasTimesLeft() || at.items.empty()) return TargetGatheringFailed();

    // Every row is equally likely here: its amount is not read as a weight, and one item is given
    // whatever it says. The reference points into the place's list, which must not be replaced
    // before the last use of picked.
    const gatheringItems& picked = at.items[static_cast<size_t>(random.Range(0, static_cast<int>(at.items.size())))];
    if (!picked.item || !player->inventory || !player->inventory->CanAdd(Item{*picked.item}, 1))
        return TargetGatheringFailed_IventoryFull();

    at.alreadyGatheringTimes = at.alreadyGatheringTimes - 1;
    player->inventory->Add(Item{*picked.item}, 1);
    const int64_t level = CharacterLevel(*player);
    // Depends on the character's level alone: level 10 gives 10 * 11 / 10 = 11, while levels 1 and
    // 2 round down to 0.
    GainExperience(*player, level * (level + 1) / 10);
    AddGatheringSkillExp(resourceType::plants);
    TargetGatheringSuccess(picked.item->itemName, 1);
}

// ---- the owning client's answers

void PlayerGathering::GatheringStarted() {
    // Set before the event so that listeners already see the new state, as in the handlers below.
    // While it is InProgress, dropping bait on the bait slot is ignored.
    gatheringState = GatheringState::InProgress;
    onGatheringStarted.Invoke();
}

void PlayerGathering::GatheringCancelled() {
    gatheringState = GatheringState::None;
    onGatheringCancel.Invoke();
}

void PlayerGathering::GatheringFailedSpecialTool(const std::string& tool) {
    gatheringState = GatheringState::None;
    onGatheringFailedSpecialTool.Invoke(tool);
}

void PlayerGathering::GatheringFailedLevel() {
    gatheringState = GatheringState::None;
    onGatheringFailedLevel.Invoke();
}

void PlayerGathering::GatheringFailedTimes() {
    gatheringState = GatheringState::None;
    // Matches the server, which drops its own claim before sending this answer. The other answers
    // leave the claim alone, so the player can try again on the spot.
    gatheringPlace = Ref<Object>{};
    onGatheringFailedTimes.Invoke();
}

void PlayerGathering::GatheringFailedInventoryFull() {
    gatheringState = GatheringState::None;
    onGatheringFailedInventoryFull.Invoke();
}

void PlayerGathering::GatheringFailed() {
    gatheringState = GatheringState::None;
    onGatheringFailed.Invoke();
}

void PlayerGathering::GatheringSuccess(const std::string& itemName, int32_t amount) {
    gatheringState = GatheringState::None;
    onGatheringSuccess.Invoke(itemName, amount);
}

}  // namespace qinglan
