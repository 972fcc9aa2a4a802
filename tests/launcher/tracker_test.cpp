/*
 * Checks which log messages become reports to the host, and in what form for each platform.
 * Fixture attaches a recording host and its own log listener to a world and then adds a Tracker;
 * the tests write to the world's log, and the tracker picks messages up from there and calls the
 * host. Start-up mode, which is on at first, decides both the method name and which warnings
 * count. Results such as the score take a direct path through the tracker's own methods instead of
 * the log.
 */
#include "launcher/tracker.h"

#include <gtest/gtest.h>

#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "hosts/recorder/recording_host.h"

namespace launcher {
namespace {

struct Fixture {
  explicit Fixture(engine::RuntimePlatform platform) : world(Options(platform)) {
    world.SetHost(host);
    // The listener is added before the tracker exists, so messages the tracker writes are kept
    // too. The lock is needed because one test logs from several threads; it is held just for the
    // append.
    world.Log().AddHandler([this](const std::string& m, const std::string&, engine::LogType t) {
      std::lock_guard lock(mutex);
      log.push_back({t, m});
    });
    tracker = &world.CreateObject("Tracker").AddComponent<Tracker>();
  }
  static engine::WorldOptions Options(engine::RuntimePlatform platform) {
    engine::WorldOptions options;
    options.echoLog = false;
    options.platform = platform;
    return options;
  }
  // Matches type and text exactly; a message that merely contains the text does not count.
  bool Logged(engine::LogType type, const std::string& text) {
    std::lock_guard lock(mutex);
    for (const auto& [t, m] : log) {
      if (t == type && m == text) return true;
    }
    return false;
  }
  std::shared_ptr<hosts::RecordingHost> host = std::make_shared<hosts::RecordingHost>();
  engine::World world;
  Tracker* tracker = nullptr;
  std::mutex mutex;
  std::vector<std::pair<engine::LogType, std::string>> log;
};

TEST(Tracker, ReportsExceptionsWithTheTemplateTypeAppended) {
  Fixture f(engine::RuntimePlatform::Android);
  f.world.Preferences().SetString("templateType", "calc");
  f.world.Log().Write(engine::LogType::Exception, "boom", "at X");
  // The same kind of message goes out as onUnityStartupException before this call and as
  // onUnityException after it.
  f.tracker->SetStartupMode(false);
  f.world.Log().Write(engine::LogType::Exception, "later", "at Y");
  EXPECT_EQ(f.host->Lines(),
            (std::vector<std::string>{R"({"call":"onUnityStartupException","args":["boomtemplateType:calc","at X"]})",
                                      R"({"call":"onUnityException","args":["latertemplateType:calc","at Y"]})"}));
  // The pieces are joined without separators: message, "templateType:", the stored type, then the
  // start-up flag as "True". The next line likewise ends in "calc" directly followed by the stack
  // "at X".
  EXPECT_TRUE(f.Logged(engine::LogType::Log, "boomtemplateType:calcTrue"));
  EXPECT_TRUE(f.Logged(engine::LogType::Log, "unhandled exception: boomtemplateType:calcat X"));
}

TEST(Tracker, WhichMessagesAreReported) {
  struct Row {
    const char* name;
    engine::LogType type;
    const char* message;
    bool startingUp;
    bool reported;
  };
  const Row rows[] = {
      {"missing script while starting up", engine::LogType::Warning,
       "The referenced script (BucketItem) on this Behaviour is missing!", true, true},
      {"missing script after start-up", engine::LogType::Warning,
       "The referenced script (BucketItem) on this Behaviour is missing!", false, false},
      {"other warning while starting up", engine::LogType::Warning, "something else is missing!", true, false},
      {"error that is not an exception", engine::LogType::Error, "cannot find entypoint:x", true, false},
      {"plain log", engine::LogType::Log, "boom", true, false},
      {"assertion", engine::LogType::Assert, "boom", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new fixture, so neither the mode nor earlier reports carry over.
    Fixture f(engine::RuntimePlatform::Android);
    f.tracker->SetStartupMode(row.startingUp);
    f.world.Log().Write(row.type, row.message);
    EXPECT_EQ(f.host->Calls().size(), row.reported ? 1u : 0u);
    if (row.reported) {
      // No template type has been stored, so nothing follows the label.
      EXPECT_EQ(std::get<std::string>(f.host->Calls()[0].args[0]), std::string(row.message) + "templateType:");
    }
  }
}

TEST(Tracker, WebPageGetsTheErrorContractAndOtherPlatformsAWarning) {
  Fixture web(engine::RuntimePlatform::WebGL);
  web.world.Log().Write(engine::LogType::Exception, "say \"x\"", "line1\nline2");
  // The message is escaped twice, once for the event's own JSON and once as a string argument of
  // the call. So a quote in the message shows as three backslashes and a quote, and the line break
  // as two backslashes and an n.
  EXPECT_EQ(web.host->Lines(),
            (std::vector<std::string>{R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnUnityStartupException\",\"data\":{\"message\":\"say \\\"x\\\"templateType:\",\"stacktrace\":\"line1\\nline2\"}}"]})"}));

  Fixture other(engine::RuntimePlatform::Other);
  other.world.Log().Write(engine::LogType::Exception, "boom");
  EXPECT_TRUE(other.host->Calls().empty());
  EXPECT_TRUE(other.Logged(engine::LogType::Warning, "Current platform is not support exception report"));
}

TEST(Tracker, HostFailureInsideTheHandlerIsLoggedOnceAndNeverLoops) {
  Fixture f(engine::RuntimePlatform::Android);
  f.host->FailMethod("onUnityStartupException");
  f.world.Log().Write(engine::LogType::Exception, "boom");
  int errors = 0;
  for (const auto& [type, message] : f.log) errors += type == engine::LogType::Error;
  // The failed call logs one error. Errors are not reported to the host, so this message does not
  // start another report; an exception-type message here would come back to the same handler.
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(f.host->Calls().empty());
}

TEST(Tracker, AnIdenticalReportReachesTheHostOncePerSceneAndItsRepeatsAreCounted) {
  Fixture f(engine::RuntimePlatform::Android);
  f.tracker->SetStartupMode(false);
  // The first of the 120 is sent and the other 119 are repeats. Notes are logged at repeats 1, 10
  // and 100, which keeps an exception thrown on each frame from flooding the log.
  for (int i = 0; i < 120; ++i) f.world.Log().Write(engine::LogType::Exception, "boom", "at A");
  f.world.Log().Write(engine::LogType::Exception, "boom", "at B");  // another place: another report
  f.world.Log().Write(engine::LogType::Exception, "bang", "at A");
  EXPECT_EQ(f.host->Calls().size(), 3u);
  for (const char* counted : {"(1 repeat in this scene)", "(10 repeats in this scene)", "(100 repeats in this scene)"}) {
    EXPECT_TRUE(f.Logged(engine::LogType::Log, std::string("tracker: report not sent again ") + counted + ": boom")) << counted;
  }
  EXPECT_FALSE(f.Logged(engine::LogType::Log, "tracker: report not sent again (2 repeats in this scene): boom"));

  // The repeat memory is cleared by the scene change itself: no frame is stepped before the same
  // report is written again.
  f.world.LoadScene(std::make_unique<engine::Scene>());
  f.world.Log().Write(engine::LogType::Exception, "boom", "at A");
  EXPECT_EQ(f.host->Calls().size(), 4u) << "a new scene reports it again";
}

TEST(Tracker, ResultReportsAndCaughtErrors) {
  Fixture f(engine::RuntimePlatform::Android);
  f.tracker->SendScore("{\"score\":30}");
  f.tracker->SendGameAssestment();  // nothing stored: no call
  f.world.Preferences().SetString("gameAssestment", "[]");
  f.tracker->SendGameAssestment();
  // A negative score is passed on unchanged.
  f.tracker->SendGBPScore(-1);
  f.tracker->TrackGameEvent("onUnityEndQuizAnswerEvent", "{}");
  // An error that was caught and handed over directly keeps its message as it is, without the
  // template type. The last argument selects the start-up method name, and the check below shows
  // that it is not logged as unhandled.
  Tracker::ReportException(f.world, std::runtime_error("timeout downloading content"), "Manager", true);
  EXPECT_EQ(f.host->Lines(),
            (std::vector<std::string>{R"({"call":"SetGameScore","args":["{\"score\":30}"]})",
                                      R"({"call":"GetGameAssestment","args":["[]"]})",
                                      R"({"call":"SetGBPScore","args":[-1]})",
                                      R"({"call":"onUnityEndQuizAnswerEvent","args":["{}"]})",
                                      R"({"call":"onUnityStartupException","args":["timeout downloading content","Manager"]})"}));
  EXPECT_FALSE(f.Logged(engine::LogType::Log, "unhandled exception: timeout downloading contentManager"));

  Fixture web(engine::RuntimePlatform::WebGL);
  web.tracker->SendScore("{\"score\":30}");
  web.tracker->SendGBPScore(1);
  EXPECT_TRUE(web.host->Calls().empty()) << "results go to the Android host only";
}

TEST(Tracker, ReportsFromOtherThreads) {
  Fixture f(engine::RuntimePlatform::Android);
  f.world.Preferences().SetString("templateType", "dragdrop_bucket");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&f, t] {
      // The numbers run from x0 to x199 without overlap, because each thread starts at t * 50.
      // Equal messages would be held back as repeats and the total would fall below 200. t is
      // captured by value, since the loop changes it while threads run.
      for (int i = 0; i < 50; ++i) f.world.Log().Write(engine::LogType::Exception, "x" + std::to_string(t * 50 + i));
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(f.host->Calls().size(), 200u);
}

}  // namespace
}  // namespace launcher
