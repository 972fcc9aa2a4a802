/*
 * Tests which listeners a button press runs and what the button shows while it cannot be pressed.
 * Authored listeners name a target object and a method, which is found through the component's
 * method table; code listeners are plain functions registered under an id. Listeners of both kinds
 * write into the world's journal, so a test clicks and then compares the journal's entries and
 * their order. The fixture places one image button at the screen's centre, where its clicks land.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/method_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using testing::UiWorld;

/// A content component with a method that authored listeners can name.
class Scorer : public Component {
 public:
  // Set by a test before the first press, since Score writes through it.
  std::vector<std::string>* journal = nullptr;
  void Score(const std::string& argument) { journal->push_back("Score(" + argument + ")"); }
  const MethodTable& Methods() const override {
    // Built once and shared by all instances; it extends the base class's table with Score.
    static const MethodTable table(Component::Methods(), {{"Score", MethodTable::Bind(&Scorer::Score)}});
    return table;
  }
};

struct ButtonWorld : UiWorld {
  Image& image = ImageElement("Button", CanvasObject(), {0, 0}, {100, 100});
  // Declared after image, because its initialiser needs the image's object.
  Button& button = image.Object().AddComponent<Button>();

  ButtonWorld() { button.targetGraphic = Ref<Graphic>(image); }
  void Click() { Tap({640, 360}); }
  std::function<void()> Note(std::string text) {
    return [this, text] { journal.push_back(text); };
  }
};

TEST(Button, ListenersAccumulateAndRunInTheOrderAdded) {
  ButtonWorld ui;
  Scorer& scorer = ui.world.CreateObject("Scorer").AddComponent<Scorer>();
  scorer.journal = &ui.journal;
  ui.button.onClick.push_back({Ref<SceneObject>(scorer.Object()), "", "Score", "1"});
  ui.button.AddListener(ui.Note("A"));
  const ListenerList::Id b = ui.button.AddListener(ui.Note("B"));
  ui.button.AddListener(ui.Note("A"));  // added again: runs again

  ui.Click();
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Score(1)", "A", "B", "A"}));

  ui.journal.clear();
  // The id picks out one registration, so both entries of A stay.
  ui.button.RemoveListener(b);
  ui.Click();
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Score(1)", "A", "A"}));

  ui.journal.clear();
  ui.button.RemoveAllListeners();  // the authored listener stays
  ui.Click();
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Score(1)"}));
}

TEST(Button, AFailingListenerIsLoggedAndTheOthersStillRun) {
  ButtonWorld ui;
  SceneObject& target = ui.world.CreateObject("Target");
  // The first listener names a method its target lacks and the second has no target. These two are
  // logged as errors, the throw below as an exception, and none of them may keep the last listener
  // from running.
  ui.button.onClick.push_back({Ref<SceneObject>(target), "", "NoSuchMethod", ""});
  ui.button.onClick.push_back({Ref<SceneObject>(), "", "Lost", ""});
  ui.button.AddListener([] { throw std::runtime_error("listener broke"); });
  ui.button.AddListener(ui.Note("after"));

  ui.Click();

  EXPECT_EQ(ui.journal, (std::vector<std::string>{"after"}));
  EXPECT_EQ(ui.Count(LogType::Error), 2);
  EXPECT_EQ(ui.Count(LogType::Exception), 1);
}

TEST(Button, ANonPressableButtonIgnoresPressesAndShowsItsDisabledSprite) {
  struct Row {
    const char* name;
    std::function<void(ButtonWorld&)> disable;
  };
  // Each row blocks the button in another way. The second writes the field without the setter, so
  // the state has to follow the field itself; the last removes the target graphic, and the sprite
  // swap must then reach the image on the button's own object.
  const Row rows[] = {
      {"not interactable", [](ButtonWorld& ui) { ui.button.SetInteractable(false); }},
      {"field written by code", [](ButtonWorld& ui) { ui.button.interactable = false; }},
      {"group not interactable",
       [](ButtonWorld& ui) { ui.CanvasObject().AddComponent<CanvasGroup>().interactable = false; }},
      {"no target graphic: the image on its object",
       [](ButtonWorld& ui) {
         ui.button.SetTargetGraphic(nullptr);
         ui.button.SetInteractable(false);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ButtonWorld ui;
    const auto normal = testing::TestSprite("normal");
    const auto disabled = testing::TestSprite("disabled");
    ui.image.sprite = normal;
    ui.button.spriteState.disabledSprite = disabled;
    ui.button.AddListener(ui.Note("pressed"));

    row.disable(ui);
    ui.Click();

    EXPECT_TRUE(ui.journal.empty());
    EXPECT_EQ(ui.button.CurrentState(), SelectableState::Disabled);
    EXPECT_EQ(ui.image.ShownSprite(), disabled);
    EXPECT_EQ(ui.image.sprite, normal);  // the image's own sprite is kept

    ui.button.SetInteractable(true);
    // One row blocks the button through a group, and there the button's own flag is not enough to
    // release it.
    if (const Ref<CanvasGroup> group = ui.CanvasObject().GetComponent<CanvasGroup>()) group->interactable = true;
    ui.world.Step();
    EXPECT_EQ(ui.image.ShownSprite(), normal);
    ui.Click();
    EXPECT_EQ(ui.journal, (std::vector<std::string>{"pressed"}));
  }
}

TEST(Button, ACopyKeepsAuthoredListenersOnly) {
  ButtonWorld ui;
  Scorer& scorer = ui.world.CreateObject("Scorer").AddComponent<Scorer>();
  scorer.journal = &ui.journal;
  ui.button.onClick.push_back({Ref<SceneObject>(scorer.Object()), "Scorer", "Score", "copy"});
  ui.button.AddListener(ui.Note("original only"));

  SceneObject& copy = ui.world.Instantiate(ui.button.Object(), &ui.CanvasObject());
  Button& copied = *copy.GetComponent<Button>();
  EXPECT_EQ(copied.CodeListenerCount(), 0);
  // Pressed directly rather than by a tap, so no hit test takes part. The copied listener still
  // reaches the scorer outside the copied object, whose journal receives the call.
  copied.Press();
  EXPECT_EQ(ui.journal, (std::vector<std::string>{"Score(copy)"}));
}

}  // namespace
}  // namespace engine
