// The local improvements of conflict-free sets against the definitions, on
// small generated frameworks where every set can be tried: the pattern of a
// change holds only sets that the same change strictly grows, a change made
// smaller still grows the set (and keeps the argument it must keep), and a
// change of one argument grows it where one does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BruteForce.hpp"
#include "LoadFramework.hpp"
#include "RandomFrameworks.hpp"
#include "framework/DLFile.hpp"
#include "search/LocalImprovement.hpp"

namespace {

using namespace testaf;

constexpr uint64_t kSeed = 0x10ca11e5ULL;
constexpr int kFrameworks = 120;
constexpr int kMaxReported = 5;

AF::Flags flagsOf(ArgSet s, int n) {
  AF::Flags f(n, 0);
  for (int i = 0; i < n; i++) f[i] = static_cast<char>(has(s, i));
  return f;
}

ArgSet setOf(const AF::Flags& f) {
  ArgSet s = 0;
  for (std::size_t i = 0; i < f.size(); i++)
    if (f[i]) s |= ArgSet(1) << i;
  return s;
}

// Whether t is conflict-free and its range strictly includes that of x.
bool improves(const BruteForce& bf, ArgSet x, ArgSet t) {
  const ArgSet before = bf.range(x), after = bf.range(t);
  return bf.conflictFree(t) && isSubset(before, after) && before != after;
}

bool matches(const BruteForce& bf, const AF::Pattern& p, ArgSet s) {
  for (int i : p.in)
    if (!has(s, i)) return false;
  for (int i : p.out)
    if (has(s, i)) return false;
  for (const std::vector<int>& group : p.coveredBy) {
    bool some = false;
    for (int i : group) some = some || has(s, i);
    if (!some) return false;
  }
  return p.outOfRange < 0 || !has(bf.range(s), p.outOfRange);
}

// The ring of a generated framework: frameworks of ten arguments and fewer
// hold too few sets for changes of several arguments, so rings with chords
// of up to 14 join them.
std::vector<Framework> frameworks() {
  std::vector<Framework> all = testFrameworks(kFrameworks, kSeed);
  for (const Framework& af : smallWorldFrameworks(20, kSeed + 1, 10, 14)) all.push_back(af);
  return all;
}

// Calls check(framework, its graph, its brute force, its conflict-free sets,
// reported) for each framework until kMaxReported faults are reported.
template <class Check>
void forEachFramework(Check check) {
  forEachLoaded(frameworks(), "local", kMaxReported, [&](const Framework& af, AF::DLFile& f, int& reported) {
    const AF::AttackGraph g(f);
    const BruteForce bf(af);
    check(af, g, bf, bf.extensions(AF::EXT_CONFLICTFREE), reported);
  });
}

TEST(LocalImprovement, PatternsHoldOnlySetsTheirChangeGrows) {
  forEachFramework([](const Framework& af, const AF::AttackGraph& g, const BruteForce& bf, const Family& cf,
                      int& reported) {
    for (ArgSet x : cf) {
      // The largest improvement, which the closest one cuts down.
      ArgSet best = x;
      for (ArgSet t : cf)
        if (improves(bf, x, t) && __builtin_popcount(bf.range(t)) > __builtin_popcount(bf.range(best))) best = t;
      if (best == x) continue;
      const AF::Flags xf = flagsOf(x, af.numArgs);
      const ArgSet closer = setOf(AF::closestImprovement(g, xf, flagsOf(best, af.numArgs)));
      if (!improves(bf, x, closer)) {
        ADD_FAILURE() << describe(af) << "\n  closest improvement " << setString(closer, af.numArgs) << " of "
                      << setString(x, af.numArgs) << " does not improve it";
        reported++;
        continue;
      }
      // Where the argument that the change must keep is one it changes.
      for (int fixed = 0; fixed < af.numArgs && reported < kMaxReported; fixed++) {
        if (has(x, fixed) == has(best, fixed)) continue;
        const ArgSet kept = setOf(AF::closestImprovement(g, xf, flagsOf(best, af.numArgs), fixed));
        if (improves(bf, x, kept) && has(kept, fixed) == has(best, fixed)) continue;
        ADD_FAILURE() << describe(af) << "\n  closest improvement " << setString(kept, af.numArgs) << " of "
                      << setString(x, af.numArgs) << " with " << argName(fixed) << " as in "
                      << setString(best, af.numArgs) << " does not improve it or changes " << argName(fixed);
        reported++;
      }
      const AF::Pattern p = AF::improvedPattern(g, xf, flagsOf(closer, af.numArgs));
      const ArgSet change = x ^ closer;
      const bool holdsX = matches(bf, p, x);
      for (ArgSet y : cf) {
        if (!matches(bf, p, y) || improves(bf, y, y ^ change)) continue;
        ADD_FAILURE() << describe(af) << "\n  the change from " << setString(x, af.numArgs) << " to "
                      << setString(closer, af.numArgs) << " does not grow " << setString(y, af.numArgs)
                      << ", which its pattern holds";
        reported++;
        break;
      }
      if (!holdsX) {
        ADD_FAILURE() << describe(af) << "\n  the pattern of the change from " << setString(x, af.numArgs)
                      << " leaves the set itself out";
        reported++;
      }
      if (reported >= kMaxReported) break;
    }
  });
}

// A member that moves to its neighbour leaves the range as it is, and
// taking back either half of the move alone breaks the set: the closest
// change leaves the move out, unless it changes the argument to keep.
TEST(LocalImprovement, ClosestChangeLeavesOutAMoveThatGainsNothing) {
  const Framework af{3, {{0, 1}, {1, 0}}};
  std::unique_ptr<AF::DLFile> f = loadThroughFile(af, "move");
  ASSERT_TRUE(f && f->isLoaded());
  const AF::AttackGraph g(*f);
  const struct {
    int fixed;
    ArgSet expected;
  } cases[] = {{-1, 0b101}, {0, 0b110}, {1, 0b110}, {2, 0b101}};
  for (const auto& c : cases)
    EXPECT_EQ(setOf(AF::closestImprovement(g, flagsOf(0b001, 3), flagsOf(0b110, 3), c.fixed)), c.expected)
        << "fixed " << c.fixed;
}

// A change of one argument: what it gives is conflict-free, strictly grows
// the set's range and keeps the fixed argument; it finds one wherever
// bringing in an argument outside the range, or one of its attackers, and
// taking out its neighbours does that.
TEST(LocalImprovement, OneArgumentChangeGrowsTheRangeWhereOneDoes) {
  forEachFramework([](const Framework& af, const AF::AttackGraph& g, const BruteForce& bf, const Family& cf,
                      int& reported) {
    for (ArgSet x : cf) {
      const ArgSet covered = bf.range(x);
      for (int fixed = -1; fixed < af.numArgs && reported < kMaxReported; fixed++) {
        const auto keeps = [&](ArgSet t) { return fixed < 0 || has(t, fixed) == has(x, fixed); };
        bool exists = false;
        for (int u = 0; u < af.numArgs; u++) {
          if (has(covered, u)) continue;
          for (int c = 0; c < af.numArgs; c++) {
            const ArgSet one = ArgSet(1) << c;
            if (c != u && !bf.attacks(one, u)) continue;
            ArgSet t = (x & ~bf.attackedBy(one)) | one;
            for (int j = 0; j < af.numArgs; j++)
              if (bf.attacks(ArgSet(1) << j, c)) t &= ~(ArgSet(1) << j);
            exists = exists || (!has(x, c) && improves(bf, x, t | one) && keeps(t | one));
          }
        }
        const AF::Flags found = AF::oneArgumentImprovement(g, flagsOf(x, af.numArgs), fixed);
        const ArgSet t = found.empty() ? 0 : setOf(found);
        if (found.empty() ? !exists : improves(bf, x, t) && keeps(t)) continue;
        ADD_FAILURE() << describe(af) << "\n  set " << setString(x, af.numArgs) << ", "
                      << (fixed < 0 ? std::string("nothing") : argName(fixed)) << " fixed: "
                      << (exists ? "a change exists" : "no change exists") << ", the change gave "
                      << (found.empty() ? "none" : setString(t, af.numArgs));
        reported++;
      }
      if (reported >= kMaxReported) break;
    }
  });
}

}  // namespace
