#pragma once

namespace engine {

class SceneObject;

/// Implemented, next to `Component`, by a control whose choices lie inside it where no point of
/// the game reaches them one by one (a web page's buttons). While it offers choices it is one stop
/// of keyboard play's focus order; it draws the focus's mark on its choice itself.
class InnerChoices {
 public:
  virtual ~InnerChoices() = default;
  /// How many choices it offers now; none keeps it out of the focus order.
  virtual int ChoiceCount() const = 0;
  /// Shows the focus's mark on choice `index` (from 0), or on none for -1.
  virtual void MarkChoice(int index) = 0;
  /// Acts on choice `index` as a click on it would.
  virtual void ClickChoice(int index) = 0;
};

/// The object's first live component that is `InnerChoices`; null when none is.
InnerChoices* InnerChoicesOf(const SceneObject& object);

}  // namespace engine
