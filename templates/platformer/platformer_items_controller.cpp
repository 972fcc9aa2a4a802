/*
 * Runs the walk along a row of letter platforms: OnStart resolves the row, character, animator and
 * optional background layers, then derives two ranges from the letter count. Each frame Move turns
 * the held direction into a step, which goes to the character while it is inside its range and to
 * the row's scroll otherwise. The positions live in the controller's own fields and are written to
 * the rectangles at the end of the frame. OnStart must finish before Move may run, because Move
 * dereferences what it found.
 */
#include "templates/platformer/platformer_items_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "templates/platformer/platformer_letters.h"

namespace platformer {

namespace {

// T appears only in the return type, so callers must name it; the result is never an empty
// reference.
template <class T>
engine::Ref<T> Needed(const engine::SceneObject& object, const char* what) {
  const engine::Ref<T> found = object.GetComponent<T>();
  if (!found) throw engine::MissingReferenceError("platformer: " + object.Path() + " has no " + what);
  return found;
}

engine::SceneObject& NeededChild(const engine::SceneObject& object, const char* name) {
  const engine::Ref<engine::SceneObject> child = object.FindChild(name);
  if (!child) throw engine::MissingReferenceError("platformer: " + object.Path() + " has no child \"" + name + "\"");
  return *child;
}

}  // namespace

// Only the tuning values are listed here; the references and clamp ranges are worked out in
// OnStart.
engine::FieldList<PlatformerItemsController> PlatformerItemsController::ContentFields() {
  return {{"movementSpeed", &PlatformerItemsController::movementSpeed, "canvas units per second"},
          {"parallax", &PlatformerItemsController::parallax, "the background's \"frontImage\" and \"backImage\" scroll with the row"}};
}

void PlatformerItemsController::OnStart() {
  engine::SceneObject& self = Object();
  engine::SceneObject& row = NeededChild(self, "Items");
  platformAttribute = Needed<PlatformerItemsAttribute>(row, "PlatformerItemsAttribute");
  platformRectTransform = Needed<engine::RectTransform>(row, "RectTransform");
  engine::Ref<engine::SceneObject> character;
  // The first child whose name contains "Actor" wins; later matches are ignored.
  for (const auto& child : self.Children()) {
    if (engine::Contains(child->name, "Actor")) {
      character = child;
      break;
    }
  }
  if (!character) throw engine::MissingReferenceError("platformer: " + self.Path() + " has no character (a child named with \"Actor\")");
  const float w = platformAttribute->PlatformPrefabWidth;
  characterRectTransform = Needed<engine::RectTransform>(*character, "RectTransform");
  characterRectTransform->SetSize({w, platformAttribute->PlatformPrefabHeight});
  characterAnimator = Needed<engine::Animator>(*character, "Animator (its float \"speed\" walks it)");
  if (parallax) {
    const engine::Ref<engine::SceneObject> stage = self.Parent();
    if (!stage) throw engine::MissingReferenceError("platformer: " + self.Path() + " is not in a stage");
    engine::SceneObject& background = NeededChild(*stage, "Background");
    backgroundRectTransform1 = Needed<engine::RectTransform>(NeededChild(background, "frontImage"), "RectTransform");
    backgroundRectTransform2 = Needed<engine::RectTransform>(NeededChild(background, "backImage"), "RectTransform");
  }
  // Letters are counted as characters, not bytes, so an accented letter adds one platform width to
  // the range.
  const std::size_t n = Letters(platformAttribute->word).size();
  const auto letters = static_cast<float>(n);
  // With five letters and w = 100 the platforms are centred at -200 to 200. The character walks
  // -100 to 100 and the row scrolls up to 250 - 150 = 100 either way, which brings the first
  // platform to -100, right under the character at its limit. Three letters give a scroll of 0.
  if (n > 2) {
    minCharacterClampX = -w;
    maxCharacterClampX = w;
    maxPlatformClampX = w * letters / 2 - 1.5f * w;
    minPlatformClampX = -maxPlatformClampX;
  } else if (n == 2) {
    // Two platforms lie at half a width either side of the centre, so the character reaches both
    // and the row never scrolls.
    minCharacterClampX = -w / 2;
    maxCharacterClampX = w / 2;
    minPlatformClampX = maxPlatformClampX = 0;
  } else {
    minCharacterClampX = maxCharacterClampX = minPlatformClampX = maxPlatformClampX = 0;
  }
  yCharacterPosition = characterRectTransform->AnchoredPosition().y;
  yPlatformPosition = platformRectTransform->AnchoredPosition().y;
  // Set last, so a throw above leaves it false and OnFrame never touches an empty reference.
  m_ready = true;
}

void PlatformerItemsController::OnFrame() {
  if (m_ready) Move();
}

void PlatformerItemsController::Move() {
  // Scaling by the frame time keeps the speed independent of frame rate: 500 units per second over
  // 0.02 s is a step of 10.
  const float step = movementSpeed * GetWorld().GetTime().deltaTime;
  engine::RectTransform& character = *characterRectTransform;
  // Left is tested first, so it wins when both buttons are held.
  if (IsMovingLeft) {
    if (XCharacterPosition >= minCharacterClampX) {
      XCharacterPosition -= step;
    } else {
      // The row moves against the walk, so the character seems to go on while it stays at its
      // limit.
      XPlatformPosition += step;
    }
    character.Object().transform.SetLocalEulerAngles({0, 180, 0});
  } else if (IsMovingRight) {
    if (XCharacterPosition <= maxCharacterClampX) {
      XCharacterPosition += step;
    } else {
      XPlatformPosition -= step;
    }
    character.Object().transform.SetLocalEulerAngles({0, 0, 0});
  }
  characterAnimator->SetFloat("speed", IsMovingLeft || IsMovingRight ? 1.0f : 0.0f);
  // The scroll is stepped freely above, so this clamp must come before the background copies it
  // and anything is placed.
  XPlatformPosition = std::min(std::max(XPlatformPosition, minPlatformClampX), maxPlatformClampX);
  xBackgroundPosition = XPlatformPosition;
  character.SetAnchoredPosition({XCharacterPosition, yCharacterPosition});
  platformRectTransform->SetAnchoredPosition({XPlatformPosition, yPlatformPosition});
  if (parallax) {
    // A scroll of 100 shifts "frontImage" by 50 and "backImage" by 100.
    backgroundRectTransform1->SetAnchoredPosition({xBackgroundPosition * 0.5f, 0});
    backgroundRectTransform2->SetAnchoredPosition({xBackgroundPosition, 0});
  }
}

}  // namespace platformer
