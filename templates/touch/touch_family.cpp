/*
 * Describes the five tapping games to the framework as one TemplateFamily value: their template
 * types, the function that registers their component classes, a scene check for each game and the
 * sample names. touch() builds that value on its first call and hands out the same object
 * afterwards. Building it registers nothing: RegisterTouchClasses is stored as a function and does
 * its work when it is called with a registry. A new tapping game therefore needs an entry in each
 * of these places, or the framework learns of it only in part.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/touch/game_manager_interactive_touch.h"
#include "templates/touch/interactive_touch_bars_column.h"
#include "templates/touch/interactive_touch_bars_contract.h"
#include "templates/touch/interactive_touch_bars_game_manager.h"
#include "templates/touch/interactive_touch_bars_item.h"
#include "templates/touch/interactive_touch_contract.h"
#include "templates/touch/interactive_touch_instruction.h"
#include "templates/touch/interactive_touch_puzzle_contract.h"
#include "templates/touch/interactive_touch_puzzle_game_manager.h"
#include "templates/touch/interactive_touch_puzzle_item.h"
#include "templates/touch/interactive_touch_stage_attribute.h"
#include "templates/touch/interactive_touch_v2_contract.h"
#include "templates/touch/interactive_touch_v2_game_manager.h"
#include "templates/touch/interactive_touch_v2_item.h"
#include "templates/touch/interactive_touch_v2_item_container.h"
#include "templates/touch/interactive_touch_wt_answer_button.h"
#include "templates/touch/interactive_touch_wt_contract.h"
#include "templates/touch/interactive_touch_wt_game_manager.h"
#include "templates/touch/interactive_touch_wt_item.h"
#include "templates/touch/interactive_touch_wt_item_attribute.h"
#include "templates/touch/reset_button.h"
#include "templates/touch/response_correct.h"
#include "templates/touch/response_wrong.h"

namespace {

// Five classes name GameManagerComponent as a second type argument, and they are the same five
// whose templateType touch() lists; the other classes are registered by their own type alone. A
// game manager added without that argument would be registered differently from its siblings.
void RegisterTouchClasses(engine::ComponentRegistry& registry) {
  registry.Register<IntTouchV2::InteractiveTouchV2GameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<IntTouchV2::InteractiveTouchV2ItemContainer>();
  registry.Register<IntTouchV2::InteractiveTouchV2Item>();
  registry.Register<resetButton::ResetButton>();
  registry.Register<IntTouchPuzzle::InteractiveTouchPuzzleGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<IntTouchPuzzle::InteractiveTouchPuzzleItem>();
  registry.Register<IntTouchBars::InteractiveTouchBarsGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<IntTouchBars::InteractiveTouchBarsColumn>();
  registry.Register<IntTouchBars::InteractiveTouchBarsItem>();
  registry.Register<intTouch_wt::InteractiveTouchWTGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<intTouch_wt::InteractiveTouchWTAnswerButton>();
  registry.Register<intTouch_wt::InteractiveTouchWTItem>();
  registry.Register<intTouch_wt::InteractiveTouchWTItemAttribute>();
  registry.Register<IntTouch::GameManagerInteractiveTouch, framework::GameManager::GameManagerComponent>();
  registry.Register<IntTouch::InteractiveTouchStageAttribute>();
  registry.Register<IntTouch::InteractiveTouchInstruction>();
  registry.Register<IntTouch::ResponseCorrect>();
  registry.Register<IntTouch::ResponseWrong>();
}

}  // namespace

namespace families {

/// The tapping games.
const framework::TemplateFamily& touch() {
  // A function-local static is built when control first gets here, and C++ makes other threads
  // wait until that is done, so nobody sees a half-filled family. The lists do not pair up by
  // position: templateTypes and sceneChecks both run V2, Puzzle, Bars, WT, plain, while samples
  // has touch_wt before touch_bars. Matching a sample to its check by index would go wrong at the
  // third entry.
  static const framework::TemplateFamily family{
      .name = "touch",
      .templateTypes = {IntTouchV2::InteractiveTouchV2GameManager::templateType,
                        IntTouchPuzzle::InteractiveTouchPuzzleGameManager::templateType,
                        IntTouchBars::InteractiveTouchBarsGameManager::templateType,
                        intTouch_wt::InteractiveTouchWTGameManager::templateType,
                        IntTouch::GameManagerInteractiveTouch::templateType},
      .registerClasses = RegisterTouchClasses,
      .sceneChecks = {IntTouchV2::CheckInteractiveTouchV2Contract, IntTouchPuzzle::CheckInteractiveTouchPuzzleContract,
                      IntTouchBars::CheckInteractiveTouchBarsContract, intTouch_wt::CheckInteractiveTouchWTContract,
                      IntTouch::CheckInteractiveTouchContract},
      .samples = {"touch_v2", "touch_puzzle", "touch_wt", "touch_bars", "touch"},
  };
  return family;
}

}  // namespace families
