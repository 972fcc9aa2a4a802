#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace engine {
class Component;
}

namespace calculator {

/// The look of a pressed key or button: its own image hidden and the image of its first child
/// (the pressed look) shown, for a tenth of a second.
struct KeyPressLook {
  static constexpr double pressSeconds = 0.1;

  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> pressed;

  /// The key's own image and its first child's image; throws when either is missing.
  static KeyPressLook Of(const engine::SceneObject& key);
  /// Plays the click sound on the key's parent (when it has one with a clip), shows the pressed
  /// look and starts `owner`'s routine that shows the normal look again.
  void Press(engine::Component& owner) const;
  /// Shows the normal look after `pressSeconds`; for a press whose sound the caller plays itself.
  void ReleaseLater(engine::Component& owner) const;
  static void PlayClick(const engine::SceneObject& key);
};

}  // namespace calculator
