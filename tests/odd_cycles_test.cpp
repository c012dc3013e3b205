// Odd cycles of attacks, against a search over (argument, parity of the
// walk's length) pairs: an odd cycle exists exactly when some argument
// reaches itself by a walk of odd length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RandomFrameworks.hpp"
#include "framework/DLFile.hpp"
#include "framework/OddCycles.hpp"

namespace {

using namespace testaf;

bool oddClosedWalk(const Framework& af) {
  std::vector<std::vector<int>> attacked(af.numArgs);
  for (const auto& a : af.attacks) attacked[a.first].push_back(a.second);
  for (int start = 0; start < af.numArgs; start++) {
    // reached[2 * v + p]: v is reached from start by a walk of parity p.
    std::vector<bool> reached(2 * af.numArgs, false);
    std::vector<int> todo{2 * start};
    reached[2 * start] = true;
    while (!todo.empty()) {
      const int node = todo.back();
      todo.pop_back();
      for (int w : attacked[node / 2]) {
        const int next = 2 * w + (1 - node % 2);
        if (!reached[next]) {
          reached[next] = true;
          todo.push_back(next);
        }
      }
    }
    if (reached[2 * start + 1]) return true;
  }
  return false;
}

bool solverSays(const Framework& af) {
  const std::string path = ::testing::TempDir() + "velmora2_odd_" + std::to_string(getpid()) + ".apx";
  EXPECT_TRUE(writeApx(af, path));
  AF::DLFile f(path, 0);
  std::remove(path.c_str());
  EXPECT_TRUE(f.isLoaded());
  return AF::hasOddCycle(f);
}

TEST(OddCycles, FoundExactlyWhereAnArgumentReachesItselfByAnOddWalk) {
  std::vector<Framework> all = testFrameworks(400, 0x0dd5eedULL, 9);
  for (const Framework& af : twoColouredFrameworks(40, 0x0dd5eedULL)) all.push_back(af);
  // Two parts whose joining attacks close an odd cycle only when undirected.
  all.push_back(makeFramework(3, {{0, 1}, {1, 0}, {0, 2}, {1, 2}}));
  // A cycle of four with a chord that makes one of three.
  all.push_back(makeFramework(4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {2, 0}}));
  int odd = 0;
  for (const Framework& af : all) {
    const bool expected = oddClosedWalk(af);
    odd += expected ? 1 : 0;
    EXPECT_EQ(solverSays(af), expected) << describe(af);
  }
  // Both kinds are well represented.
  EXPECT_GT(odd, 50);
  EXPECT_GT(static_cast<int>(all.size()) - odd, 50);
}

}  // namespace
