#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace shooter {

/// The hero's "Hearts": one child per heart, each with an animator whose entry state breaks it.
/// Hidden until the hero has first run in.
class ShooterHeartSystem : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> hearts;  // in child order

  /// Breaks heart `heartNum` (from 0) by starting its animator; throws when there is none.
  void ReduceHeart(int heartNum);
  /// Every heart whole again, its animator stopped.
  void ResetHeart();

 protected:
  void OnStart() override;
};

}  // namespace shooter
