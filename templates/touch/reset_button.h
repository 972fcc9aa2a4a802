#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "templates/touch/interactive_touch_v2_game_manager.h"

namespace resetButton {

/// The on-screen button that starts the active touch stage over: every item pressable again,
/// the touched list, the touch count and the counter from the start.
class ResetButton : public engine::Component {
 public:
  engine::Ref<IntTouchV2::InteractiveTouchV2GameManager> gameManagerScript;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;


 protected:
  void OnStart() override;

 private:
  void resetButtonOnClick();
};

}  // namespace resetButton
