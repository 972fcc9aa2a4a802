// Keyboard and switch play inside a web page: the view is a stop of the focus order, and the
// engine marks and clicks the page's choices with the page bridge's scripts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/access_modes.h"
#include "engine/render/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/switch_scan.h"
#include "engine/webview/page_choices.h"
#include "engine/webview/recording_web_view.h"
#include "engine/webview/web_view_object.h"
#include "engine/webview/web_view_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// What the engine runs in the page on a 1280 x 720 screen: marks with the focus ring's 4 pixels.
std::string Mark(int index) {
  // The guard makes the script do nothing in a page that has no bridge. Index -1 takes the mark
  // away.
  return "window.playerChoices&&playerChoices.mark(" + std::to_string(index) + ",4,'rgb(255,204,0)')";
}
std::string Click(int index) { return "window.playerChoices&&playerChoices.click(" + std::to_string(index) + ")"; }

// A page that speaks for itself, as a real engine's page does.
class TalkingPage final : public WebViewPage {
 public:
  std::vector<std::string> scripts;
  // Only reports the text; the handler hears it in a later world step.
  void Say(const std::string& text) { Report(WebViewEvent::Kind::Message, text); }
  void LoadHTML(const std::string&, const std::string&) override {}
  void EvaluateJS(const std::string& script) override { scripts.push_back(script); }
  void SetRect(const WebViewRect&) override {}
  void SetVisible(bool) override {}
};

class TalkingBackend final : public WebViewBackend {
 public:
  // Not owned: the caller of Open gets the page, so this is valid only as long as that page lives,
  // and a second Open overwrites it.
  TalkingPage* page = nullptr;
  const char* Name() const override { return "talking"; }
  std::unique_ptr<WebViewPage> Open(const WebViewSettings&) override {
    auto made = std::make_unique<TalkingPage>();
    page = made.get();
    return made;
  }
};

/// A button "Answer" and a shown page "Page" over the game, in keyboard play.
struct ChoicesWorld : testing::UiWorld {
  std::vector<std::string> heard;  // what the page's handler heard
  WebViewObject* view = nullptr;
  std::size_t seen = 0;  // scripts already looked at

  // Init comes before the other calls on the view because a view has no page until then. The
  // margins are left, top, right and bottom: 1280 - 100 - 300 = 880 wide and 720 - 300 - 100 = 320
  // high, at (100, 300). The three buttons in the HTML add no stop by themselves; a test tells the
  // count through Tell.
  explicit ChoicesWorld(const char* modes = "keyboard") {
    AccessModes::Of(world) = AccessModes::Parse(modes);
    ImageElement("Answer", CanvasObject(), {400, -250}, {160, 80}).Object().AddComponent<Button>();
    view = &world.CreateObject("Page").AddComponent<WebViewObject>();
    WebViewHandlers handlers;
    handlers.message = [this](const std::string& text) { heard.push_back(text); };
    view->Init(std::move(handlers), {});
    view->SetMargins(100, 300, 300, 100);
    view->LoadHTML("<button>7</button><button>10</button><button>8</button>");
    view->SetVisibility(true);
    world.Step();
  }
  // Returns just the scripts run since the last call and moves `seen` past them, so each check
  // sees the effect of the steps before it. The cast throws if the view's page is not a recording
  // one.
  std::vector<std::string> Scripts() {
    const std::vector<std::string>& all = dynamic_cast<RecordingWebViewPage&>(*view->Page()).Scripts();
    std::vector<std::string> fresh(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  void Tell(const std::string& message) {
    world.SendMessage("Page", "PageMessage", message);
    world.Step();
  }
  void Key(FocusKey key) {
    PressFocusKey(world, key);
    world.Step();
  }
  std::string Focus() {
    const Ref<SceneObject> focused = KeyboardFocus::Of(world).Focused(world);
    return focused ? focused->name : "-";
  }
  std::vector<std::string> OrderNames() {
    std::vector<std::string> names;
    for (const Ref<SceneObject>& object : KeyboardFocus::Order(world)) names.push_back(object->name);
    return names;
  }
};

using Scripts = std::vector<std::string>;

TEST(WebViewChoices, AShownPageWithChoicesIsTheLastStopItsArrowsMoveTheMarkAndEnterClicksInThePage) {
  ChoicesWorld t;
  EXPECT_EQ(t.OrderNames(), std::vector<std::string>{"Answer"}) << "no stop before the page has told its choices";
  t.Tell("playerChoices:3");
  EXPECT_TRUE(t.heard.empty()) << "the count is the view's, not the game's";
  EXPECT_EQ(t.OrderNames(), (std::vector<std::string>{"Answer", "Page"}));

  // Draws only the focus ring into a fresh list, so the number of commands tells whether there is
  // a ring at all.
  const auto ringDraws = [&t] {
    DrawList list;
    list.Reset(1280, 720);
    AddFocusRing(t.world, list);
    return list.Commands().size();
  };
  t.Key(FocusKey::Next);
  EXPECT_EQ(ringDraws(), 4u);
  t.Key(FocusKey::Next);
  EXPECT_EQ(t.Focus(), "Page");
  EXPECT_EQ(t.Scripts(), Scripts{Mark(0)});
  EXPECT_EQ(ringDraws(), 0u) << "the page draws the mark, not the ring";

  // With three choices, from mark 0: Right gives 1, Down 2, Right wraps to 0, and Left wraps back
  // to 2.
  t.Key(FocusKey::Right);
  t.Key(FocusKey::Down);
  t.Key(FocusKey::Right);
  t.Key(FocusKey::Left);
  EXPECT_EQ(t.Scripts(), (Scripts{Mark(1), Mark(2), Mark(0), Mark(2)})) << "the arrows wrap round inside the page";
  // A click sends no new mark and leaves the focus on the page, so play can go on from choice 2.
  t.Key(FocusKey::Activate);
  EXPECT_EQ(t.Scripts(), Scripts{Click(2)});
  EXPECT_EQ(t.Focus(), "Page");

  // The page is the last stop, so Next wraps to the first one, and leaving clears the mark with
  // -1.
  t.Key(FocusKey::Next);
  EXPECT_EQ(t.Focus(), "Answer") << "Tab leaves the page, round to the first stop";
  EXPECT_EQ(t.Scripts(), Scripts{Mark(-1)});
  t.Key(FocusKey::Previous);
  EXPECT_EQ(t.Scripts(), Scripts{Mark(2)}) << "stepped back onto, the page marks its last choice";

  // Fewer choices: the mark stays on the last there is; none: the page leaves the order.
  t.Tell("playerChoices:2");
  // Choice 2 no longer exists among two, so the mark drops to index 1.
  EXPECT_EQ(t.Scripts(), Scripts{Mark(1)});
  EXPECT_EQ(KeyboardFocus::Of(t.world).FocusedChoice(t.world), 1);
  // Hiding clears the mark at once, without a world step.
  t.view->SetVisibility(false);
  EXPECT_EQ(t.Scripts(), Scripts{Mark(-1)});
  EXPECT_EQ(t.OrderNames(), std::vector<std::string>{"Answer"});
  t.view->SetVisibility(true);
  // The count of 2 belonged to the page before; if it were kept, the new page would be a stop with
  // choices it may not have.
  t.view->LoadHTML("<p>next</p>");
  EXPECT_EQ(t.OrderNames(), std::vector<std::string>{"Answer"}) << "a new page has told nothing yet";
  EXPECT_TRUE(t.heard.empty());
}

// Here the scan moves the focus by time, and the page's choices count as stops of their own
// between the game's buttons.
TEST(WebViewChoices, TheScanStepsThroughThePagesChoicesAndTheSwitchClicksTheMarkedOne) {
  ChoicesWorld t("switch");
  AccessModes::Of(t.world).scanSeconds = 0.5;
  SwitchScan::Of(t.world);
  t.Tell("playerChoices:2");
  std::vector<std::string> visits;
  for (int frame = 0; frame < 132; ++frame) {
    const std::string at = t.Focus() + std::to_string(KeyboardFocus::Of(t.world).FocusedChoice(t.world));
    // A stop lasts many frames, so only changes are noted. The number is the focused choice, -1 on
    // an object without choices: "Answer-1" is the button, "Page0" the page's first choice.
    if (visits.empty() || visits.back() != at) visits.push_back(at);
    t.world.Step();
  }
  // The 132 frames cover four moves of the scan, enough to see it come round to the button and
  // enter the page again.
  EXPECT_EQ(visits, (std::vector<std::string>{"Answer-1", "Page0", "Page1", "Answer-1", "Page0"}));
  t.Scripts();
  while (t.Focus() != "Page" || KeyboardFocus::Of(t.world).FocusedChoice(t.world) != 1) t.world.Step();
  // Drops the marks the scan made on its way, so that only the click is left to compare. The
  // script is read without a step after the press, since the click is sent during the press
  // itself.
  t.Scripts();
  PressFocusKey(t.world, FocusKey::Activate);
  EXPECT_EQ(t.Scripts(), Scripts{Click(1)});
}

// The page's own count goes to the window's recorder, hidden or shown, so that a replay has the
// same stops; only the bridge's exact message is the view's.
TEST(WebViewChoices, OnlyTheBridgesCountIsTheViewsAndTheWatcherSeesItEvenFromAHiddenPage) {
  testing::UiWorld u;
  auto backend = std::make_shared<TalkingBackend>();
  // Has to be set before Init, which opens the page through the backend and so fills
  // `backend->page`.
  WebViewSystem::Of(u.world).SetBackend(backend);
  std::vector<std::string> heard;
  std::vector<std::string> watched;
  // The watcher is called with every text here, and AcceptsPageMessage does the sorting: on the
  // hidden view it takes the count but not "ua=Test", although the handler hears the latter.
  WebViewSystem::Of(u.world).SetPageMessageWatcher([&](const WebViewObject& view, const std::string& text) {
    if (view.AcceptsPageMessage(text)) watched.push_back(text);
  });
  WebViewObject& view = u.world.CreateObject("Page").AddComponent<WebViewObject>();
  WebViewHandlers handlers;
  handlers.message = [&](const std::string& text) { heard.push_back(text); };
  view.Init(std::move(handlers), {});
  backend->page->Say("playerChoices:3");
  backend->page->Say("ua=Test");  // what a script run in the hidden page sends
  u.world.Step();
  EXPECT_EQ(watched, std::vector<std::string>{"playerChoices:3"});
  EXPECT_EQ(heard, std::vector<std::string>{"ua=Test"});
  heard.clear();
  view.SetVisibility(true);
  // The count told while the page was hidden is kept and holds once it is shown.
  EXPECT_EQ(view.ChoiceCount(), 3);

  // Near misses of the bridge's message: no digits, a letter, five digits, a space, a capital P.
  // Each goes to the handler unchanged and leaves the count at 3.
  const char* passed[] = {"EventClick_Box2", "playerChoices:", "playerChoices:x", "playerChoices:12345", "playerChoices: 3",
                          "PlayerChoices:3"};
  for (const char* text : passed) backend->page->Say(text);
  u.world.Step();
  EXPECT_EQ(heard, std::vector<std::string>(std::begin(passed), std::end(passed)));
  EXPECT_EQ(view.ChoiceCount(), 3);
  // Zero is a valid count, and four digits are still accepted where the five of 12345 above are
  // not.
  EXPECT_EQ(ChoiceCountIn("playerChoices:0"), 0);
  EXPECT_EQ(ChoiceCountIn("playerChoices:9999"), 9999);
}

}  // namespace
}  // namespace engine
