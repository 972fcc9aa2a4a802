#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/content/sprite.h"

namespace engine {

/// The sprites a control shows in its states when its transition is a sprite swap; none means
/// the target image's own sprite.
struct SpriteState {
  std::shared_ptr<const Sprite> highlightedSprite;
  std::shared_ptr<const Sprite> pressedSprite;
  std::shared_ptr<const Sprite> selectedSprite;
  std::shared_ptr<const Sprite> disabledSprite;

  friend bool operator==(const SpriteState&, const SpriteState&) = default;
  static FieldList<SpriteState> ContentFields() {
    return {{"highlightedSprite", &SpriteState::highlightedSprite},
            {"pressedSprite", &SpriteState::pressedSprite},
            {"selectedSprite", &SpriteState::selectedSprite},
            {"disabledSprite", &SpriteState::disabledSprite}};
  }
};

}  // namespace engine
