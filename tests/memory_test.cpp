// The program when memory is short: a small run within a limit on its
// address space, and runs in which memory runs out at a chosen point, which
// must each end with the memory message and status 255, or answer as without
// the failure. The sanitizers' own memory takes neither, so these run in the
// optimised build only.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "RandomFrameworks.hpp"
#include "RunProcess.hpp"
#include "TempFile.hpp"

#ifdef VELMORA2_FAILING_MALLOC

namespace {

const std::string kMemoryMessage = "Exception: Memory: Heap memory exhausted\n";

ProcessResult runWithin(long kibibytes, const std::vector<std::string>& args) {
  std::vector<std::string> shell{"-c", "ulimit -v " + std::to_string(kibibytes) + " && exec \"$0\" \"$@\"",
                                 VELMORA2_BINARY};
  shell.insert(shell.end(), args.begin(), args.end());
  return runProcess("/bin/sh", shell);
}

// From the given large request on, every malloc of at least `from` bytes
// fails.
ProcessResult runFailingAfter(long requests, long from, const std::vector<std::string>& args) {
  std::vector<std::string> env{"LD_PRELOAD=" VELMORA2_FAILING_MALLOC,
                               "VELMORA2_TEST_FAIL_AFTER=" + std::to_string(requests),
                               "VELMORA2_TEST_FAIL_FROM=" + std::to_string(from), VELMORA2_BINARY};
  env.insert(env.end(), args.begin(), args.end());
  RunOptions bounded;
  bounded.timeoutSeconds = 60;
  return runProcess("/usr/bin/env", env, bounded);
}

TEST(MemoryLimits, TheExampleRunsWithin200MBOfAddressSpace) {
  const ProcessResult r =
      runWithin(200000, {"-q", "-e", "preferred", VELMORA2_FIXTURES "/../../examples/example.apx"});
  EXPECT_EQ(r.out, "\"a d\"\n\"b d\"\n\n2 solution(s) found\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

// The lines of an output, sorted: threads list the extensions in no fixed
// order.
std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// 5,000 arguments, each attacking three others at random.
std::string largeFramework() {
  testaf::Rng rng(0x3e3eULL);
  std::string text;
  const int n = 5000;
  for (int i = 0; i < n; i++) text += "arg(a" + std::to_string(i) + ").\n";
  for (int i = 0; i < n; i++)
    for (int k = 0; k < 3; k++) text += "att(a" + std::to_string(i) + ",a" + std::to_string(rng.below(n)) + ").\n";
  return text;
}

// Memory that ran out inside the constraint library once left one of its
// locks held: the program then aborted in the library's static destructors
// (status 134), and with threads it could wait for ever for a worker that
// waited on that lock.
TEST(MemoryFailures, EveryRunEndsWithTheMemoryMessageOrItsAnswer) {
  const TempFile large(largeFramework());
  const std::string pr = VELMORA2_FIXTURES "/threads_pr_extra.apx";
  const struct {
    std::vector<std::string> args;
    long from, first, last, step;
  } cases[] = {
      {{"-q", "-e", "grounded", large.path()}, 16384, 0, 150, 1},
      {{"-q", "-e", "complete", "-c", "a1", "-t", "4", large.path()}, 16384, 0, 150, 2},
      {{"-q", "-e", "preferred", "-t", "4", pr}, 1024, 900, 1300, 10},
  };
  for (const auto& c : cases) {
    const ProcessResult whole = runProcess(VELMORA2_BINARY, c.args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::vector<std::string> answer = sortedLines(whole.out);
    for (long after = c.first; after <= c.last; after += c.step) {
      SCOPED_TRACE(c.args[2] + (c.args.size() > 4 ? " " + c.args[3] + " " + c.args[4] : std::string()) +
                   ", memory out after " + std::to_string(after) + " requests");
      const ProcessResult r = runFailingAfter(after, c.from, c.args);
      ASSERT_FALSE(r.timedOut) << "no end within a minute";
      if (r.status == 0) {
        EXPECT_TRUE(sortedLines(r.out) == answer) << "another answer";
        EXPECT_EQ(r.err, "");
      } else {
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.err, kMemoryMessage);
      }
    }
  }
}

}  // namespace

#endif
