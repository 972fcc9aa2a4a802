#pragma once

#include <memory>

#include "engine/content/data_asset.h"
#include "engine/content/field.h"
#include "engine/content/sprite.h"

namespace intTouch_wt {

/// The pictures and the correctness of a multiple-choice item, shared by the items that use it:
/// a data asset file `{"format": 1, "dataAsset": "InteractiveTouchWTItemAttribute", "fields": …}`.
class InteractiveTouchWTItemAttribute : public engine::DataAsset {
 public:
  std::shared_ptr<const engine::Sprite> activeImage;  // shown while the item is selected
  std::shared_ptr<const engine::Sprite> answerImage;  // shown after the answer button
  bool isCorrectAnswer = false;

  static engine::FieldList<InteractiveTouchWTItemAttribute> ContentFields() {
    using A = InteractiveTouchWTItemAttribute;
    return {{"activeImage", &A::activeImage, "shown while the item is selected"},
            {"answerImage", &A::answerImage, "shown after the answer button"},
            {"isCorrectAnswer", &A::isCorrectAnswer, "the item is one of the right answers"}};
  }
};

}  // namespace intTouch_wt
