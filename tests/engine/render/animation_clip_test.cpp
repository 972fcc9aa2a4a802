/*
 * Checks that animation curves are sampled correctly, that an animator applies them to a small
 * object tree, and that clip files are read with their faults reported. The sampling test works on
 * bare curves. The animator tests each build their own HeartWorld, raise a trigger or swap a clip,
 * step the world by whole frames and read the result back from the piece's transform, sprite and
 * active flag. The expected numbers rest on 60 frames per second, so frame counts and clip times
 * convert directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/render_registration.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/content/content_fixtures.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

// Linear is the default, so a call names an interpolation only where the curve must not blend
// linearly.
AnimationCurveDef Curve(std::string path, std::string property, std::vector<Keyframe> keys,
                        CurveInterpolation interpolation = CurveInterpolation::Linear) {
  AnimationCurveDef curve;
  curve.path = std::move(path);
  curve.property = std::move(property);
  curve.keys = std::move(keys);
  curve.interpolation = interpolation;
  return curve;
}

// The length is given separately from the curves and not derived from their last keys; a clip
// whose keys all lie at 0, such as Walk, still needs one.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, std::vector<AnimationCurveDef> curves) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->curves = std::move(curves);
  return clip;
}

// Each row samples one curve at one time. With flat tangents the cubic is 10 * (3t² - 2t³), so t =
// 0.25 gives 10 * (0.1875 - 0.03125) = 1.5625, below the linear 2.5. Times outside the keys clamp
// to the nearest key, and a curve without keys yields 0.
TEST(AnimationCurve, SamplesEachInterpolation) {
  const std::vector<Keyframe> ramp = {{0, 0, 0, 0}, {1, 10, 0, 0}};
  // Both tangents equal the slope, 10 units in 1 second, which reduces the cubic to a straight
  // line.
  const std::vector<Keyframe> line = {{0, 0, 10, 10}, {1, 10, 10, 10}};
  const struct {
    const char* name;
    CurveInterpolation interpolation;
    std::vector<Keyframe> keys;
    float time;
    float expected;
  } rows[] = {
      {"constant holds the earlier key", CurveInterpolation::Constant, ramp, 0.99f, 0},
      {"constant takes a key at its time", CurveInterpolation::Constant, ramp, 1, 10},
      {"linear between keys", CurveInterpolation::Linear, ramp, 0.25f, 2.5f},
      {"before the first key", CurveInterpolation::Linear, {{0.5f, 4, 0, 0}, {1, 8, 0, 0}}, 0, 4},
      {"after the last key", CurveInterpolation::Linear, ramp, 3, 10},
      {"cubic with flat tangents eases", CurveInterpolation::Cubic, ramp, 0.25f, 1.5625f},
      {"cubic with flat tangents is even at the middle", CurveInterpolation::Cubic, ramp, 0.5f, 5},
      {"cubic with the slope as tangents is straight", CurveInterpolation::Cubic, line, 0.25f, 2.5f},
      {"no keys", CurveInterpolation::Linear, {}, 0.5f, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(Curve("", "localPosition.x", row.keys, row.interpolation).Sample(row.time), row.expected, 1e-5f);
  }
}

// Receives the animation event. The event names its receiver by the string "beat", which the
// method table maps to OnBeat, so the two strings must match.
class Beat : public Component {
 public:
  int beats = 0;
  void OnBeat(const std::string&) { ++beats; }
  const MethodTable& Methods() const override {
    // Built once on first use and chained to the base table, so the methods of Component can still
    // be found.
    static const MethodTable table(Component::Methods(), {{"beat", MethodTable::Bind(&Beat::OnBeat)}});
    return table;
  }
};

/// A heart that pulses (looping scale), breaks on a trigger (fading out and hiding its piece,
/// then "Broken" by exit time) or walks with a cross-fade. The states' own lengths are wrong on
/// purpose: the clips' lengths count.
struct HeartWorld : testing::TestWorld {
  // Members are initialized in the order of declaration. MakeAnimator uses the heart and the
  // piece, so the animator has to stay after them.
  SceneObject& heart = world.CreateObject("Heart");
  SceneObject& piece = world.CreateObject("Piece");
  Beat& beat = heart.AddComponent<Beat>();
  SpriteRenderer& sprite = piece.AddComponent<SpriteRenderer>();
  Animator& animator = MakeAnimator();

  Animator& MakeAnimator() {
    piece.SetParent(&heart);
    // The heart is inactive while the animator is added and filled, so activation finds the
    // states, transitions and clips complete.
    heart.SetActive(false);
    Animator& made = heart.AddComponent<Animator>();
    // Broken names a clip that is not among the clips, so nothing drives the piece there and it
    // keeps the last values of Break.
    made.states = {{"Idle", "Pulse", 7, 1, true}, {"Break", "Break", 7, 1, false},
                   {"Broken", "None", 1, 1, false}, {"Walk", "Walk", 7, 1, true}};
    made.parameters = {{"isDamaged", AnimatorParameterType::Trigger, 0}, {"walk", AnimatorParameterType::Trigger, 0}};
    // Idle leaves only by a trigger. Break has no condition and leaves at exit time 1, one full
    // play of its clip: 0.5 s or 30 frames. Only the change to Walk has a fade, 0.5 s long.
    made.transitions = {{"Idle", "Break", {{"isDamaged", AnimatorConditionMode::If, 0}}, false, 1, 0},
                        {"Break", "Broken", {}, true, 1, 0},
                        {"Idle", "Walk", {{"walk", AnimatorConditionMode::If, 0}}, false, 1, 0.5f}};
    made.events = {{"Pulse", 0.5f, "beat", ""}};
    // The active flag uses a constant curve, so it holds 1 until the key at 0.5 s and then drops
    // to 0. The single keys of Walk hold 3 and 10 for the whole clip.
    made.clips = {Clip("Pulse", 1, {Curve("Piece", "localScale.x", {{0, 1, 0, 0}, {1, 2, 0, 0}})}),
                  Clip("Break", 0.5f, {Curve("Piece", "color.a", {{0, 1, 0, 0}, {0.5f, 0, 0, 0}}),
                                       Curve("Piece", "active", {{0, 1, 0, 0}, {0.5f, 0, 0, 0}},
                                             CurveInterpolation::Constant)}),
                  Clip("Walk", 1, {Curve("Piece", "localScale.x", {{0, 3, 0, 0}}),
                                   Curve("Piece", "localPosition.x", {{0, 10, 0, 0}})})};
    heart.SetActive(true);
    return made;
  }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
  float ScaleX() const { return piece.transform.LocalScale().x; }
};

// Frame 100 is 1.667 s, so the clip is 40/60 into its second loop and the scale is 1.667. The
// event at 0.5 s has then been passed at 0.5 and 1.5 s, giving 2 beats; by frame 195 (3.25 s) it
// has been passed at 2.5 s too.
TEST(AnimatorClips, ALoopingClipWrapsAndFiresItsEventOncePerLoop) {
  HeartWorld test;
  const struct {
    int frames;  // from the start
    float scale;
    int beats;
  } rows[] = {{15, 1.25f, 0}, {45, 1.75f, 1}, {100, 1.0f + 40.0f / 60, 2}, {195, 1.25f, 3}};
  int done = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frames);
    // Row frames count from the start, so only the difference is stepped: 15, 30, 55 and 95
    // frames.
    test.Frames(row.frames - done);
    done = row.frames;
    EXPECT_NEAR(test.ScaleX(), row.scale, 1e-3f);
    EXPECT_EQ(test.beat.beats, row.beats);
  }
  // The clip's own length of 1 is reported, not the 7 written in the state.
  EXPECT_FLOAT_EQ(test.animator.ClipLength("Pulse"), 1);
  EXPECT_TRUE(test.log.empty());
}

TEST(AnimatorClips, AClipPlayedOnceEndsOnItsLastKeysAndLeavesByExitTime) {
  HeartWorld test;
  test.animator.SetTrigger("isDamaged");
  // This frame only takes the transition; Break starts at time 0, and the frames after it count as
  // clip time.
  test.Frames(1);
  ASSERT_TRUE(test.animator.IsInState("Break"));
  test.Frames(15);
  EXPECT_NEAR(test.sprite.color.a, 0.5f, 1e-3f);
  EXPECT_TRUE(test.piece.ActiveSelf());
  // Now 29 frames, 0.483 s, into the clip: alpha is about 0.033 and the exit time is one frame
  // away.
  test.Frames(14);
  EXPECT_TRUE(test.animator.IsInState("Break"));
  EXPECT_LT(test.sprite.color.a, 0.05f);
  test.Frames(1);  // 0.5 s: the clip's length, the state's exit time
  EXPECT_TRUE(test.animator.IsInState("Broken"));
  // An exact comparison, because the clip must apply its last keys before the state is left. If it
  // stopped at the previous frame's pose, alpha would stay near 0.033 and the piece would remain
  // active.
  EXPECT_EQ(test.sprite.color.a, 0);
  EXPECT_FALSE(test.piece.ActiveSelf());
}

TEST(AnimatorClips, ATransitionWithADurationCrossFades) {
  HeartWorld test;
  test.animator.SetTrigger("walk");
  test.Frames(1);  // the change is taken 1/60 s into Idle
  ASSERT_TRUE(test.animator.IsInState("Walk"));
  test.Frames(15);  // half of the 0.5 s fade
  // The outgoing clip keeps playing during the fade: 1 frame before the change plus 15 after it
  // give 1.267. Blended evenly with Walk's 3, the scale is 2.133.
  const float pulse = 1 + 16.0f / 60;
  EXPECT_NEAR(test.ScaleX(), (pulse + 3) / 2, 1e-3f);
  // A value driven by one side only is not weighted, otherwise this would be 5 at the middle of
  // the fade.
  EXPECT_NEAR(test.piece.transform.LocalPosition().x, 10, 1e-5f);  // only Walk drives it
  AnimatorPlayback playback = test.animator.Playback();
  EXPECT_EQ(playback.fromClip, "Pulse");
  EXPECT_NEAR(playback.weight, 0.5f, 1e-3f);
  // These frames complete the 30 of the fade, so Walk alone sets the scale and no source clip is
  // reported.
  test.Frames(15);
  EXPECT_NEAR(test.ScaleX(), 3, 1e-5f);
  EXPECT_TRUE(test.animator.Playback().fromClip.empty());
}

// One curve points to a missing object and one to a property that no component has. Neither stops
// the valid third curve, which reaches 1.5 after 30 frames.
TEST(AnimatorClips, CurvesWithoutTargetsAreLoggedOnceAndLeftOut) {
  HeartWorld test;
  test.animator.clips[0] = Clip("Pulse", 1, {Curve("Piece/Gone", "localScale.x", {{0, 5, 0, 0}}),
                                             Curve("Piece", "glow", {{0, 5, 0, 0}}),
                                             Curve("Piece", "localScale.x", {{0, 1, 0, 0}, {1, 2, 0, 0}})});
  // The animator was already activated with the old clip, so it has to bind its curves again.
  test.animator.Rebind();
  test.Frames(30);
  EXPECT_NEAR(test.ScaleX(), 1.5f, 1e-3f);
  // Two errors after 30 frames show that faults are reported per curve and not per frame. The
  // count is asserted because the log is indexed next.
  ASSERT_EQ(test.Count(LogType::Error), 2);
  EXPECT_EQ(test.log[0].message, "animator: 'Heart': clip 'Pulse': curve Piece/Gone.localScale.x: no object at 'Piece/Gone'");
  EXPECT_EQ(test.log[1].message, "animator: 'Heart': clip 'Pulse': curve Piece.glow: no component of 'Heart/Piece' has this value");
}

// In a sprite curve the key's value is an index into the curve's sprite list. A faulty clip still
// loads: its negative length becomes 0, and a rejected curve keeps its place in the list but loses
// its keys, so the indexes of other curves do not shift.
TEST(AnimationClipFile, LoadsCurvesAndReportsFaultsWithThePath) {
  testing::ContentTest t;
  RegisterRenderComponents(t.registry);
  t.Copy("pixels_3x2.png", "images/heart.png");
  t.Write("anims/blink.json", R"({"format": 1, "dataAsset": "AnimationClip", "fields": {"name": "Blink", "length": 0.5,
      "curves": [{"property": "color.a", "interpolation": "Cubic", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]},
                 {"path": "Face", "property": "sprite", "sprites": ["images/heart.png"], "keys": [{"time": 0, "value": 0}]}]}})");
  // Three separate faults: a negative length, key times that run backwards from 1 to 0.5, and
  // sprite index 2 in a curve without sprites.
  t.Write("anims/bad.json", R"({"format": 1, "dataAsset": "AnimationClip", "fields": {"name": "Bad", "length": -1,
      "curves": [{"property": "localPosition.x", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]},
                 {"property": "sprite", "keys": [{"time": 0, "value": 2}]}]}})");
  auto blink = std::dynamic_pointer_cast<const AnimationClip>(t.loader.LoadDataAsset("anims/blink.json"));
  ASSERT_NE(blink, nullptr);
  ASSERT_EQ(blink->curves.size(), 2u);
  EXPECT_EQ(blink->curves[0].interpolation, CurveInterpolation::Cubic);
  EXPECT_EQ(blink->curves[1].sprites.size(), 1u);
  EXPECT_TRUE(t.Messages().empty());

  auto bad = std::dynamic_pointer_cast<const AnimationClip>(t.loader.LoadDataAsset("anims/bad.json"));
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->length, 0);
  EXPECT_TRUE(bad->curves[0].keys.empty());
  EXPECT_TRUE(bad->curves[1].keys.empty());
  // The good file added no messages, so this list holds the faults of the bad file alone, each
  // with the path to the exact field.
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
      "error: anims/bad.json: AnimationClip: length: must be a number of seconds, 0 or more; 0 is used",
      "error: anims/bad.json: AnimationClip: curves[0].keys[1].time: keys must be in time order from 0; the curve is left out",
      "error: anims/bad.json: AnimationClip: curves[1].keys[0].value: no sprite at index 2; the curve is left out",
  }));
}

}  // namespace
}  // namespace engine
