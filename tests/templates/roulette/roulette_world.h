#pragma once

// The frame of a roulette game built in code: "Game" with the game manager and its backdrop, and
// "Stage" with stages that carry a StageAttribute, four sounds of 0.5 s and a "RouletteItems"
// object for the wheels. Fixed 1/60 s steps.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"

namespace roulette_test {

struct RouletteWorld {
  engine::World world{Options()};
  std::vector<std::string> exceptions;  // messages of the exceptions logged
  std::shared_ptr<engine::AudioClip> sound = std::make_shared<engine::AudioClip>("s.wav", "", 22050, 44100, 1);

  RouletteWorld() {
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Exception) exceptions.push_back(message);
    });
  }

  /// Builds the game with `stageCount` stages, `fill(stage, wheels, index)` adding each stage's
  /// parts, and runs the first frame.
  template <class Manager>
  void Build(std::size_t stageCount,
             const std::function<void(engine::SceneObject& stage, engine::SceneObject& wheels, std::size_t index)>& fill) {
    engine::SceneObject& game = world.CreateObject("Game");
    world.CreateObject("GameManager", &game).AddComponent<Manager>();
    world.CreateObject("Background", &game);
    engine::SceneObject& stageRoot = world.CreateObject("Stage");
    for (std::size_t s = 0; s < stageCount; ++s) {
      engine::SceneObject& stage = world.CreateObject("Stage" + std::to_string(s + 1), &stageRoot);
      stage.AddComponent<framework::StageAttribute>();
      for (int i = 0; i < 4; ++i) stage.AddComponent<engine::AudioSource>().clip = sound;
      fill(stage, world.CreateObject("RouletteItems", &stage), s);
    }
    world.Step();
  }

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    return options;
  }

  void Steps(int frames) {
    for (int i = 0; i < frames && !world.IsQuitRequested(); ++i) world.Step();
  }
  void Seconds(double seconds) { Steps(static_cast<int>(seconds * 60 + 0.5)); }
};

}  // namespace roulette_test
