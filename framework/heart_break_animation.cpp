/*
 * Keeps a row of numbered hearts in a map and breaks them one by one. The map is filled at start,
 * ReduceHeart counts down through currentHeartNum, and ResetHearts rebuilds both and triggers the
 * reset animation. ReduceHeart and ResetHearts can also be reached by name through the method
 * table.
 */
#include "framework/heart_break_animation.h"

#include "engine/core/text_format.h"
#include "engine/render/animator.h"

namespace framework {

const engine::MethodTable& HeartBreakAnimation::Methods() const {
  static const engine::MethodTable table(Component::Methods(),
                                         {{"ReduceHeart", engine::MethodTable::Bind(&HeartBreakAnimation::ReduceHeart)},
                                          {"ResetHearts", engine::MethodTable::Bind(&HeartBreakAnimation::ResetHearts)}});
  return table;
}

void HeartBreakAnimation::SetupHeartsObjects() {
  for (const auto& child : Object().Children()) {
    const int number = engine::ParseInt32(engine::RemoveAll(child->name, "Heart"));
    if (!hearts.emplace(number, child).second) {
      throw std::invalid_argument("two hearts have the number " + std::to_string(number));
    }
  }
  // The count doubles as the highest number, so hearts must be numbered from 1 without gaps:
  // Heart1 to Heart3 give 3.
  currentHeartNum = static_cast<int>(hearts.size());
}

void HeartBreakAnimation::ReduceHeart() {
  const auto heart = hearts.find(currentHeartNum);
  if (heart == hearts.end()) throw std::out_of_range("no heart " + std::to_string(currentHeartNum) + " is left");
  engine::Animator& animator = *heart->second->GetComponent<engine::Animator>();
  // The trigger goes only to an animator that is already enabled; for a disabled one, enabling it
  // is the whole step.
  if (animator.IsEnabled()) animator.SetTrigger("isDamaged");
  animator.SetEnabled(true);
  --currentHeartNum;
}

void HeartBreakAnimation::ResetHearts() {
  // Without this, the set-up would meet its own old entries and throw for a repeated number.
  hearts.clear();
  SetupHeartsObjects();
  for (const auto& [number, heart] : hearts) heart->GetComponent<engine::Animator>()->SetTrigger("isReset");
}

}  // namespace framework
