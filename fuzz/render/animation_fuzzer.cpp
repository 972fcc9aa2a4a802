// Animation clip and skeleton files: any input must load as a data asset or be refused with a
// reported error, and a clip or skeleton that loads must survive being played by an animator,
// posed at any time, re-skinned, constrained and drawn. A crash, a sanitizer report or an
// exception that escapes is a finding. The input is written as a file of a scratch bundle that
// holds one picture, "images/a.png".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/render_registration.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"

namespace {

namespace fs = std::filesystem;

const engine::ComponentRegistry& Registry() {
  static engine::ComponentRegistry registry;
  static const bool made = [] {
    engine::RegisterRenderComponents(registry);
    engine::RegisterUiComponents(registry);
    return true;
  }();
  (void)made;
  return registry;
}

// One folder for every run (libFuzzer ends without running exit handlers, so a folder per run
// would pile up); each process writes its own input file and removes it after use.
const fs::path& Scratch() {
  static const fs::path root = [] {
    const fs::path made = fs::temp_directory_path() / ("animation_fuzzer-" + std::to_string(getuid()));
    fs::create_directories(made / "images");
    fs::create_directories(made / "data");
    fs::copy_file(fs::path(CONTENT_FIXTURES) / "pixels_3x2.png", made / "images/a.png",
                  fs::copy_options::overwrite_existing);
    return made;
  }();
  return root;
}

void PlayClip(engine::World& world, const std::shared_ptr<const engine::AnimationClip>& clip) {
  engine::SceneObject& root = world.CreateObject("Root");
  engine::SceneObject& a = world.CreateObject("A", &root);
  a.AddComponent<engine::SpriteRenderer>();
  engine::SceneObject& b = world.CreateObject("B", &a);
  b.AddComponent<engine::RectTransform>();
  b.AddComponent<engine::Image>();
  root.SetActive(false);
  engine::Animator& animator = root.AddComponent<engine::Animator>();
  animator.states = {{"Loop", clip->name, 1, 1, true}, {"Once", clip->name, 1, -1, false}};
  animator.transitions = {{"Loop", "Once", {}, true, 0.5f, 0.3f}, {"Once", "Loop", {}, true, 2, 0}};
  animator.clips = {clip};
  root.SetActive(true);
  for (int i = 0; i < 40; ++i) world.Step();
  for (const float seconds : {0.0f, 123.4f, 1e-7f, 1e9f}) animator.Update(seconds);
}

void PlaySkeleton(engine::World& world, const std::shared_ptr<const engine::SkeletonData>& data) {
  engine::SceneObject& object = world.CreateObject("Skeleton");
  object.transform.SetLocalEulerAngles({0, 0, 30});
  auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
  skeleton.SetSkeletonData(data);
  std::vector<engine::SkeletonQuad> quads;
  const std::size_t animations = std::min<std::size_t>(data->animations.size(), 8);
  for (std::size_t n = 0; n < animations; ++n) {
    skeleton.SetAnimation(0, data->animations[n].name, n % 2 == 0);
    for (int i = 0; i < 5; ++i) world.Step();
    skeleton.AppendQuads(quads);
  }
  for (const auto& skin : data->skins) skeleton.SetSkin(skin.name);
  for (const auto& constraint : data->transformConstraints) skeleton.SetTransformConstraintMix(constraint.name, 0.5f);
  for (const auto& bone : data->bones) (void)skeleton.BoneWorldPosition(bone.name);
  skeleton.AppendQuads(quads);

  engine::SceneObject& driven = world.CreateObject("Driven");
  driven.SetActive(false);
  engine::Animator& animator = driven.AddComponent<engine::Animator>();
  for (std::size_t n = 0; n < animations; ++n) {
    animator.states.push_back({"S" + std::to_string(n), data->animations[n].name, 0.5f, 1, n % 2 == 0});
    if (n > 0) animator.transitions.push_back({"S" + std::to_string(n - 1), "S" + std::to_string(n), {}, true, 1, 0.2f});
  }
  auto& follower = driven.AddComponent<engine::SkeletonAnimation>();
  follower.useAnimator = true;
  follower.SetSkeletonData(data);
  driven.SetActive(true);
  for (int i = 0; i < 60; ++i) {
    world.Step();
    follower.AppendQuads(quads);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = Scratch();
  static const std::string input = "data/fuzz-" + std::to_string(getpid()) + ".json";
  std::ofstream(root / input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Bundle bundle(root);
  engine::ContentIssues issues;
  engine::ContentLoader loader(Registry(), bundle, issues);
  const std::shared_ptr<const engine::DataAsset> asset = loader.LoadDataAsset(input);
  std::error_code ignored;
  fs::remove(root / input, ignored);
  if (!asset) {
    if (issues.ErrorCount() == 0) std::abort();  // refused without saying why
    return 0;
  }
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  if (auto clip = std::dynamic_pointer_cast<const engine::AnimationClip>(asset)) PlayClip(world, clip);
  if (auto skeleton = std::dynamic_pointer_cast<const engine::SkeletonData>(asset)) PlaySkeleton(world, skeleton);
  return 0;
}
