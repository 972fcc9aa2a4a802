/*
 * Drives one wheel that opens and closes on its win marker. OnStart records sizes, scales and the
 * three group slots, hides the strip and connects the marker's button to ShowRoullette. While the
 * wheel is open, OnFrame moves the groups between the slots so the strip seems endless; on
 * closing, CheckWinState snaps an item to the marker and ChangeStateWinOrLose judges it and
 * informs the game manager. The open state in isTouched ties these steps together.
 */
#include "templates/roulette/roulette_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "templates/roulette/roulette_game_manager.h"
#include "templates/roulette/roulette_stage_attribute.h"
#include "templates/roulette/wheel_step.h"

namespace roulette {

namespace {

// Turns 0 to 255 channels into the engine's 0 to 1 range, so 51 becomes 0.2.
engine::Color Rgba(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}

// Trims the ends and upper-cases the rest; spaces inside the text still count, and blank text
// becomes empty.
std::string Normalised(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  std::string out = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // The cast to unsigned char is required: toupper is undefined for the negative values a plain
  // char may hold.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

engine::SceneObject& Child(const engine::SceneObject& object, const char* name) {
  const engine::Ref<engine::SceneObject> child = object.FindChild(name);
  if (!child) throw engine::MissingReferenceError("wheel " + object.name + " has no child \"" + name + "\"");
  return *child;
}

engine::RectTransform& RectOf(const engine::SceneObject& object) {
  const engine::Ref<engine::RectTransform> rect = object.GetComponent<engine::RectTransform>();
  if (!rect) throw engine::MissingReferenceError(object.name + " has no RectTransform");
  return *rect;
}

}  // namespace

engine::FieldList<RouletteLogic> RouletteLogic::ContentFields() {
  return {{"winValue", &RouletteLogic::winValue, "the answer: the name of the item that wins"}};
}

const engine::MethodTable& RouletteLogic::Methods() const {
  // The table key is the method's name exactly as spelled, so a caller by name must use the same
  // spelling.
  static const engine::MethodTable table(Component::Methods(),
                                         {{"ShowRoullette", engine::MethodTable::Bind(&RouletteLogic::ShowRoullette)}});
  return table;
}

void RouletteLogic::OnStart() {
  engine::SceneObject& self = Object();
  engine::World& world = GetWorld();
  if (const engine::Ref<engine::SceneObject> manager = world.Find("GameManager")) {
    gameManager = manager->GetComponent<RouletteGameManager>();
  }
  const engine::Ref<engine::SceneObject> parent = self.Parent();
  const engine::Ref<engine::SceneObject> grandparent = parent ? parent->Parent() : engine::Ref<engine::SceneObject>();
  // The stage sits two levels up: the wheel's parent is the container, whose parent carries the
  // sounds.
  if (grandparent) stage = grandparent->GetComponent<RouletteStageAttribute>();
  winMarker = Child(self, "WinMarker");
  scrollItem = Child(self, "ItemContainer");
  background = Child(self, "Background");
  selector = Child(self, "Selector");
  // Despite its name, this is the wheel's own rectangle; the win marker's rectangle is
  // sizeWinMarker.
  marker = &RectOf(self);
  initialMarkerSizeDelta = marker->SizeDelta();
  sizeWinMarker = &RectOf(*winMarker);
  winMarkerSizeDelta = sizeWinMarker->SizeDelta();
  const engine::Vec3 own = GetTransform().LocalScale();
  const engine::Vec3 container = parent ? parent->transform.LocalScale() : engine::Vec3{1, 1, 1};
  rouletteScale = {own.x, own.y};
  rouletteCongtainerScale = {container.x, container.y};
  // Read once here, and used later to scale the snapping distances.
  screenYSize = static_cast<float>(world.Screen().height);
  winColor = Rgba(236, 255, 206, 255);
  winOutlineColor = Rgba(111, 180, 82, 255);
  loseColor = Rgba(255, 222, 206, 255);
  loseOutlineColor = Rgba(180, 87, 82, 255);
  transparentColor = Rgba(255, 255, 255, 0);
  const float x = GetTransform().Position().x;
  for (const auto& group : scrollItem->Children()) {
    // A slot joins the wheel's own x to the group's starting height, in world coordinates, so
    // moved groups line up with the wheel.
    const engine::Vec2 slot{x, group->transform.Position().y};
    if (group->name == "ItemTop") {
      itemTop = group;
      topPosition = slot;
    } else if (group->name == "ItemCenter") {
      itemCenter = group;
      centerPosition = slot;
    } else if (group->name == "ItemBottom") {
      itemBottom = group;
      bottomPosition = slot;
    }
  }
  // Hidden only after the slots have been recorded; the wheel starts closed.
  scrollItem->SetActive(false);
  background->SetActive(false);
  selector->SetActive(false);
  const engine::Ref<engine::Button> press = winMarker->GetComponent<engine::Button>();
  if (!press) throw engine::MissingReferenceError("wheel " + self.name + ": its WinMarker has no Button");
  const engine::Ref<RouletteLogic> wheel(this);
  press->AddListener([wheel] { wheel->ShowRoullette(); });
}

void RouletteLogic::SetImageColor(const engine::SceneObject& object, engine::Color color) {
  const engine::Ref<engine::Image> image = object.GetComponent<engine::Image>();
  if (!image) throw engine::MissingReferenceError(object.name + " has no Image");
  image->color = color;
}

// Gives a step only while the wheel is open and can be dragged; otherwise there is none.
std::optional<engine::Vec2> RouletteLogic::TurnStep(engine::World&) const {
  const engine::Ref<engine::ScrollView> scroll = GetComponent<engine::ScrollView>();
  if (!isTouched || !itemCenter || !scroll || !scroll->IsEnabled()) return std::nullopt;
  return WheelStep(*itemCenter);
}

void RouletteLogic::SetScroll(bool enabled) {
  const engine::Ref<engine::ScrollView> scroll = GetComponent<engine::ScrollView>();
  if (!scroll) throw engine::MissingReferenceError("wheel " + Object().name + " has no ScrollView");
  scroll->SetEnabled(enabled);
}

// Each call toggles the wheel. Both directions first apply the open layout; closing then goes on
// to judge the strip and shrink the wheel.
void RouletteLogic::ShowRoullette() {
  if (gameManager && gameManager->IsStageChanging()) return;
  engine::SceneObject& winMark = *winMarker;
  if (winMark.ChildCount() == 0) throw engine::MissingReferenceError("wheel " + Object().name + ": its WinMarker has no child");
  // White clears the win or lose colour left by an earlier judgement.
  SetImageColor(winMark.ChildAt(0), {1, 1, 1, 1});
  SetScroll(true);
  isTouched = !isTouched;
  scrollItem->SetActive(true);
  background->SetActive(true);
  selector->SetActive(true);
  marker->SetSizeDelta(initialMarkerSizeDelta);
  // The marker takes the selector's size while open. CheckWinState derives its snapping distances
  // from this height, so the size must be set before that call.
  sizeWinMarker->SetSizeDelta(RectOf(*selector).SizeDelta());
  SetImageColor(winMark, transparentColor);
  if (isTouched) return;
  // Black is the colour that remains if no item is close enough to be judged; a judgement paints
  // over it.
  SetImageColor(winMark, {0, 0, 0, 1});
  CheckWinState();
  // The closed size comes after the judgement, which still needs the open marker height.
  marker->SetSizeDelta(winMarkerSizeDelta);
  sizeWinMarker->SetSizeDelta(winMarkerSizeDelta);
}

// Changes only x and y; the group keeps its depth.
void RouletteLogic::Place(const engine::Ref<engine::SceneObject>& group, engine::Vec2 slot) {
  engine::Transform& transform = group->transform;
  transform.SetPosition({slot.x, slot.y, transform.Position().z});
}

// With slots at 200, 0 and -200, a centre group dragged to 201 has the bottom group at about 1.
// The bottom group takes the centre slot and the centre group goes below, ready to scroll in. The
// jump stays unseen when the groups carry the same items in the same order.
void RouletteLogic::OnFrame() {
  if (!isTouched || !itemTop || !itemCenter || !itemBottom) return;
  const auto y = [](const engine::Ref<engine::SceneObject>& group) { return group->transform.Position().y; };
  if (y(itemCenter) > topPosition.y) {
    Place(itemCenter, bottomPosition);
    Place(itemBottom, centerPosition);
    Place(itemTop, topPosition);
  } else if (y(itemBottom) > topPosition.y || y(itemTop) < bottomPosition.y) {
    Place(itemTop, topPosition);
    Place(itemCenter, centerPosition);
    Place(itemBottom, bottomPosition);
  } else if (y(itemCenter) < bottomPosition.y) {
    Place(itemCenter, topPosition);
    Place(itemTop, centerPosition);
    Place(itemBottom, bottomPosition);
  }
}

// Converts a canvas length to world units through the wheel's scale, its container's scale and the
// screen height against 1080. With both scales at 1 and a screen 540 high, 40 becomes 20.
double RouletteLogic::ScaleWithScreenSize(double target) const {
  return static_cast<double>(rouletteScale.y) * target * static_cast<double>(rouletteCongtainerScale.y) *
         static_cast<double>(screenYSize) / 1080.0;
}

// Positive when the item lies below the marker, negative when it lies above.
double RouletteLogic::DistanceObject(const engine::Transform& winMarkerTransform, const engine::SceneObject& item) const {
  return static_cast<double>(winMarkerTransform.Position().y) - static_cast<double>(item.transform.Position().y);
}

// Moving the strip carries every group with it, so items looked at later in the same loop are
// measured from their new places.
void RouletteLogic::MoveStrip(double dy) {
  engine::Transform& strip = scrollItem->transform;
  const engine::Vec3 at = strip.Position();
  strip.SetPosition({at.x, static_cast<float>(static_cast<double>(at.y) + dy), at.z});
}

void RouletteLogic::CheckWinState() {
  const engine::InputSystem* input = GetWorld().GetSystem<engine::InputSystem>();
  // Judging happens only in a frame where the pointer or a touch was released; otherwise the strip
  // and selector stay as they are.
  if (!input || !(input->Pointers().PrimaryWentUp() || input->Pointers().AnyTouchEnded())) return;
  const double h = static_cast<double>(sizeWinMarker->Rect().height);
  const engine::Transform& markTransform = winMarker->transform;
  for (const auto& group : scrollItem->Children()) {
    for (const auto& item : group->Children()) {
      // An item first pulled in from further below is judged on the second pass.
      for (int pass = 0; pass < 2; ++pass) {
        const engine::Vec3 a = item->transform.Position();
        const engine::Vec3 b = markTransform.Position();
        const double distance = std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
        const double d = DistanceObject(markTransform, *item);
        // With h = 100 and a scale of 1, the near window is 40 either way and the far one reaches
        // 83.3 below. An item 30 below is pulled up by 30 and judged. One 60 below is pulled up
        // first and judged on the next pass at about 0. One 60 above matches nothing.
        if (d <= ScaleWithScreenSize(h / 2.5) && d >= 0) {
          MoveStrip(distance);
          ChangeStateWinOrLose(*item);
        } else if (d >= ScaleWithScreenSize(-h / 2.5) && d <= 0) {
          // Also catches a pulled-in item that rounding has left slightly above the marker.
          MoveStrip(-distance);
          ChangeStateWinOrLose(*item);
        } else if (d > ScaleWithScreenSize(h / 2.5) && d <= ScaleWithScreenSize(h / 1.2)) {
          MoveStrip(distance);
          continue;
        }
        break;
      }
    }
  }
  background->SetActive(false);
  selector->SetActive(false);
  SetScroll(false);
}

// Shared with the scene check, so both accept the same names: "cat " equals "CAT".
bool RouletteLogic::SameAnswer(const std::string& itemName, const std::string& answer) {
  return Normalised(itemName) == Normalised(answer);
}

void RouletteLogic::ChangeStateWinOrLose(engine::SceneObject& item) {
  engine::SceneObject& winMark = *winMarker;
  if (SameAnswer(item.name, winValue)) {
    // Set before the manager is called, because CheckWinStage reads this flag on every wheel.
    hasWon = true;
    SetImageColor(winMark, winOutlineColor);
    SetImageColor(winMark.ChildAt(0), winColor);
    gameManager->CheckWinStage();
    stage->PlayCorrectSound();
    GetWorld().Log().Info("Correct State Roulette");
  } else {
    // A wheel that was right before loses its win when reopened and closed on a wrong item.
    hasWon = false;
    stage->PlayWrongSound();
    SetImageColor(winMark, loseOutlineColor);
    SetImageColor(winMark.ChildAt(0), loseColor);
    gameManager->AddFalseCount();
  }
}

// Only logs the value; the wheel's state is untouched.
void RouletteLogic::ListenerMethod(engine::Vec2 value) {
  GetWorld().Log().Info("ListenerMethod: (" + std::to_string(value.x) + ", " + std::to_string(value.y) + ")");
}

}  // namespace roulette
