#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace DragAndDropShuffle {

class ShuffleGameManager;
class ShuffleItem;

/// A slot of the ordering game: it holds exactly one item and wants `correctItem` there. While an
/// item is held, a slot it touches highlights the slot's own item as the swap target.
class ShuffleSpace : public engine::Component {
 public:
  /// The `ItemType` that belongs in this slot.
  std::string correctItem;
  /// The `ItemType` this slot holds at the start and after a reset.
  std::string initialItem;
  engine::Ref<ShuffleItem> currentItem;

  static engine::FieldList<ShuffleSpace> ContentFields();

  /// This slot takes `otherSpace`'s item and `otherSpace` takes this slot's; both move at once.
  void SwitchItem(ShuffleSpace& otherSpace);
  /// The current item at this slot's position, still and without its highlight. Throws when the
  /// slot holds no item.
  void RepositionItem();
  /// Takes the stage's first item (hierarchy order) of type `initialItem` back. Throws when the
  /// stage has none.
  void ResetSpace();
  void PlaySpaceAudio();

 protected:
  void OnStart() override;
  void OnContactBegin(engine::SceneObject& other) override;
  void OnContactEnd(engine::SceneObject& other) override;

 private:
  bool HoldsItem(const engine::SceneObject& object) const;

  engine::Ref<engine::AudioSource> AudioSourceComponent;
  engine::Ref<ShuffleGameManager> gmScript;
};

}  // namespace DragAndDropShuffle
