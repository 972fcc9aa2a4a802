#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/calculator/calculator_space_attribute.h"

namespace calculator {


/// One exercise: the answer spaces are the children of its child "Space".
class CalculatorAnswerChecker : public engine::Component {
 public:
  static constexpr const char* splendid = "SPLENDID";
  static constexpr const char* wrong = "WRONG";
  static constexpr const char* unFinished = "UNFINISHED";


  /// "UNFINISHED" when a space holds nothing but blanks; otherwise "SPLENDID" when every space's
  /// text is exactly the decimal text of its value ("07" is not 7), else "WRONG".
  std::string CheckAnswerCompletion() const;
  /// Shows every space's result mark: correct for "SPLENDID", wrong otherwise.
  void UpdateSpaceColor(const std::string& state);
  /// Empties every space for another try.
  void ReloadSpace();

 private:
  /// The spaces in child order; throws when "Space" is missing or a child has no space attribute.
  std::vector<engine::Ref<CalculatorSpaceAttribute>> Spaces() const;
};

}  // namespace calculator
