/*
 * Loads a small set of YAML figures from a temporary folder and checks how sprites, animators,
 * sound sources and gizmos behave on them. The fixture registers the types and writes the picture
 * the figures use, and Source puts an entry of the test's own ahead of the shared ones. Tests of
 * faulty content only collect the problems of a load; the others read a loaded asset or step a
 * TestWorld, changing parameters between frames and reading the outcome after them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameTypes.h"
#include "platform/scene/Fields.h"
#include "platform/view/Animator.h"
#include "platform/view/AudioSource.h"
#include "platform/view/Gizmos.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/SpriteSheet.h"

#include "support/TestWorld.h"

namespace qinglan {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives the sprite test a plain list field to load, away from any renderer.
class Badge : public Asset {
public:
    std::vector<Sprite> sprites;

    void Describe(Fields& f) override { f.value("sprites", sprites); }
};

constexpr std::string_view figures = R"(
name: Fox
kind: SpriteSheet
image: fox.svg
columns: 4
rows: 2
cells: [idle, side0, side1, back, front, fall, lie, wave]
---
name: Wolf
base: Fox
---
name: FoxMoves
kind: AnimatorController
sheet: Fox
states:
  - {name: dead, when: DEAD, frames: [fall, lie], framesPerSecond: 10, loop: false}
  - {name: walk, when: MOVING, right: [side0, side1], up: [back], down: [front], framesPerSecond: 10}
  - {name: wave, frames: [wave, idle]}
  - {name: idle, frames: [idle]}
---
name: WolfMoves
base: FoxMoves
sheet: Wolf
---
name: Figure
SpriteRenderer: {}
Animator: {controller: FoxMoves}
)";

class View : public testing::Test {
protected:
    View() {
        types = GameTypes().Add<Badge>();
        // The picture has to exist before a load, because a sprite path without a file is reported
        // as a problem.
        std::ofstream{folder.path() / "fox.svg"} << "<svg/>";
    }

    ContentSource Source(std::string first = "name: Nothing") const {
        // The entry given comes first, so a sheet it names is defined further down. The separator
        // needs no line break after it, since the figures begin with one.
        return {.folders = {folder.path()}, .files = {{"test.yaml", first + "\n---" + std::string{figures}}}};
    }

    TemporaryFolder folder;
    TypeRegistry types;
};

TEST_F(View, ASpriteIsAFileOrACellOfASheetThatMayComeLater) {
    const auto content = LoadContent(types, Source("{name: B, kind: Badge, sprites: [fox.svg, Fox/lie, Wolf/lie, ~]}"));
    const std::vector<Sprite>& sprites = content->Find<Badge>("B")->sprites;

    EXPECT_EQ(sprites[0].name(), "fox");
    EXPECT_EQ(sprites[0], Sprite{"fox.svg"});
    EXPECT_EQ(sprites[1].name(), "lie");
    EXPECT_EQ(sprites[1].path(), "fox.svg");
    // Cell 'lie' is number 6 counted from 0; with 4 columns and 2 rows that is column 2 of row 1,
    // so its corner is (2/4, 1/2).
    EXPECT_EQ(sprites[1].sheet()->AreaOf(sprites[1].cell()).min, Vec2(0.5f, 0.5f));
    // Wolf takes image and cells from Fox, so only the sheet tells these two sprites apart.
    EXPECT_NE(sprites[1], sprites[2]);
    EXPECT_FALSE(sprites[3]);
}

TEST_F(View, MissingArtAndUnplayableAnimationsStopTheLoad) {
    const std::pair<std::string, std::string> cases[] = {
        {"SpriteRenderer: {sprite: owl.svg}", "the path of a picture"},
        {"SpriteRenderer: {sprite: Fox/fly}", "a cell of Fox"},
        {"AudioSource: {clip: howl.wav}", "the path of a sound"},
        {"base: Fox, rows: 1", "room for 8 cells"},
        {"base: FoxMoves, states: [{name: a, frames: [fly]}]", "shows 'fly'"},
        {"base: FoxMoves, states: [{name: a, right: [idle]}]", "lacks frames"},
        {"base: FoxMoves, states: []", "no default state"},
    };
    for (const auto& [fields, problem] : cases) {
        // One matcher in ElementsAre demands exactly one problem, so a fault that sets off further
        // reports fails as well.
        EXPECT_THAT(ProblemsOf(types, Source("{name: Bad, " + fields + "}")), ElementsAre(HasSubstr(problem)));
    }
}

TEST_F(View, AFigureWalksTurnsAndDiesByItsParameters) {
    TestWorld world{LoadContent(types, Source())};
    auto& animator = world.Make<Animator>("Figure");
    const SpriteRenderer& shown = *animator.renderer;
    const auto after = [&](int frames) {
        world.Frames(frames);
        return shown.sprite.name() + (shown.flipX ? " mirrored" : "");
    };
    EXPECT_EQ(after(1), "idle");

    animator.SetBool("MOVING", true);
    // The walk state lists no frames for the left; it shows those for the right, mirrored.
    animator.SetFloat("LookX", -1);
    EXPECT_EQ(after(1), "side0 mirrored");
    EXPECT_EQ(after(6), "side1 mirrored");
    EXPECT_EQ(after(5), "side0 mirrored");
    // LookX is still -1, so both directions are equally strong, and the vertical one wins.
    animator.SetFloat("LookY", 1);
    EXPECT_EQ(after(1), "back");

    // MOVING is still set, so dead and walk both apply; dead stands earlier in the list. Without a
    // loop it stays on its last picture.
    animator.SetBool("DEAD", true);
    EXPECT_EQ(after(1), "fall");
    EXPECT_EQ(after(12), "lie");

    animator.controller = world.content().Find<AnimatorController>("WolfMoves");
    world.Frames();
    EXPECT_EQ(shown.sprite.sheet()->name(), "Wolf");
}

TEST_F(View, APlayedStateHoldsUntilTheParametersChooseAnew) {
    TestWorld world{LoadContent(types, Source())};
    auto& animator = world.Make<Animator>("Figure");
    // The wave state gives no rate, so its two pictures last a quarter of a second at the default
    // of eight a second.
    EXPECT_FLOAT_EQ(animator.ClipLength("wave"), 0.25f);

    animator.Play("wave");
    // A second is four times the length of the clip, so the state is held beyond its own end.
    world.Run(1);
    EXPECT_EQ(animator.currentState(), "wave");
    animator.SetBool("MOVING", true);
    world.Frames();
    EXPECT_EQ(animator.currentState(), "walk");

    animator.SetEnabled(false);
    animator.Play("dead");
    world.Frames();
    // Play on a disabled animator leaves the walk picture standing, which is the one facing down
    // while neither Look value is set.
    EXPECT_EQ(animator.renderer->sprite.name(), "front");
}

TEST_F(View, ALoopEndsWithItsSource) {
    struct Speaker : AudioOutput {
        std::vector<std::string> heard;

        void Play(const AudioSource& source) override { heard.push_back(source.clip.path()); }
        void Stop(const AudioSource&) override { heard.emplace_back("stop"); }
        void PlayOneShot(const AudioClip& clip, float, MixerGroup) override { heard.push_back(clip.path()); }
        void SetGroupVolume(MixerGroup, float) override {}
    };
    TestWorld world{LoadContent(types, Source())};
    auto& source = world.CreateObject("Band").Add<AudioSource>();
    source.clip = AudioClip{"tune"};
    // No output is attached yet, and the sound is not kept for a later one.
    source.PlayOneShot(AudioClip{"unheard"});

    const auto speaker = std::make_shared<Speaker>();
    Audio::Of(world).output = speaker;
    source.Play();
    // An empty clip never reaches the output; it would add an entry to the list.
    source.PlayOneShot({});
    source.PlayOneShot(AudioClip{"gong"});
    source.object().Destroy();
    world.Frames();
    EXPECT_THAT(speaker->heard, ElementsAre("tune", "gong", "stop"));
}

TEST_F(View, GizmosComeFromEveryRunningSourceOfAnObject) {
    struct Ring : Component, GizmoSource {
        void DrawGizmos(Gizmos& gizmos) const override { gizmos.Circle(position(), 1, {}); }
    };
    TestWorld world{LoadContent(types, Source())};
    Object& object = world.CreateObject("Rings");
    // The disabled ring comes first, to show that it neither draws nor hides the two after it.
    object.Add<Ring>().SetEnabled(false);
    object.Add<Ring>();
    object.Add<Ring>();
    EXPECT_EQ(Gizmos::Collect(world).shapes().size(), 2u);
}

}  // namespace
}  // namespace qinglan
