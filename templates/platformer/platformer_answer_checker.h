#pragma once

#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/stage_attribute.h"
#include "templates/platformer/platformer_game_manager.h"
#include "templates/platformer/platformer_items_controller.h"

namespace platformer {

/// A stage's word: standing still on a platform for `answerTimerDuration` seconds picks its
/// letter, once per arrival; letters must come in the order of `value`. Right letters are added
/// to the label in its children and turn the platform green, wrong ones turn it red and count.
class PlatformerAnswerChecker : public engine::Component {
 public:
  std::string value;   // the word to spell
  std::string answer;  // the letters picked right so far
  engine::Ref<engine::Text> answerText;
  engine::Ref<engine::SceneObject> platformerContainer;  // the stage's "PlatformerItems"
  engine::Ref<engine::SceneObject> ItemsContainer;       // its "Items"
  engine::Ref<PlatformerItemsController> platformerController;
  std::vector<engine::Ref<engine::SceneObject>> platformItems;
  float platformPrefabWidth = 0;
  engine::Ref<PlatformerGameManager> gameManager;
  engine::Ref<framework::StageAttribute> stageAttribute;
  engine::Ref<engine::SceneObject> activePlatform;  // under the character
  engine::Ref<engine::SceneObject> previousAnswer;  // the platform judged last
  float answerTimer = 0;                            // seconds left before the active platform is judged
  float answerTimerDuration = 1.5f;
  bool isAnswering = false;
  bool isCorrectPlatform = false;
  bool hasWon = false;

  static engine::FieldList<PlatformerAnswerChecker> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// The platform strictly inside whose width the character stands (relative to the row), or
  /// none: on a border between two platforms the character is over neither.
  engine::Ref<engine::SceneObject> PlatformCheck() const;
  /// Judges a picked letter against the next letter of `value`. Throws when `value` has no
  /// letter left to expect.
  void AnswerCheck(const std::string& newAnswer);
  /// The active platform grey while it waits, green or red once judged; the others white.
  void PlatformMarker();
  void NextStage();

 protected:
  /// Finds the game manager, the stage's sounds, the label, the row and its platforms. Throws for
  /// a missing part (the checker then stays idle), or, with the checker running, for fewer
  /// platforms than letters on them or a platform without its image or letter label.
  void OnStart() override;
  void OnFrame() override;

 private:
  void CheckPlatforms() const;

  bool m_ready = false;
};

}  // namespace platformer
