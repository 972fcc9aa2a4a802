/*
 * Checks the hosts that stand between the player and its surroundings, and the reader that carries
 * messages the other way. Start parameters go in as name=value texts and are read back as intent
 * extras or page values; outgoing calls come out as JSON lines or are kept by the recorder.
 * Incoming messages are parsed from lines of JSON, sent through a real pipe, and must reach a
 * component's method while the world steps.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "hosts/cli/cli_host.h"
#include "hosts/cli/host_message_reader.h"
#include "hosts/recorder/recording_host.h"

namespace hosts {
namespace {

HostParameters Extras() {
  HostParameters p;
  // The name ends at the first equals sign, so later ones, here before x and inside the JSON
  // below, belong to the value. A text with no name or no equals sign is refused.
  EXPECT_TRUE(p.SetFromAssignment("catalogURL=file:///tmp/catalog.json?token=x"));
  EXPECT_TRUE(p.SetFromAssignment("loadingTimeout=5"));
  EXPECT_TRUE(p.SetFromAssignment("gameType=END_QUIZ"));
  EXPECT_TRUE(p.SetFromAssignment("gameDataJSON={\"a\":\"b=c\"}"));
  EXPECT_FALSE(p.SetFromAssignment("=novalue"));
  EXPECT_FALSE(p.SetFromAssignment("noequals"));
  return p;
}

TEST(HostBridge, ExtrasAndPageValues) {
  RecordingHost host(Extras());
  EXPECT_EQ(host.IntentStringExtra("catalogURL"), "file:///tmp/catalog.json?token=x");
  EXPECT_EQ(host.IntentStringExtra("catalogDir"), std::nullopt) << "absent extras are null";
  EXPECT_EQ(host.IntentIntExtra("loadingTimeout", 0), 5);
  EXPECT_EQ(host.IntentIntExtra("gameType", 7), 7) << "not a number: the default";
  EXPECT_EQ(host.IntentIntExtra("missing", 0), 0);
  // The page functions read the same parameters under other names: this one gives gameDataJSON,
  // and UnityGetTimeoutSeconds gives loadingTimeout. An absent page string is empty, where an
  // absent intent string is null.
  EXPECT_EQ(host.PageString("UnityGetGameJson"), "{\"a\":\"b=c\"}");
  EXPECT_EQ(host.PageString("UnityGetGameDir"), "");
  EXPECT_EQ(host.PageInt("UnityGetTimeoutSeconds"), 5);
}

TEST(HostBridge, CallsPrintAsJsonLinesInOrder) {
  std::ostringstream out;
  CliHost host(HostParameters{}, out);
  host.CallActivity("onPlayerInitialized", {});
  host.CallActivity("onPreloadGame", {std::string("0.5"), std::string("1"), std::string("2"), std::string("3")});
  // An integer argument is printed bare, while the string arguments above keep their quotes even
  // when they hold digits.
  host.CallActivity("SetGBPScore", {-1});
  host.CallActivity("onUnityException", {std::string("say \"hi\"\n"), std::string("at X\ty")});
  // The event is itself JSON but travels as one string argument, so its quotes are escaped in the
  // printed line.
  host.PageEvent("{\"eventName\":\"OnUnityQuit\"}");
  EXPECT_EQ(out.str(),
            "{\"call\":\"onPlayerInitialized\",\"args\":[]}\n"
            "{\"call\":\"onPreloadGame\",\"args\":[\"0.5\",\"1\",\"2\",\"3\"]}\n"
            "{\"call\":\"SetGBPScore\",\"args\":[-1]}\n"
            "{\"call\":\"onUnityException\",\"args\":[\"say \\\"hi\\\"\\n\",\"at X\\ty\"]}\n"
            "{\"call\":\"OnUnityEvent\",\"args\":[\"{\\\"eventName\\\":\\\"OnUnityQuit\\\"}\"]}\n");
}

TEST(HostBridge, RecorderKeepsCallsFromManyThreadsAndCanFail) {
  RecordingHost host;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) host.CallActivity("onUnityException", {std::string("m"), std::string("s")});
    });
  }
  for (auto& thread : threads) thread.join();
  // Four threads of 100 calls each; a call lost to a race would leave fewer than 400.
  EXPECT_EQ(host.Calls().size(), 400u);
  host.FailMethod("BackButtonClick");
  EXPECT_THROW(host.CallActivity("BackButtonClick", {}), engine::HostError);
}

TEST(HostMessageReader, ParsesMessagesAndRejectsMalformedOnes) {
  std::string error;
  auto good = HostMessageReader::Parse(R"({"object":"SpeechToText","method":"GetSpeechResult","arg":"satu"})", error);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->object, "SpeechToText");
  EXPECT_EQ(good->arg, "satu");
  // Only arg may be left out, and it is then read as empty.
  EXPECT_EQ(HostMessageReader::Parse(R"({"object":"A","method":"M"})", error)->arg, "");
  // In order: empty input, JSON that is not an object, a missing method, an object name that is no
  // string, an arg that is no string, and text that is not JSON.
  for (const char* bad : {"", "[1]", "{\"object\":\"A\"}", "{\"object\":1,\"method\":\"M\"}",
                          "{\"object\":\"A\",\"method\":\"M\",\"arg\":5}", "{not json"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(HostMessageReader::Parse(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

class SpeechProbe : public engine::Component {
 public:
  std::vector<std::string> heard;
  void GetSpeechResult(const std::string& text) { heard.push_back(text); }
  const engine::MethodTable& Methods() const override {
    // Built once and chained to the base table, so the probe adds its method to those of
    // Component.
    static const engine::MethodTable table(
        Component::Methods(), {{"GetSpeechResult", engine::MethodTable::Bind(&SpeechProbe::GetSpeechResult)}});
    return table;
  }
};

// Copied out of the world before it is destroyed, so the tests can look at the result afterwards.
struct Heard {
  std::vector<std::string> messages;
  int errors = 0;
};

// Writes `input` into a pipe that a reader takes as standard input, and steps a world until
// `expected` messages have reached its "SpeechToText" object (or a second has passed).
Heard ReadThroughAPipe(const std::string& input, std::size_t expected) {
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  Heard heard;
  world.Log().AddHandler([&](const std::string&, const std::string&, engine::LogType t) {
    heard.errors += t == engine::LogType::Error;
  });
  auto& probe = world.CreateObject("SpeechToText").AddComponent<SpeechProbe>();
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  {
    // The inner block destroys the reader before the descriptor it reads from is closed.
    HostMessageReader reader(world, fds[0]);
    // A pipe holds far less than the megabyte one test sends, so writing can block until the
    // reader has taken some. On a thread of its own it leaves this one free to step the world.
    // Closing the write end afterwards gives the reader its end of input.
    std::thread writer([&] {
      for (std::size_t at = 0; at < input.size();) {
        // A write may take only part of the data, so the next one goes on from where it stopped.
        const ssize_t wrote = ::write(fds[1], input.data() + at, input.size() - at);
        if (wrote <= 0) break;
        at += static_cast<std::size_t>(wrote);
      }
      ::close(fds[1]);
    });
    // The list is read here without a lock, which is right only while messages are delivered
    // inside Step, on this thread.
    for (int i = 0; i < 200 && probe.heard.size() < expected; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      world.Step();
    }
    writer.join();
    // Further steps bring out any surplus message or error, so the exact comparisons in the tests
    // can catch it.
    for (int i = 0; i < 5; ++i) world.Step();
  }
  ::close(fds[0]);
  heard.messages = probe.heard;
  return heard;
}

TEST(HostMessageReader, DeliversLinesFromAPipeOnTheMainThread) {
  // The last line has no newline: the end of input completes it. The middle line is no JSON and
  // counts as one error, without stopping the lines after it.
  const Heard heard = ReadThroughAPipe(
      "{\"object\":\"SpeechToText\",\"method\":\"GetSpeechResult\",\"arg\":\"satu\"}\n"
      "garbage\n"
      "{\"object\":\"SpeechToText\",\"method\":\"GetSpeechResult\",\"arg\":\"dua\"}",
      2);
  EXPECT_EQ(heard.messages, (std::vector<std::string>{"satu", "dua"}));
  EXPECT_EQ(heard.errors, 1);
}

// The run of x is 1048577 bytes, one more than 2 to the 20th. The whole line, with its blanks and
// the tail message, must cost a single error, and reading must resume right after its newline with
// next.
TEST(HostMessageReader, DropsAnOverLongLineUpToItsNewline) {
  // The over-long line ends in blanks and a message of its own: none of it may be delivered.
  const Heard heard = ReadThroughAPipe(
      std::string((1 << 20) + 1, 'x') + std::string(8192, ' ') +
          "{\"object\":\"SpeechToText\",\"method\":\"GetSpeechResult\",\"arg\":\"tail\"}\n"
          "{\"object\":\"SpeechToText\",\"method\":\"GetSpeechResult\",\"arg\":\"next\"}\n",
      1);
  EXPECT_EQ(heard.messages, (std::vector<std::string>{"next"}));
  EXPECT_EQ(heard.errors, 1);
}

}  // namespace
}  // namespace hosts
