// What the match-3 player sees around the board: the level's heads-up display, the end screen, the list of levels
// with the stars won in each, the door in from the world, and the camera that looks at the board while it is open.
#pragma once

#include <string>
#include <vector>

#include "minigames/match3/Level.h"

namespace qinglan {

class Camera;
class Image;
class Text;

namespace Match3 {

class GameOver;

class Hud : public Component {
public:
    Ref<Levels::Level> level;
    Ref<GameOver> gameOver;
    Ref<Text> remainingText;
    Ref<Text> remainingSubText;
    Ref<Text> targetText;
    Ref<Text> targetSubtext;
    Ref<Text> scoreText;
    std::vector<Ref<Image>> stars;  // image i stands for i stars

    void Describe(Fields& f) override;
    void Start() override;

    // "m:ss", minutes and two-digit seconds.
    static std::string Clock(int minutes, int seconds);

    void SetScore(int score);
    void SetTarget(int target);
    void SetRemaining(int remaining);
    void SetRemaining(const std::string& remaining);
    void SetLevelType(LevelType type);
    void OnGameWin(int score);
    void OnGameLose();

    int StarIndex() const { return _starIndex; }

private:
    void ShowStar(int index);

    int _starIndex = 0;
};

class GameOver : public Component {
public:
    static constexpr double starPause = 0.5;  // seconds between the stars as they light up

    Ref<Object> screenParent;
    Ref<Object> scoreParent;
    Ref<Text> loseText;
    Ref<Text> scoreText;
    std::vector<Ref<Image>> stars;

    void Describe(Fields& f) override;
    void Start() override;

    void ShowWin(int score, int starCount);
    void ShowLose();
    void OnReplayClicked();
    void OnDoneClicked();

private:
    void Show();
    Routine CountStars(int starCount);
};

struct LevelButton {
    Ref<Object> button;
    std::string key;  // the level scene's name, under which its best stars are kept

    void Describe(Fields& f);
};

class LevelSelect : public Component {
public:
    std::vector<LevelButton> buttons;

    void Describe(Fields& f) override;
    void Start() override;

    void OnButtonPress(const std::string& levelName);
    void OnLeaveClicked();  // back to the world
};

// On a button of the world's interface: opens the list of levels beside the world, which stays as it is.
class Entrance : public Component {
public:
    void Describe(Fields& f) override;
    void OpenLevelSelect();
};

// While its scene is open the board's camera is the one the screen shows and the pointer works through, and the
// world's heads-up display steps aside so that it covers no piece; both come back when the scene closes.
class BoardCamera : public Component {
public:
    std::vector<std::string> worldCanvases;  // by name

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<Camera>> _setAside;
    std::vector<Ref<Object>> _hidden;
};

// The best stars of a level, kept in the client's preferences under its scene's name.
int BestStars(World& world, const std::string& levelName);

// The name of the scene that an object belongs to.
std::string SceneNameOf(const Object& object);

}  // namespace Match3
}  // namespace qinglan
