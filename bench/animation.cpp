// Skeletons per frame: 200 walking skeletons of 30 bones (30 slots with pictures, one transform
// constraint), each frame advanced, posed and listed as quads; the same with the frame's whole
// draw list built from them through a camera; and 200 animators playing a clip of 6 curves.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/sprite.h"
#include "engine/content/texture.h"
#include "engine/core/world.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Sets the number of skeletons in both skeleton benchmarks and also the number of animators in the
// clip benchmark, so changing it shifts all three results.
constexpr int kSkeletons = 200;
constexpr int kBones = 30;

engine::WorldOptions Quiet() {
  engine::WorldOptions options;
  options.echoLog = false;
  return options;
}

// Builds one skeleton in memory, with no file read: bones, slots, skin and walk are filled by name
// first, and Prepare runs once everything is in place. All bones show the same sprite.
std::shared_ptr<engine::SkeletonData> Walker() {
  auto texture = std::make_shared<engine::Texture>("parts.png", "parts.png", 256, 256);
  auto sprite = std::make_shared<engine::Sprite>("part", texture, engine::SpriteRect{0, 0, 32, 32},
                                                 engine::Vec2{0.5f, 0.5f}, 100.0f);
  auto data = std::make_shared<engine::SkeletonData>();
  data->scale = 0.01f;
  engine::SkinDef skin{"default", {}};
  engine::SkeletonAnimationDef walk;
  walk.name = "walk";
  // Bones 1, 7, 13, 19 and 25 hang from bone 0 and the others from the bone before them, so a
  // parent is always pushed ahead of its children. With 30 bones the last limb is 25 to 29.
  for (int b = 0; b < kBones; ++b) {
    const std::string name = "bone" + std::to_string(b);
    // Five limbs of six bones each, hanging from bone 0.
    const std::string parent = b == 0 ? "" : "bone" + std::to_string(b % 6 == 1 ? 0 : b - 1);
    data->bones.push_back({name, parent, 20, 0, 10.0f * static_cast<float>(b % 6), 1, 1, 20});
    data->slots.push_back({name, name, name, {}});
    skin.attachments.push_back({name, name, sprite, 10, 0, 0, 1, 1});
    engine::BoneTimelineDef timeline{name, {}, {}, {}};
    // Five keys, at 0, 0.25, 0.5, 0.75 and 1, hold 0, 25, 0, 25, 0 for even bones and the negative
    // for odd ones. The first and last keys agree, so a repeat has no jump.
    for (int k = 0; k <= 4; ++k) {
      const float angle = k % 2 == 0 ? 0.0f : (b % 2 == 0 ? 25.0f : -25.0f);
      timeline.rotate.push_back({0.25f * static_cast<float>(k), angle, 0, 0, engine::CurveInterpolation::Cubic});
    }
    if (b == 0) timeline.translate = {{0, 0, 0, 0, engine::CurveInterpolation::Linear}, {0.5f, 0, 0, 8, engine::CurveInterpolation::Linear}, {1, 0, 0, 0, engine::CurveInterpolation::Linear}};
    walk.bones.push_back(std::move(timeline));
  }
  data->skins = {skin};
  data->animations = {walk};
  // Bones 5 and 11 sit at the same place in the first and second limbs, so the constraint ties two
  // separate chains together.
  data->transformConstraints = {{"aim", "bone5", "bone11", 0.5f, 0, 0}};
  std::vector<std::string> faults;
  data->Prepare(faults);
  return data;
}

// Every skeleton shares the one data object from Walker. The time scales run from 0.8 to about
// 1.2, so the skeletons drift further apart the longer the world runs.
std::vector<engine::Ref<engine::SkeletonAnimation>> AddCrowd(engine::World& world) {
  const auto data = Walker();
  std::vector<engine::Ref<engine::SkeletonAnimation>> skeletons;
  for (int i = 0; i < kSkeletons; ++i) {
    engine::SceneObject& object = world.CreateObject("Walker");
    // Lays the crowd out 20 to a row: number 45 stands at (5, 2), and the last, 199, at (19, 9).
    object.transform.SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.animationName = "walk";
    skeleton.SetSkeletonData(data);
    // Out of step with each other, as a crowd walks.
    skeleton.timeScale = 0.8f + 0.002f * static_cast<float>(i);
    skeletons.emplace_back(skeleton);
  }
  return skeletons;
}

void SkeletonsSampledAndDrawn(benchmark::State& state) {
  engine::World world(Quiet());
  const auto skeletons = AddCrowd(world);
  std::vector<engine::SkeletonQuad> quads;
  // One step before timing keeps first-frame work out of the measurement.
  world.Step();
  for (auto _ : state) {
    world.Step();
    // Clearing on each pass makes the counter below the quads of one frame, not a running sum.
    quads.clear();
    for (const auto& skeleton : skeletons) skeleton->AppendQuads(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(SkeletonsSampledAndDrawn)->Unit(benchmark::kMillisecond);

void SkeletonsSampledIntoTheDrawList(benchmark::State& state) {
  engine::World world(Quiet());
  world.SetScreen({1920, 1080});
  engine::SceneObject& eye = world.CreateObject("Main Camera");
  // The middle of the grid, whose positions run from 0 to 19 across and 0 to 9 up.
  eye.transform.SetPosition({9.5f, 4.5f, -10});
  eye.AddComponent<engine::Camera>().orthographicSize = 7;  // the whole crowd in view
  AddCrowd(world);
  engine::DrawList list;
  world.Step();
  for (auto _ : state) {
    world.Step();
    engine::BuildDrawList(world, nullptr, list);
    benchmark::DoNotOptimize(list.Commands().data());
  }
  state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(SkeletonsSampledIntoTheDrawList)->Unit(benchmark::kMillisecond);

void AnimatorsPlayingClips(benchmark::State& state) {
  engine::World world(Quiet());
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Pulse";
  clip->length = 1;
  // Six curves on each of 200 animators make 1200 per frame, all reading the same shared clip.
  for (const char* property : {"localScale.x", "localScale.y", "localPosition.y", "localEulerAngles.z", "color.a", "color.g"}) {
    engine::AnimationCurveDef curve;
    // Must match the name of the child created under each row below.
    curve.path = "Heart";
    curve.property = property;
    curve.interpolation = engine::CurveInterpolation::Cubic;
    curve.keys = {{0, 1, 0, 0}, {0.5f, 1.3f, 0, 0}, {1, 1, 0, 0}};
    clip->curves.push_back(std::move(curve));
  }
  for (int i = 0; i < kSkeletons; ++i) {
    engine::SceneObject& object = world.CreateObject("Row");
    world.CreateObject("Heart", &object).AddComponent<engine::SpriteRenderer>();
    // The row stays inactive until the animator has its states and clips, so it never becomes
    // active half set up.
    object.SetActive(false);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.states = {{"Idle", "Pulse", 1, 1, true}};
    animator.clips = {clip};
    object.SetActive(true);
  }
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(AnimatorsPlayingClips)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
