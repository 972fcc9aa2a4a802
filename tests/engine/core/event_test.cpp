/*
 * Follows one event through adding, raising and removing handlers, including a handler that adds
 * another one while the event is being raised.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, HandlersRunInAddOrderAccumulateAndCanBeRemoved) {
  Event<const std::string&> event;
  std::vector<std::string> calls;
  event.Raise("nobody listens");
  const auto first = event.Add([&](const std::string& s) { calls.push_back("a:" + s); });
  event.Add([&](const std::string& s) { calls.push_back("b:" + s); });
  event.Add([&](const std::string& s) { calls.push_back("a:" + s); });  // added again: runs again
  event.Raise("1");
  // Removes only the first of two handlers that do the same thing, so "a:2" still appears, now
  // after "b:2".
  event.Remove(first);
  std::uint64_t late = 0;
  event.Add([&](const std::string&) { late = event.Add([&](const std::string&) { calls.push_back("late"); }); });
  event.Raise("2");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1", "b:2", "a:2"})) << "a handler added while raising waits";
  // late starts at 0, so another value proves that the adding handler ran and received an id.
  EXPECT_NE(late, 0u);
}

}  // namespace
}  // namespace engine
