#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"

namespace launcher::buttons {

/// Builds the host's button overlay ("Buttons") from the button set that suits the template.
class AndroidButtonsBuilder : public engine::Component {
 public:
  static constexpr const char* default_Buttons = "default_Buttons";
  static constexpr const char* endquiz_Buttons = "endquiz_Buttons";
  static constexpr const char* endQuizBattleType = "End_Quiz_Battle";

  std::vector<std::shared_ptr<const engine::ObjectTemplate>> androidButtonManagers;
  std::shared_ptr<const engine::ObjectTemplate> eventSystemPrefab;
  std::vector<std::string> TemplatesNotUsingDefaults{endQuizBattleType};

  static engine::FieldList<AndroidButtonsBuilder> ContentFields();

  /// The end-quiz set for "End_Quiz_Battle", the default set otherwise (an empty type too).
  void InstantiateAndroidButtonsGameObjects(const std::string& templateType);

 private:
  void CreateButtons(const std::string& name);
};

}  // namespace launcher::buttons
