#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/input/carryable.h"
#include "engine/render/sprite_renderer.h"

namespace DragAndDropShuffle {

class ShuffleGameManager;
class ShuffleSpace;

/// An item of the ordering game, moved by its pointer-following component. Held, it is
/// highlighted, drawn one level above the others and the slots open; let go over exactly one other
/// slot it swaps places with that slot's item, and otherwise it goes back to its own slot.
/// Tap-then-tap carries it onto the centre of the other slot tapped, or of the other item's slot.
class ShuffleItem : public engine::Component, public engine::Carryable {
 public:
  /// The item's identity, matched against the slots' `correctItem` and `initialItem`.
  std::string ItemType;
  engine::Ref<ShuffleSpace> currentSpace;

  static engine::FieldList<ShuffleItem> ContentFields();

  /// Back at its own slot, at its resting drawing order. Throws when it has no slot.
  void ReloadItemState();
  void SwitchSpace(ShuffleSpace& space);
  /// The highlighted look ("ActiveImage") instead of the normal one.
  void HighlightItem();
  void RemoveHighlightItem();

  std::optional<engine::Vec2> CarryTarget(engine::Vec2 worldPoint) const override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;

 private:
  void SetSortingOrder(int order);
  void PlayItemAudio();
  /// The slot a release with the pointer at `pointer` (a world point) swaps with: the one other
  /// slot the item touches; none when it touches two or more. Touching none, the slot under the
  /// pointer (an item moved by its body may trail the pointer). Never the item's own slot.
  engine::Ref<ShuffleSpace> GetSpace(engine::Vec2 pointer) const;
  void CheckPuzzleCompletion();

  engine::Ref<engine::SpriteRenderer> inactiveSprite;
  engine::Ref<engine::SpriteRenderer> activeSprite;
  int initialSortingOrder = 0;
  engine::Ref<engine::AudioSource> AudioSourceComponent;
  engine::Ref<ShuffleGameManager> gameManager;
};

}  // namespace DragAndDropShuffle
