#pragma once

#include <memory>
#include <string>

#include "engine/content/audio_clip.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace framework {

/// The event hub between a game manager and the launcher: the game asks to quit, or hands a
/// stage's instruction sound and its words (with the stage's own instruction button) to the host
/// overlay.
class UnityPlayerEvents {
 public:
  engine::Event<> UnityQuit;
  engine::Event<std::shared_ptr<const engine::AudioClip>, engine::Ref<engine::SceneObject>, std::string> ReplaceInstruction;

  void UnityQuitApplication() { UnityQuit.Raise(); }
  void ReplaceGameInstruction(std::shared_ptr<const engine::AudioClip> clip, engine::Ref<engine::SceneObject> origalButton,
                              std::string caption = {}) {
    ReplaceInstruction.Raise(std::move(clip), origalButton, std::move(caption));
  }
};

}  // namespace framework
