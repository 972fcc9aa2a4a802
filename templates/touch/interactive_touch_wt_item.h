#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_state.h"
#include "templates/touch/interactive_touch_wt_item_attribute.h"

namespace intTouch_wt {

class InteractiveTouchWTGameManager;

/// One item of a multiple-choice list: a button that, pressed, is selected (shows its active
/// picture, locked); after the answer button it shows its answer picture. Its pictures and
/// correctness come from its shared `attributes`.
class InteractiveTouchWTItem : public engine::Component {
 public:
  static constexpr const char* active_key = "active";
  static constexpr const char* answer_key = "answer";

  std::shared_ptr<const InteractiveTouchWTItemAttribute> attributes;
  engine::Ref<engine::Button> itemButton;
  std::map<std::string, engine::SpriteState> buttonStates;
  engine::Ref<engine::Component> gameManager;  // the InteractiveTouchWTGameManager of "GameManager"

  static engine::FieldList<InteractiveTouchWTItem> ContentFields();

  /// Shows the answer picture.
  void ItemOnAnswer();
  bool IsCorrect() const { return attributes && attributes->isCorrectAnswer; }

 protected:
  void OnStart() override;

 private:
  void ItemOnClick();
  void InitializeButtonStates();
  const engine::SpriteState& ButtonState(const char* key) const;
};

}  // namespace intTouch_wt
