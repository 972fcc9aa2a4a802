/*
 * Hands the given registry one Register call per component class of the framework and keeps
 * nothing itself.
 */
#include "framework/framework_registration.h"

#include "engine/content/component_registry.h"
#include "framework/game_manager_component.h"
#include "framework/progression_bar.h"
#include "framework/heart_break_animation.h"
#include "framework/instruction.h"
#include "framework/pop_up.h"
#include "framework/question_sound.h"
#include "framework/stage_attribute.h"
#include "framework/timer.h"

namespace framework {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager::GameManagerComponent>();
  registry.Register<progressionBar::ProgressionBar>();
  // The second type argument names the base that StageAttribute derives from in C++. That base is
  // itself registered above, so keep the pair in step with the class declaration.
  registry.Register<StageAttribute, GameManager::GameManagerComponent>();
  registry.Register<timer::Timer>();
  registry.Register<popUp::PopUp>();
  registry.Register<Instuction::Instruction>();
  registry.Register<QuestionSound>();
  registry.Register<HeartBreakAnimation>();
}

}  // namespace framework
