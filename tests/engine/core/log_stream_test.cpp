/*
 * Checks that a log stream hands each line to its registered handlers before the logging call
 * returns, and that it copes with handlers that log, throw or feed themselves and with several
 * threads.
 */
#include "engine/core/log_stream.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

struct Received {
  std::string message;
  std::string stack;
  LogType type;
};

TEST(LogStream, DeliversMessageStackAndTypeToEveryHandler) {
  LogStream log;
  log.SetEcho(false);
  std::vector<Received> first, second;
  log.AddHandler([&](const std::string& m, const std::string& s, LogType t) { first.push_back({m, s, t}); });
  const auto id = log.AddHandler([&](const std::string& m, const std::string& s, LogType t) { second.push_back({m, s, t}); });
  log.Write(LogType::Exception, "boom", "at Probe.OnFrame");
  // The warning now reaches the first handler alone, hence two lines against one.
  log.RemoveHandler(id);
  log.Warning("later");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].message, "boom");
  EXPECT_EQ(first[0].stack, "at Probe.OnFrame");
  EXPECT_EQ(first[0].type, LogType::Exception);
  EXPECT_EQ(first[1].type, LogType::Warning);
  EXPECT_EQ(second.size(), 1u);
}

TEST(LogStream, HandlerMayLogAndThrow) {
  LogStream log;
  log.SetEcho(false);
  std::vector<std::string> seen;
  log.AddHandler([&](const std::string& m, const std::string&, LogType t) {
    seen.push_back(m);
    // Re-enters this handler before the outer Write returns. The nested line has another type, so
    // the recursion ends there.
    if (t == LogType::Exception) log.Info("reported: " + m);
    // Must not escape log.Info, and must not cost the handler its registration: "after" still
    // arrives.
    if (m == "bad") throw std::runtime_error("handler broke");
  });
  log.Write(LogType::Exception, "boom");
  log.Info("bad");
  log.Info("after");
  EXPECT_EQ(seen, (std::vector<std::string>{"boom", "reported: boom", "bad", "after"}));
}

TEST(LogStream, SelfFeedingHandlerStopsAtNestingLimit) {
  LogStream log;
  log.SetEcho(false);
  int calls = 0;
  log.AddHandler([&](const std::string&, const std::string&, LogType) {
    ++calls;
    log.Info("again");
  });
  // Returns only if the stream cuts the nesting. More than one call is required, so nested logging
  // is limited, not forbidden.
  log.Info("start");
  EXPECT_GT(calls, 1);
  EXPECT_LE(calls, 8);
}

TEST(LogStream, ManyThreadsLogWithoutLoss) {
  LogStream log;
  log.SetEcho(false);
  // Atomic, so the count holds whether or not the stream serialises its handlers; 4 x 500 = 2000
  // calls are due.
  std::atomic<int> count{0};
  log.AddHandler([&](const std::string&, const std::string&, LogType) { ++count; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) log.Info("x");
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(count.load(), 2000);
}

}  // namespace
}  // namespace engine
