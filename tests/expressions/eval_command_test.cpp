/*
 * Runs the player program's eval command in a shell and compares its standard output and exit
 * code. Each argument is quoted for the shell, so operators and empty texts arrive unchanged.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct RunResult {
  std::string out;
  // Stays -1 when the program could not be started, and is also -1 when it did not exit normally.
  int exitCode = -1;
};

std::string Quote(const std::string& argument) {
  std::string quoted = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and opens
  // them again: it's becomes 'it'\''s'.
  for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

RunResult RunEval(const std::vector<std::string>& arguments) {
  std::string command = Quote(PLAYER_PROGRAM) + " eval";
  for (const auto& argument : arguments) command += " " + Quote(argument);
  command += " 2>/dev/null";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  // Output is read to its end before pclose, so the program is never cut off while writing.
  std::array<char, 256> chunk{};
  while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) result.out.append(chunk.data(), n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(PlayerEval, PrintsOneLinePerExpressionAndFailsWithExitCodeOne) {
  struct Row {
    std::vector<std::string> arguments;
    std::string out;
    int exitCode;
  };
  // 2^3^2 is 64 because powers group from the left: 8^2, not 2^9. "answer" is the result before
  // it, and a failed expression does not stop the next one.
  const std::vector<Row> rows = {
      {{"2+3*4", "2^3^2"}, "14\n64\n", 0},
      {{"-3+5", "1/0", "-1/0", "0/0", "0.1+0.2", "-0"}, "2\ninf\n-inf\nnan\n0.30000000000000004\n-0\n", 0},
      {{"2+3", "answer*2"}, "5\n10\n", 0},
      {{"2+", "1"}, "error: NotEnoughNumbers: Not enough numbers for: Add\n1\n", 1},
      {{"-pi", "-x"},
       "error: InvalidNumberFormat: Invalid number format: -\nerror: InvalidNumberFormat: Invalid number format: -\n",
       1},
      {{"x+1"}, "error: InvalidVariableEncountered: Invalid variable encountered: x\n", 1},
      {{""}, "error: ArgumentNull: Value cannot be missing or empty: expression\n", 1},
      {{}, "", 2},
  };
  for (const auto& row : rows) {
    // front() on an empty list is undefined, hence the separate name for the row without
    // arguments.
    SCOPED_TRACE(row.arguments.empty() ? std::string("(none)") : row.arguments.front());
    const RunResult result = RunEval(row.arguments);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.exitCode, row.exitCode);
  }
}

}  // namespace
