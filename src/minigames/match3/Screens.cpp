/*
 * Drives the match-3 screens from the score and the scene's name. Hud turns a score into a star
 * index, lights the one image for it and, on a win, passes the index to GameOver and stores it in
 * Preferences when it beats the best so far. The storage key is the scene's name, which
 * LevelSelect also uses to read the stars and to load the level, so a button's key must match that
 * name exactly. BoardCamera records what it switches off when enabled, and OnDisable restores from
 * that record.
 */
#include "minigames/match3/Screens.h"

#include <algorithm>

#include "minigames/match3/GameGrid.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/World.h"
#include "platform/view/Animator.h"
#include "platform/view/Camera.h"
#include "platform/view/widgets/CanvasScaler.h"
#include "platform/view/widgets/Image.h"
#include "platform/view/widgets/Selectable.h"
#include "platform/view/widgets/Text.h"

namespace qinglan::Match3 {
namespace {

constexpr std::string_view levelSelectScene = "LevelSelect";
constexpr std::string_view showState = "GameOverShow";
constexpr int mostStars = 3;

struct Captions {
    const char* remaining;
    const char* target;
};

// Moves leaves the switch and takes the return below it, which also serves any value outside the
// listed types.
Captions CaptionsOf(LevelType type) {
    switch (type) {
        case LevelType::Timer: return {"time remaining", "target score"};
        case LevelType::Obstacle: return {"moves remaining", "bubbles remaining"};
        case LevelType::Moves: break;
    }
    return {"moves remaining", "target score"};
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// An index outside the list or an empty link is passed over, so a scene may hold fewer images than
// there are star counts.
void Light(const std::vector<Ref<Image>>& images, int index, bool lit) {
    if (index >= 0 && index < static_cast<int>(images.size()) && images[static_cast<size_t>(index)]) {
        images[static_cast<size_t>(index)]->SetEnabled(lit);
    }
}

}  // namespace

int BestStars(World& world, const std::string& levelName) {
    return Preferences::Of(world).GetInt(levelName, 0);
}

// Climbs to the topmost parent first, because the source's name is read from the root and not from
// the object itself.
std::string SceneNameOf(const Object& object) {
    const Object* root = &object;
    while (root->parent()) root = root->parent();
    return root->source() ? root->source()->name() : "";
}

void Hud::Describe(Fields& f) {
    f.optionalLink("level", level);
    f.optionalLink("gameOver", gameOver);
    f.link("remainingText", remainingText);
    f.link("remainingSubText", remainingSubText);
    f.link("targetText", targetText);
    f.link("targetSubtext", targetSubtext);
    f.link("scoreText", scoreText);
    f.value("stars", stars);
}

// Lights by the current index rather than image 0, so a score set before Start keeps its star.
void Hud::Start() {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) Light(stars, i, i == _starIndex);
}

// Seconds are not carried into minutes: (1, 5) gives "1:05" but (0, 75) gives "0:75", so the
// caller splits the time first.
std::string Hud::Clock(int minutes, int seconds) {
    return fmt::format("{}:{:02}", minutes, seconds);
}

// The thresholds are expected to rise. With 1000, 2000 and 3000, a score of 2500 gives index 2,
// exactly 3000 gives 3, and 999 stays at 0. The index is kept for OnGameWin, so the final score
// has to be set before the win is reported.
void Hud::SetScore(int score) {
    SetText(scoreText, std::to_string(score));
    const auto& thresholds = *level;
    int index = 0;
    if (score >= thresholds.score1Star && score < thresholds.score2Star) {
        index = 1;
    } else if (score >= thresholds.score2Star && score < thresholds.score3Star) {
        index = 2;
    } else if (score >= thresholds.score3Star) {
        index = 3;
    }
    ShowStar(index);
    _starIndex = index;
}

void Hud::ShowStar(int index) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) Light(stars, i, i == index);
}

void Hud::SetTarget(int target) {
    SetText(targetText, std::to_string(target));
}

void Hud::SetRemaining(int remaining) {
    SetText(remainingText, std::to_string(remaining));
}

void Hud::SetRemaining(const std::string& remaining) {
    SetText(remainingText, remaining);
}

void Hud::SetLevelType(LevelType type) {
    const Captions captions = CaptionsOf(type);
    SetText(remainingSubText, captions.remaining);
    SetText(targetSubtext, captions.target);
}

void Hud::OnGameWin(int score) {
    gameOver->ShowWin(score, _starIndex);
    const std::string key = SceneNameOf(object());
    // Only a better result is written, so replaying a level badly keeps the old stars. A win with
    // 0 stars writes nothing, as a missing entry already reads as 0.
    if (BestStars(world(), key) < _starIndex) Preferences::Of(world()).SetInt(key, _starIndex);
}

void Hud::OnGameLose() {
    gameOver->ShowLose();
}

void GameOver::Describe(Fields& f) {
    f.link("screenParent", screenParent);
    f.link("scoreParent", scoreParent);
    f.link("loseText", loseText);
    f.link("scoreText", scoreText);
    f.value("stars", stars);
    f.listener("OnReplayClicked", &GameOver::OnReplayClicked);
    f.listener("OnDoneClicked", &GameOver::OnDoneClicked);
}

void GameOver::Start() {
    screenParent->SetActive(false);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) Light(stars, i, false);
}

// The score is filled in but kept hidden; CountStars reveals it when the count has ended.
void GameOver::ShowWin(int score, int starCount) {
    Show();
    loseText->SetEnabled(false);
    scoreText->text = std::to_string(score);
    scoreText->SetEnabled(false);
    StartRoutine(CountStars(starCount));
}

// Lights the images one after another and puts out the one before, so a single image, the one for
// starCount, stays lit. For 2 stars the images 0, 1 and 2 take their turns, and the score appears
// after four pauses, 2 seconds in all. A count beyond the images skips the stars but still shows
// the score.
Routine GameOver::CountStars(int starCount) {
    co_await Wait{starPause};
    if (starCount < static_cast<int>(stars.size())) {
        for (int i = 0; i <= starCount; ++i) {
            Light(stars, i, true);
            if (i > 0) Light(stars, i - 1, false);
            co_await Wait{starPause};
        }
    }
    scoreText->SetEnabled(true);
}

void GameOver::ShowLose() {
    Show();
    scoreParent->SetActive(false);
}

void GameOver::Show() {
    screenParent->SetActive(true);
    if (auto* animator = screenParent->Get<Animator>()) animator->Play(showState);
}

void GameOver::OnReplayClicked() {
    world().LoadScene(SceneNameOf(object()));
}

void GameOver::OnDoneClicked() {
    world().LoadScene(levelSelectScene);
}

void LevelButton::Describe(Fields& f) {
    f.value("button", button);
    f.value("key", key);
}

void LevelSelect::Describe(Fields& f) {
    f.value("buttons", buttons);
    f.listener("OnLeaveClicked", &LevelSelect::OnLeaveClicked);
}

void LevelSelect::Start() {
    for (const LevelButton& row : buttons) {
        if (!row.button) continue;
        const int best = BestStars(world(), row.key);
        // A best of 2 shows the children star1 and star2 and hides star3; a button without such a
        // child is left alone.
        for (int star = 1; star <= mostStars; ++star) {
            if (Object* shown = row.button->Find(fmt::format("star{}", star))) shown->SetActive(best >= star);
        }
        if (auto* button = row.button->Get<Button>()) {
            // The key is copied into the handler, which runs long after this loop and its row
            // reference are gone.
            button->onClick.AddListener(*this, [this, level = row.key] { OnButtonPress(level); });
        }
    }
}

void LevelSelect::OnButtonPress(const std::string& levelName) {
    world().LoadScene(levelName);
}

void LevelSelect::OnLeaveClicked() {
    world().UnloadScene();
}

void Entrance::Describe(Fields& f) {
    f.listener("OpenLevelSelect", &Entrance::OpenLevelSelect);
}

void Entrance::OpenLevelSelect() {
    world().LoadScene(levelSelectScene);
}

void BoardCamera::Describe(Fields& f) {
    f.value("worldCanvases", worldCanvases);
}

// Only canvases that are active, listed by name and part of another scene are hidden. One that was
// already off is not recorded, so OnDisable does not switch on something that was hidden for
// another reason.
void BoardCamera::OnEnable() {
    const std::string ownScene = SceneNameOf(object());
    for (CanvasScaler* canvas : world().FindAll<CanvasScaler>()) {
        Object& shown = canvas->object();
        if (!shown.activeSelf() || std::ranges::find(worldCanvases, shown.name) == worldCanvases.end()) continue;
        if (SceneNameOf(shown) == ownScene) continue;
        shown.SetActive(false);
        _hidden.emplace_back(&shown);
    }

    auto* own = object().Get<Camera>();
    for (Camera* other : world().FindAll<Camera>()) {
        // The board's own camera is left out of the record, or OnDisable would count it among the
        // cameras to restore.
        if (other == own || !other->isMain) continue;
        other->isMain = false;
        _setAside.emplace_back(other);
    }
    if (own) own->isMain = true;
}

// Links that have become empty since OnEnable are skipped, and both lists are cleared so that the
// next opening starts a fresh record.
void BoardCamera::OnDisable() {
    for (const Ref<Camera>& camera : _setAside) {
        if (camera) camera->isMain = true;
    }
    _setAside.clear();
    for (const Ref<Object>& canvas : _hidden) {
        if (canvas) canvas->SetActive(true);
    }
    _hidden.clear();
    if (auto* own = object().Get<Camera>()) own->isMain = false;
}

}  // namespace qinglan::Match3
