// The clause search against every assignment of a few variables: clauses
// added between searches, and assumptions that change from one search to the
// next, or keep the last one's first, while the learnt clauses stay.
#include <gtest/gtest.h>

#include <vector>

#include "Capture.hpp"
#include "SplitMix64.hpp"
#include "search/ClauseSolver.hpp"

namespace {

using AF::Literal;
using Clauses = std::vector<std::vector<Literal>>;

bool holds(Literal l, unsigned values) { return ((values >> AF::variableOf(l)) & 1) != (l & 1); }

bool satisfies(const Clauses& clauses, const std::vector<Literal>& assumptions, unsigned values) {
  for (Literal a : assumptions)
    if (!holds(a, values)) return false;
  for (const std::vector<Literal>& c : clauses) {
    bool some = false;
    for (Literal l : c) some = some || holds(l, values);
    if (!some) return false;
  }
  return true;
}

bool satisfiable(const Clauses& clauses, const std::vector<Literal>& assumptions, int variables) {
  for (unsigned values = 0; values < (1u << variables); values++)
    if (satisfies(clauses, assumptions, values)) return true;
  return false;
}

Literal randomLiteral(SplitMix64& rng, int variables) {
  const int v = rng.below(variables);
  return rng.below(2) ? AF::positive(v) : AF::negative(v);
}

TEST(ClauseSolver, AnswersAsEveryAssignmentWithClausesAddedBetweenSearches) {
  SplitMix64 rng(0xc1a05eULL);
  for (int round = 0; round < 300; round++) {
    const int variables = 4 + rng.below(9);
    AF::ClauseSolver solver;
    for (int v = 0; v < variables; v++) solver.newVariable();
    Clauses clauses;
    std::vector<Literal> assumptions;
    bool consistent = true;
    for (int batch = 0; batch < 8 && consistent; batch++) {
      for (int k = rng.below(2 * variables); k >= 0; k--) {
        std::vector<Literal> c;
        // Some literals deny the last search's assumptions, which may still
        // stand when the clause comes.
        for (int l = 1 + rng.below(4); l > 0; l--)
          c.push_back(!assumptions.empty() && rng.below(2) ? AF::negation(assumptions[rng.below(assumptions.size())])
                                                           : randomLiteral(rng, variables));
        clauses.push_back(c);
        consistent = solver.addClause(c) && consistent;
      }
      // Half the searches start with some of the last one's assumptions.
      if (rng.below(2))
        assumptions.resize(rng.below(assumptions.size() + 1));
      else
        assumptions.clear();
      for (int k = rng.below(4); k > 0; k--) assumptions.push_back(randomLiteral(rng, variables));
      const bool expected = satisfiable(clauses, assumptions, variables);
      ASSERT_EQ(solver.solve(assumptions), expected) << "round " << round << ", batch " << batch;
      if (expected) {
        unsigned values = 0;
        for (int v = 0; v < variables; v++) values |= static_cast<unsigned>(solver.model(v)) << v;
        ASSERT_TRUE(satisfies(clauses, assumptions, values)) << "round " << round << ", batch " << batch;
      }
      if (!consistent) {
        ASSERT_FALSE(satisfiable(clauses, {}, variables)) << "round " << round << ": reported inconsistent";
      }
    }
  }
}

// Eight pigeons in seven holes, each pigeon placed only under a switch: a
// search of many conflicts, after which the clauses it learnt must still let
// the pigeons stay out; once the switch is on for good, nothing holds.
TEST(ClauseSolver, PigeonsUnderASwitchAndWithoutIt) {
  constexpr int kPigeons = 8, kHoles = 7;
  AF::ClauseSolver solver;
  const auto in = [](int p, int h) { return AF::positive(p * kHoles + h); };
  for (int v = 0; v <= kPigeons * kHoles; v++) solver.newVariable();
  const Literal placed = AF::positive(kPigeons * kHoles);
  for (int p = 0; p < kPigeons; p++) {
    std::vector<Literal> somewhere{AF::negation(placed)};
    for (int h = 0; h < kHoles; h++) somewhere.push_back(in(p, h));
    ASSERT_TRUE(solver.addClause(somewhere));
  }
  for (int h = 0; h < kHoles; h++)
    for (int p = 0; p < kPigeons; p++)
      for (int q = p + 1; q < kPigeons; q++)
        ASSERT_TRUE(solver.addClause({AF::negation(in(p, h)), AF::negation(in(q, h))}));
  EXPECT_FALSE(solver.solve({placed}));
  EXPECT_GT(solver.counts().conflicts, 0u);
  EXPECT_TRUE(solver.solve({}));
  EXPECT_FALSE(solver.model(kPigeons * kHoles));
  EXPECT_TRUE(solver.solve({in(0, 0), in(1, 1)}));
  EXPECT_TRUE(solver.model(0) && solver.model(kHoles + 1));
  EXPECT_EQ(solver.counts().searches, 3u);
  solver.addClause({placed});
  EXPECT_FALSE(solver.solve({}));
  EXPECT_FALSE(solver.addClause({in(0, 0)}));
  EXPECT_FALSE(solver.solve({}));
}

}  // namespace

// A clause that fails for good is answered by a failed search alone: the
// solver writes nothing on standard output, where the answers go.
TEST(ClauseSolver, PrintsNothing) {
  const std::string printed = testaf::stdoutOf([] {
    AF::ClauseSolver solver;
    const int v = solver.newVariable();
    EXPECT_TRUE(solver.addClause({AF::negative(v)}));
    EXPECT_TRUE(solver.solve({}));
    solver.addClause({AF::positive(v)});
    EXPECT_FALSE(solver.solve({}));
  });
  EXPECT_EQ(printed, "");
}
