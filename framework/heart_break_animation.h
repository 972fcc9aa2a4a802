#pragma once

#include <map>

#include "engine/core/component.h"

namespace framework {

/// A row of hearts ("Heart1", "Heart2", ...), each with an animator that has the triggers
/// "isDamaged" and "isReset"; hearts break from the highest number down.
class HeartBreakAnimation : public engine::Component {
 public:
  std::map<int, engine::Ref<engine::SceneObject>> hearts;
  int currentHeartNum = 0;

  const engine::MethodTable& Methods() const override;

  /// Reads the hearts from the children; a repeated number is an error.
  void SetupHeartsObjects();
  /// Breaks the highest whole heart; throws when none is left.
  void ReduceHeart();
  void ResetHearts();

 protected:
  void OnStart() override { SetupHeartsObjects(); }
};

}  // namespace framework
