/*
 * Checks a web view in a world without a real browser: its placement, its messages, its drawing
 * and its share of the pointer. Init opens a page through the world's backend, and messages from
 * that page wait for the next world step before they reach the handlers. Most checks read what a
 * recording page noted down; the drawing check swaps in a backend whose page supplies a picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/texture.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/webview/recording_web_view.h"
#include "engine/webview/web_view_object.h"
#include "engine/webview/web_view_pointer.h"
#include "engine/webview/web_view_system.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::TestWorld;

struct ViewWorld : TestWorld {
  std::vector<std::string> heard;
  // A reference to a component the world owns; it must not be used after a test has destroyed the
  // view's object.
  WebViewObject& view = world.CreateObject("WebViewObjectPlayer").AddComponent<WebViewObject>();

  ViewWorld() { world.SetScreen({1920, 1080}); }

  WebViewHandlers Handlers() {
    auto note = [this](const char* what) { return [this, what](const std::string& text) { heard.push_back(std::string(what) + ":" + text); }; };
    // The handlers are filled by position, so this order has to match the fields of
    // WebViewHandlers. Each one prefixes its text with its kind, as in "loaded:about:blank", which
    // lets one list show the order of all events.
    return {note("message"), note("error"), note("httpError"), note("loaded"), note("started"), note("hooked")};
  }
  // Works only after Init and with a recording page; another kind of page makes the cast throw.
  RecordingWebViewPage& Page() { return dynamic_cast<RecordingWebViewPage&>(*view.Page()); }
};

TEST(WebView, IsPlacedCentredAtItsPositionHiddenAndHearsItsPageBetweenFrames) {
  ViewWorld t;
  WebViewSettings settings;
  settings.transparent = true;
  settings.readableFiles = {"/data/box.png"};
  t.view.Init(t.Handlers(), settings);
  t.view.SetCenterPositionWithScale({-100, 200}, {800, 300});
  // The position is the offset of the view's centre from the screen's, with y upwards: left is 960
  // - 100 - 800 / 2 = 460, top is 540 - 200 - 300 / 2 = 190.
  EXPECT_EQ(t.view.Rect(), (WebViewRect{460, 190, 800, 300}));
  EXPECT_EQ(t.Page().Rect(), t.view.Rect());
  EXPECT_FALSE(t.Page().Visible());
  EXPECT_EQ(t.Page().Settings().readableFiles, std::vector<std::string>{"/data/box.png"});

  t.view.LoadHTML("<p>Hi</p>");
  t.view.EvaluateJS("go()");
  EXPECT_TRUE(t.heard.empty()) << "never inside the caller";
  t.world.Step();
  EXPECT_EQ(t.heard, (std::vector<std::string>{"started:about:blank", "loaded:about:blank"}));
  EXPECT_EQ(t.Page().Html(), "<p>Hi</p>");
  EXPECT_EQ(t.Page().Scripts(), std::vector<std::string>{"go()"});

  // Nobody can touch a hidden page: a stand-in's message is dropped with a warning.
  t.world.SendMessage("WebViewObjectPlayer", "PageMessage", "EventClick_Box1");
  t.world.Step();
  // Still the two load events; the hidden page's message added nothing.
  EXPECT_EQ(t.heard.size(), 2u);
  EXPECT_EQ(t.Count(LogType::Warning), 1);
  t.view.SetVisibility(true);
  t.world.SendMessage("WebViewObjectPlayer", "PageMessage", "EventClick_Box1");
  t.world.Step();
  EXPECT_EQ(t.heard.back(), "message:EventClick_Box1");
}

TEST(WebView, AFailingHandlerIsLoggedAndAViewDestroyedMeanwhileHearsNothingMore) {
  ViewWorld t;
  WebViewHandlers handlers = t.Handlers();
  handlers.message = [&t](const std::string& text) {
    // Noted before the throw, so the failing message is in the list too.
    t.heard.push_back("message:" + text);
    if (text == "boom") throw std::runtime_error("handler failed");
    if (text == "close") t.world.Destroy(t.view.Object());
  };
  t.view.Init(handlers, {});
  t.view.SetVisibility(true);
  // All three wait for the same step. The exception from "boom" must not keep "one" and "close"
  // from being delivered.
  for (const char* message : {"boom", "one", "close"}) t.view.PageMessage(message);
  t.world.Step();
  EXPECT_EQ(t.heard, (std::vector<std::string>{"message:boom", "message:one", "message:close"}));
  EXPECT_EQ(t.Count(LogType::Exception), 1);
  // The view is gone by now; another step must neither call its handlers nor touch it.
  t.world.Step();
  EXPECT_EQ(t.heard.size(), 3u);

  // Before Init a view has no page: a guarded error, never a crash.
  WebViewObject& bare = t.world.CreateObject("Bare").AddComponent<WebViewObject>();
  EXPECT_THROW(bare.LoadHTML("<p/>"), EngineStateError);
  EXPECT_THROW(t.world.Find("Bare")->GetComponent<WebViewObject>()->SetVisibility(true), EngineStateError);
}

// A page engine that draws: a picture of its page at the view's rectangle.
class PicturePage final : public WebViewPage {
 public:
  void LoadHTML(const std::string&, const std::string&) override {}
  void EvaluateJS(const std::string&) override {}
  void SetRect(const WebViewRect&) override {}
  void SetVisible(bool) override {}
  std::shared_ptr<const Texture> Picture() const override {
    // 2 x 1 pixels of four bytes make the 8 bytes. The width of 2 is how the draw check recognises
    // this texture.
    return Texture::FromPixels("page", 2, 1, std::vector<std::uint8_t>(8, 255));
  }
};

class PictureBackend final : public WebViewBackend {
 public:
  const char* Name() const override { return "pictures"; }
  std::unique_ptr<WebViewPage> Open(const WebViewSettings&) override { return std::make_unique<PicturePage>(); }
};

TEST(WebView, AShownPageIsDrawnLastAtItsRectangleAndAHiddenOneNotAtAll) {
  ViewWorld t;
  // The view component exists already, but its page is opened only by Init, so the backend can
  // still be swapped here.
  WebViewSystem::Of(t.world).SetBackend(std::make_shared<PictureBackend>());
  t.view.Init({}, {});
  t.view.SetMargins(100, 50, 1620, 830);
  DrawList list;
  BuildDrawList(t.world, nullptr, list);
  for (const DrawCommand& command : list.Commands()) EXPECT_NE(command.source, Ref<SceneObject>(t.view.Object()));

  t.view.SetVisibility(true);
  BuildDrawList(t.world, nullptr, list);
  // Stops the test if nothing was drawn, since back() on an empty list is undefined.
  ASSERT_FALSE(list.Commands().empty());
  const DrawCommand& last = list.Commands().back();
  EXPECT_EQ(last.source, Ref<SceneObject>(t.view.Object()));
  ASSERT_TRUE(last.texture);
  EXPECT_EQ(last.texture->Width(), 2);
  // Screen coordinates with y downwards: 1920 - 100 - 1620 = 200 wide and 1080 - 50 - 830 = 200
  // high, so the rectangle ends at (300, 250).
  EXPECT_EQ(last.corners[1], (Vec2{100, 50}));   // top-left
  EXPECT_EQ(last.corners[3], (Vec2{300, 250}));  // bottom-right
}

TEST(WebViewPointer, APressOnAShownViewIsThePagesUntilItsReleaseAndTheGameSeesOnlyTheRest) {
  ViewWorld t;
  t.view.Init({}, {});
  t.view.SetMargins(100, 50, 1620, 830);  // 200 x 200 at (100, 50)
  // One router for all calls, because it remembers which pointers were pressed on the page. Route
  // returns true when the game must not see the step.
  WebViewPointer pointer;
  using Action = WebViewPage::PointerAction;
  EXPECT_FALSE(pointer.Route(t.world, Action::Down, -1, {150, 60})) << "a hidden view takes nothing";
  EXPECT_FALSE(pointer.Route(t.world, Action::Up, -1, {150, 60}));
  t.view.SetVisibility(true);
  EXPECT_FALSE(pointer.Route(t.world, Action::Move, -1, {150, 60})) << "hover reaches the page and the game";
  EXPECT_TRUE(pointer.Route(t.world, Action::Down, -1, {150, 60}));
  EXPECT_TRUE(pointer.Route(t.world, Action::Move, -1, {400, 400})) << "the press stays the page's off the view too";
  EXPECT_FALSE(pointer.Route(t.world, Action::Down, 2, {400, 400})) << "another finger beside the view is the game's";
  // Hiding the view in mid-press does not hand the release to the game, which never saw the press
  // begin.
  t.view.SetVisibility(false);
  EXPECT_TRUE(pointer.Route(t.world, Action::Up, -1, {160, 70})) << "the release of a press that began on the page";
  EXPECT_FALSE(pointer.Route(t.world, Action::Up, 2, {400, 400}));
  const auto& steps = t.Page().PointerSteps();
  // The hover, the press and the drag reached the page. The release did not, as the view was
  // hidden by then, though it was still kept from the game.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].action, Action::Move);
  EXPECT_EQ(steps[1].action, Action::Down);
  // The page gets positions relative to its own corner: 150 - 100 = 50 and 60 - 50 = 10. Off the
  // view they run past its size, as 400 - 100 = 300 below.
  EXPECT_FLOAT_EQ(steps[1].x, 50);
  EXPECT_FLOAT_EQ(steps[1].y, 10);
  EXPECT_EQ(steps[2].action, Action::Move);
  EXPECT_FLOAT_EQ(steps[2].x, 300);
}

}  // namespace
}  // namespace engine
