#pragma once

#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace platformer {

/// The row of letter platforms ("Items"): the letters they carry and the size of one platform,
/// all written by the authoring tool.
class PlatformerItemsAttribute : public engine::Component {
 public:
  std::string word;                               // one platform per letter, left to right
  std::vector<engine::Ref<engine::SceneObject>> items;  // the platforms, left to right
  float PlatformPrefabWidth = 0;
  float PlatformPrefabHeight = 0;

  static engine::FieldList<PlatformerItemsAttribute> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// The authoring tool's layout, which the running game never calls: the first platform's size
  /// becomes the platform size, the row is sized for the word, the character ("Actor" sibling)
  /// gets a platform's size and is drawn last, and the platforms are placed side by side,
  /// centred on the row. Throws when the row has no platform.
  void PlatformBuilder();
};

}  // namespace platformer
