#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace DragAndDrop {

/// Tracks the body that an item or a space touches and whether its centre lies close enough
/// (under 1 world unit in x and y) to count.
class DragAndDropCollision : public engine::Component {
 public:
  static constexpr float closeDistance = 1.0f;

  bool IsCollided = false;
  engine::Ref<engine::SceneObject> CollidingItem;


 protected:
  /// The touched object when it is a space (its parent is named "Space"); none otherwise.
  engine::Ref<engine::SceneObject> GetSpace() const;

  void OnContactBegin(engine::SceneObject& other) override;
  void OnContactStay(engine::SceneObject& other) override;
  /// Any contact ending clears the touched object, even while another contact goes on.
  void OnContactEnd(engine::SceneObject& other) override;
};

/// Whether `object`'s parent is named `name`.
bool ParentIsNamed(const engine::SceneObject& object, std::string_view name);

}  // namespace DragAndDrop
