/*
 * Follows skeletons from data to quads. A SkeletonPose works out bone transforms from the parent
 * chain, timelines and constraints; SkeletonAnimation plays animations as the world steps, reports
 * events and completion to a component on its object and yields quads; BoneFollower and Animator
 * build on that. All but the last test use Chain, whose positions can be worked out by hand. After
 * Apply or a new constraint mix, the tests call UpdateWorld before they read world transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/texture.h"
#include "engine/core/method_table.h"
#include "engine/render/animator.h"
#include "engine/render/bone_follower.h"
#include "engine/render/render_registration.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/skeleton_animation_listener.h"
#include "tests/engine/content/content_fixtures.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

// At 100 pixels a unit, a picture of 100 pixels is 1 unit wide and one of 50 is half a unit.
std::shared_ptr<const Sprite> Picture(const std::string& name, float pixels) {
  auto texture = std::make_shared<Texture>(name + ".png", name + ".png", 256, 256);
  return std::make_shared<Sprite>(name, texture, SpriteRect{0, 0, pixels, pixels}, Vec2{0.5f, 0.5f}, 100.0f);
}

/// root at (1, 0) turned 90 degrees; upper 2 along it, turned back and stretched twice along x;
/// hand 1 along upper. By hand: upper's origin is (1, 2) with a world rotation of 0 and an x
/// axis of length 2, so hand's origin is (3, 2). "aim" (turned 90 from upper) is the target
/// of the constraint "hand_target" on hand.
std::shared_ptr<SkeletonData> Chain() {
  auto data = std::make_shared<SkeletonData>();
  data->bones = {{"root", "", 1, 0, 90, 1, 1, 0},
                 {"upper", "root", 2, 0, -90, 2, 1, 0},
                 {"hand", "upper", 1, 0, 0, 1, 1, 0},
                 {"finger", "hand", 1, 0, 0, 0.5f, 1, 0},
                 {"aim", "upper", 0, 0, 90, 1, 1, 0}};
  data->slots = {{"body", "upper", "torso", {}}, {"face", "hand", "smile", {1, 0.5f, 1, 1}}};
  AttachmentDef torso{"body", "torso", Picture("torso", 100), 0, 0, 0, 1, 1};
  AttachmentDef smile{"face", "smile", Picture("smile", 50), 0.5f, 0, 0, 1, 1};
  AttachmentDef closed{"face", "closed", Picture("closed", 50), 0, 0, 0, 1, 1};
  // The attachment is named "smile" although its sprite is "angry": a skin replaces by attachment
  // name, so the red skin's entry takes the place of the default smile.
  AttachmentDef angry{"face", "smile", Picture("angry", 50), 0, 0, 0, 1, 1};
  data->skins = {{"default", {torso, smile, closed}}, {"red", {angry}}};
  // With zeros here the constraint does not turn hand until a test raises its mix.
  data->transformConstraints = {{"hand_target", "hand", "aim", 0, 0, 0}};
  SkeletonAnimationDef blink;
  blink.name = "blink";
  // The empty name at 0.75 s hides the slot. Attachments switch at their keys and are not blended,
  // even though the keys say Linear.
  blink.slots = {{"face", {{0, "smile", {}, CurveInterpolation::Linear}, {0.5f, "closed", {}, CurveInterpolation::Linear},
                           {0.75f, "", {}, CurveInterpolation::Linear}}, {}}};
  // The last key is at 0.75 s, so the length of 1 has to be given. The wave below sets none and
  // takes 0.5 from its last key.
  blink.duration = 1;
  SkeletonAnimationDef wave;
  wave.name = "wave";
  // The turn runs evenly from 0 to 90 degrees over 0.5 s. The move has a Constant first key, so it
  // holds 0 and jumps to 3 at 0.25 s.
  wave.bones = {{"upper", {{0, 0, 0, 0, CurveInterpolation::Linear}, {0.5f, 90, 0, 0, CurveInterpolation::Linear}},
                 {{0, 0, 0, 0, CurveInterpolation::Constant}, {0.25f, 0, 0, 3, CurveInterpolation::Linear}}, {}}};
  wave.events = {{0.25f, "hit", "left"}};
  data->animations = {blink, wave};
  std::vector<std::string> faults;
  data->Prepare(faults);
  EXPECT_TRUE(faults.empty());
  return data;
}

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

Vec2 Origin(const SkeletonPose& pose, const SkeletonData& data, const char* bone) {
  // Reads the stored world transform, so it shows the pose as of the last world update.
  const Affine2D& world = pose.GetBone(data.FindBone(bone)).world;
  return {world.tx, world.ty};
}

TEST(SkeletonPose, BoneChainsPlaceEachBoneFromItsParent) {
  const auto data = Chain();
  SkeletonPose pose(data);
  ExpectNear(Origin(pose, *data, "root"), {1, 0});
  ExpectNear(Origin(pose, *data, "upper"), {1, 2});
  ExpectNear(Origin(pose, *data, "hand"), {3, 2});
  EXPECT_NEAR(pose.GetBone(data->FindBone("upper")).world.Rotation(), 0, 1e-4f);

  // wave at 0.25 s: upper turned 45 degrees more and moved 3 up in root space (-3 along world x).
  pose.Apply(data->FindAnimation("wave"), 0.25f, 1);
  pose.UpdateWorld();
  ExpectNear(Origin(pose, *data, "upper"), {-2, 2});
  // 0.7853982 is 45 degrees in radians. Hand sits 1 along upper, whose x axis is stretched to 2,
  // so it is 2 away from upper's origin.
  const float c = std::cos(0.7853982f) * 2, s = std::sin(0.7853982f) * 2;
  ExpectNear(Origin(pose, *data, "hand"), {-2 + c, 2 + s});
}

TEST(SkeletonPose, AnAttachmentSwitchesAtItsKeyAndSkinsReplaceByName) {
  const auto data = Chain();
  SkeletonPose pose(data);
  const int face = data->FindSlot("face");
  const struct {
    float time;
    const char* shown;  // "" for none
  } rows[] = {{0.49f, "smile"}, {0.5f, "closed"}, {0.74f, "closed"}, {0.75f, ""}, {3, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time);
    // Each row starts again from the setup pose, so that no attachment left by the previous time
    // can affect the result. The row at 3 s lies past the end and keeps the last key.
    pose.SetToSetupPose();
    pose.Apply(data->FindAnimation("blink"), row.time, 1);
    const AttachmentDef* shown = pose.SlotAttachment(face);
    EXPECT_EQ(shown ? shown->name : "", row.shown);
  }
  pose.SetToSetupPose();
  EXPECT_TRUE(pose.SetSkin("red"));
  EXPECT_EQ(pose.SlotAttachment(face)->sprite->Path(), "angry");
  EXPECT_EQ(pose.SlotAttachment(data->FindSlot("body"))->name, "torso");  // from the default skin
  EXPECT_FALSE(pose.SetSkin("blue"));
}

TEST(SkeletonPose, TransformConstraintMixTurnsTheBoneAndWhatHangsOnIt) {
  const auto data = Chain();
  SkeletonPose pose(data);
  const int constraint = data->FindTransformConstraint("hand_target");
  // "aim" is turned 90 degrees from upper, so a mix of 0.5 turns hand by 45. The finger stays 2
  // units from hand's origin (3, 2): at full mix it is straight above, at (3, 4).
  const struct {
    float mix;
    float rotation;
    Vec2 finger;
  } rows[] = {{0, 0, {5, 2}},  // hand keeps upper's stretch: finger is 2 along it
              {0.5f, 45, {3 + 2 * std::cos(0.7853982f), 2 + 2 * std::sin(0.7853982f)}},
              {1, 90, {3, 4}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mix);
    pose.SetConstraintRotateMix(constraint, row.mix);
    pose.UpdateWorld();
    EXPECT_NEAR(pose.GetBone(data->FindBone("hand")).world.Rotation(), row.rotation, 1e-3f);
    ExpectNear(Origin(pose, *data, "finger"), row.finger);
  }
}

// Records in one list both the events, which reach Hit through the method table, and the
// completions, which come through the listener interface, so that a test can check their order as
// well.
class Journal : public Component, public SkeletonAnimationListener {
 public:
  std::vector<std::string> lines;
  void Hit(const std::string& argument) { lines.push_back("hit " + argument); }
  const MethodTable& Methods() const override {
    // Built once and shared by all Journals. It extends the base table, and "hit" must match the
    // event name in the wave animation.
    static const MethodTable table(Component::Methods(), {{"hit", MethodTable::Bind(&Journal::Hit)}});
    return table;
  }
  void OnAnimationComplete(SkeletonAnimation&, const std::string& animation) override {
    lines.push_back("complete " + animation);
  }
};

struct SkeletonWorld : testing::TestWorld {
  // Members are initialized in the order declared, so enemy has to come before the two components
  // that are added to it.
  SceneObject& enemy = world.CreateObject("Enemy");
  Journal& journal = enemy.AddComponent<Journal>();
  SkeletonAnimation& skeleton = enemy.AddComponent<SkeletonAnimation>();

  SkeletonWorld() {
    // Away from the origin, so that a test notices if the object's own position is left out: hand
    // at (3, 2) in the skeleton is (13, 7) in the world.
    enemy.transform.SetPosition({10, 5, 0});
    skeleton.SetSkeletonData(Chain());
  }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
};

TEST(SkeletonAnimation, PlaysOnceOrLoopingWithEventsAndCompletion) {
  SkeletonWorld test;
  EXPECT_FLOAT_EQ(test.skeleton.AnimationLength("wave"), 0.5f);
  EXPECT_TRUE(test.skeleton.SetAnimation(0, "wave", false));
  EXPECT_EQ(test.skeleton.CurrentAnimation(), "wave");
  // 20 frames are 0.33 s, past the event at 0.25 but short of the end at 0.5.
  test.Frames(20);
  EXPECT_EQ(test.journal.lines, (std::vector<std::string>{"hit left"}));
  EXPECT_FALSE(test.skeleton.IsComplete());
  test.Frames(10);
  EXPECT_TRUE(test.skeleton.IsComplete());
  // Another half second on the finished animation must add no second event or completion.
  test.Frames(30);
  EXPECT_EQ(test.journal.lines, (std::vector<std::string>{"hit left", "complete wave"}));

  test.journal.lines.clear();
  test.skeleton.SetAnimation(0, "wave", true);
  // 61 frames are just over one second, so two rounds of 0.5 s have surely ended. Each round
  // reports its event and its completion again.
  test.Frames(61);
  EXPECT_EQ(test.journal.lines, (std::vector<std::string>{"hit left", "complete wave", "hit left", "complete wave"}));
  EXPECT_FALSE(test.skeleton.IsComplete());

  // Track 1 and an unknown animation are both refused with a warning, and the current animation
  // keeps playing.
  EXPECT_FALSE(test.skeleton.SetAnimation(1, "wave", true));
  EXPECT_FALSE(test.skeleton.SetAnimation(0, "dance", true));
  EXPECT_EQ(test.skeleton.CurrentAnimation(), "wave");
  EXPECT_EQ(test.Count(LogType::Warning), 2);
}

TEST(SkeletonAnimation, DrawsAttachmentsAsTintedQuadsInSlotOrderAtItsObject) {
  SkeletonWorld test;
  test.skeleton.color = {1, 1, 1, 0.5f};
  std::vector<SkeletonQuad> quads;
  test.skeleton.AppendQuads(quads);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].sprite->Path(), "torso");
  // torso: 1 x 1 units centred on upper, which stretches x twice: (11, 7) +- (1, 0.5).
  ExpectNear(quads[0].corners[0], {10, 6.5f});
  ExpectNear(quads[0].corners[2], {12, 7.5f});
  EXPECT_EQ(quads[0].color, (Color{1, 1, 1, 0.5f}));
  // smile: 0.5 units, 0.5 along hand (at (13, 7)), which keeps the stretch: (14, 7) +- (0.5, 0.25).
  EXPECT_EQ(quads[1].sprite->Path(), "smile");
  ExpectNear(quads[1].corners[0], {13.5f, 6.75f});
  ExpectNear(quads[1].corners[2], {14.5f, 7.25f});
  // The slot's green of 0.5 and the tint's alpha of 0.5 both come through the product.
  EXPECT_EQ(quads[1].color, (Color{1, 0.5f, 1, 0.5f}));
}

TEST(BoneFollower, FollowsTheBoneAsTheSkeletonMoves) {
  SkeletonWorld test;
  SceneObject& label = test.world.CreateObject("Label");
  // The z of -1 checks that the follower moves only x and y and leaves the label's depth as it
  // was.
  label.transform.SetPosition({0, 0, -1});
  BoneFollower& follower = label.AddComponent<BoneFollower>();
  follower.skeleton = Ref<SkeletonAnimation>(test.skeleton);
  follower.boneName = "hand";
  test.Frames(1);
  const Vec3 at = label.transform.Position();
  EXPECT_NEAR(at.x, 13, 1e-4f);
  EXPECT_NEAR(at.y, 7, 1e-4f);
  EXPECT_EQ(at.z, -1);
  test.skeleton.SetAnimation(0, "wave", false);
  // Wave lasts 30 frames, so after 40 it is held at its end. Upper is at (-2, 2) and points up, so
  // hand is at (-2, 4), which is (8, 9) in the world.
  test.Frames(40);  // the end of wave: upper turned 90 and moved 3 up in root space
  EXPECT_NEAR(label.transform.Position().x, 10 + 1 - 3, 1e-3f);
  EXPECT_NEAR(label.transform.Position().y, 5 + 2 + 2, 1e-3f);
  follower.boneName = "tail";
  // An unknown bone is reported by the return value.
  EXPECT_FALSE(follower.Follow());
}

TEST(SkeletonAnimation, DrivenByAnAnimatorShowsItsStateAndFiresTheAnimationsEvents) {
  SkeletonWorld test;
  // The enemy is inactive during the setup, so the animator first becomes active with its states
  // and transitions complete.
  test.enemy.SetActive(false);
  test.skeleton.useAnimator = true;
  Animator& animator = test.enemy.AddComponent<Animator>();
  animator.states = {{"Idle", "blink", 1, 1, true}, {"Attack", "wave", 0.5f, 1, false}};
  animator.parameters = {{"attack", AnimatorParameterType::Trigger, 0}};
  // Attack starts on the trigger. The way back has no condition and waits for the end of the
  // state, at exit time 1.
  animator.transitions = {{"Idle", "Attack", {{"attack", AnimatorConditionMode::If, 0}}, false, 1, 0},
                          {"Attack", "Idle", {}, true, 1, 0}};
  test.enemy.SetActive(true);
  test.Frames(2);
  EXPECT_EQ(test.skeleton.CurrentAnimation(), "blink");
  animator.SetTrigger("attack");
  test.Frames(16);
  EXPECT_EQ(test.skeleton.CurrentAnimation(), "wave");
  // The animator's time in Attack is what the bones show.
  const float turned = animator.Playback().time / 0.5f * 90;
  const Vec3 hand = *test.skeleton.BoneWorldPosition("hand");
  // The move jumps from 0 to 3 at 0.25 s, so time / 0.25 * 3 matches it when the playback time is
  // 0.25. A different frame count above would need a different formula.
  EXPECT_NEAR(hand.x, 10 + 1 - animator.Playback().time / 0.25f * 3 + 2 * std::cos(turned * 0.01745329f), 1e-3f);
  // With 46 frames since the trigger, Attack's half second is over and the animator is back in
  // Idle. The event has fired once, and the journal holds no completion line.
  test.Frames(30);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(test.journal.lines, (std::vector<std::string>{"hit left"}));
}

TEST(SkeletonDataFile, LoadsAndReportsUnknownNamesWithThePath) {
  testing::ContentTest t;
  RegisterRenderComponents(t.registry);
  // One file holds a fault of each kind, so the test shows that loading goes on past each and
  // still returns data.
  t.Write("skeletons/bad.json", R"({"format": 1, "dataAsset": "SkeletonData", "fields": {
      "bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}, {"name": "root"}],
      "slots": [{"name": "s", "bone": "tail"}],
      "skins": [{"name": "default", "attachments": [{"slot": "t", "name": "a"}]}],
      "transformConstraints": [{"name": "c", "bone": "arm", "target": "arm"}],
      "animations": [{"name": "walk", "bones": [{"bone": "wing", "rotate": [{"time": 0.5}, {"time": 0.2}]}]}]}})");
  auto data = std::dynamic_pointer_cast<const SkeletonData>(t.loader.LoadDataAsset("skeletons/bad.json"));
  ASSERT_NE(data, nullptr);
  // "arm" names the unknown parent "leg", so it becomes a root, marked by parent -1.
  EXPECT_EQ(data->BoneParent(1), -1);
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
      "error: skeletons/bad.json: SkeletonData: bones[1].parent: no bone 'leg' before it; it is a root",
      "error: skeletons/bad.json: SkeletonData: bones[2].name: 'root' is used by an earlier bone",
      "error: skeletons/bad.json: SkeletonData: slots[0].bone: no bone 'tail'; the slot shows nothing",
      "error: skeletons/bad.json: SkeletonData: skins[0].attachments[0].slot: no slot 't'",
      "error: skeletons/bad.json: SkeletonData: transformConstraints[0]: needs two different known bones, has 'arm' and 'arm'; it is left out",
      "error: skeletons/bad.json: SkeletonData: animations[0].bones[0].bone: no bone 'wing'; the timeline is left out",
      "error: skeletons/bad.json: SkeletonData: animations[0].bones[0].rotate[1].time: keys must be in time order from 0; the timeline is left out",
  }));
  // A skeleton on such data still poses and draws, without crashing.
  SkeletonPose pose(data);
  // Animation 0 still exists although its only timeline was left out, so applying it must simply
  // change nothing. The one slot has no bone, hence no quads.
  pose.Apply(0, 0.3f, 1);
  pose.UpdateWorld();
  std::vector<SkeletonQuad> quads;
  pose.AppendQuads({}, {}, quads);
  EXPECT_TRUE(quads.empty());
}

}  // namespace
}  // namespace engine
