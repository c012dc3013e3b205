// The graded semantics against their definitions: on small generated
// weighted frameworks, under both semirings and with one and with four
// threads, every graded code must list the extensions (with their costs) and
// answer the credulous and sceptical questions as trying every subset does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GradedBruteForce.hpp"
#include "LoadFramework.hpp"
#include "RecordingSettings.hpp"
#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "search/AFSearchEngine.hpp"
#include "search/ParallelSearch.hpp"

namespace {

using namespace testaf;

constexpr int kFrameworks = 200;
constexpr int kMaxReported = 5;

const std::vector<WeightedFramework>& frameworks(bool fuzzy) {
  static const std::vector<WeightedFramework> weightedOnes = weightedFrameworks(kFrameworks, 0x9a1dedULL, false);
  static const std::vector<WeightedFramework> fuzzyOnes = weightedFrameworks(kFrameworks, 0xf022ULL, true);
  return fuzzy ? fuzzyOnes : weightedOnes;
}

// Worked examples and the cases that once went wrong, beside the generated ones.
std::vector<WeightedFramework> namedFrameworks() {
  const double ng = AF::THRESHOLD_NOT_GIVEN;
  return {
      // The cost of {x, y}: 5 under WEIGHTED, 0.4 under FUZZY.
      {2, {{0, 1, 2, true}, {1, 0, 3, true}}, false, 5, ng},
      {2, {{0, 1, 0.4, true}, {1, 0, 0.7, true}}, true, 0.4, ng},
      // x -> z and z -> x: adding z to {x} costs 3 (WEIGHTED), 0.5 (FUZZY).
      {2, {{0, 1, 2, true}, {1, 0, 1, true}}, false, 3, 1},
      {2, {{0, 1, 0.5, true}, {1, 0, 0.8, true}}, true, 0.5, 0.5},
      // z -> y countered by x -> z within gamma 1 but not within 0 (default).
      {3, {{2, 1, 3, true}, {0, 2, 2, true}}, false, ng, 1},
      {3, {{2, 1, 3, true}, {0, 2, 2, true}}, false, ng, ng},
      {3, {{2, 1, 0.3, true}, {0, 2, 0.6, true}}, true, ng, 0.25},
      {3, {{2, 1, 0.3, true}, {0, 2, 0.6, true}}, true, ng, 0.5},
      {3, {{2, 1, 0.3, true}, {0, 2, 0.2, true}}, true, ng, 0.9},
      // Conflict-freeness at its thresholds.
      {3, {{0, 1, 1, true}, {1, 2, 1, true}, {0, 2, 1, true}}, false, 1.5, ng},
      {3, {{0, 1, 0.4, true}, {1, 2, 0.9, true}}, true, 0.5, ng},
      {3, {{0, 1, 0.6, true}, {1, 2, 0.9, true}}, true, 0.5, ng},
      {3, {{0, 1, 1, true}, {1, 2, 0, true}}, true, ng, ng},
      {3, {}, false, ng, ng},
      {3, {}, true, ng, ng},
      // Three attacks of 0.7 in a cycle, alpha 3: the rounded product of the
      // largest weight and the number of attacks is below their sum.
      {3, {{0, 1, 0.7, true}, {1, 2, 0.7, true}, {2, 0, 0.7, true}}, false, 3, 3},
      // A self-attacker of weight 1 under the defaults: only the empty set.
      {1, {{0, 0, 1, true}}, false, ng, ng},
      {2, {{0, 0, 1, true}, {0, 1, 0.5, true}}, false, 2, 1},
      // FUZZY alpha 2: not even the empty set is graded conflict-free.
      {2, {{0, 1, 0.5, true}}, true, 2, ng},
      // A repeated attack line: both lines count.
      {2, {{0, 1, 1, true}, {0, 1, 2, true}, {1, 0, 0.5, true}}, false, 2.5, 2},
      {2, {{0, 1, 0.5, true}, {0, 1, 0.25, true}, {1, 0, 0.75, true}}, true, 0.25, 0.5},
  };
}

struct Semantics {
  int code;
  const char* name;
};

const Semantics kSemantics[] = {
    {AF::EXT_ALPHA_CONFLICTFREE, "conflictfree"}, {AF::EXT_ALPHA_ADMISSIBLE, "admissible"},
    {AF::EXT_ALPHA_COMPLETE, "complete"},         {AF::EXT_ALPHA_STABLE, "stable"},
    {AF::EXT_ALPHA_PREFERRED, "preferred"},       {AF::EXT_ALPHA_GROUNDED, "grounded"},
};

struct Case {
  Semantics semantics;
  bool fuzzy;
  int threads;
};

std::string caseName(const Case& c) {
  return std::string(c.fuzzy ? "fuzzy_" : "weighted_") + c.semantics.name + "_" + std::to_string(c.threads) + "threads";
}

void PrintTo(const Case& c, std::ostream* os) { *os << caseName(c); }

std::vector<Case> cases() {
  std::vector<Case> all;
  for (int threads : {1, 4})
    for (bool fuzzy : {false, true})
      for (const Semantics& s : kSemantics) all.push_back({s, fuzzy, threads});
  return all;
}

std::string context(const Case& c, const WeightedFramework& af) {
  return std::string("graded ") + c.semantics.name + " (code " + std::to_string(c.semantics.code) + "), " +
         std::to_string(c.threads) + " thread(s)\n  framework " + describe(af);
}

AF::Settings settingsFor(const Case& c, const WeightedFramework& af, int task, const std::string& argument) {
  const int semiring = af.fuzzy ? AF::SEMIRING_FUZZY : AF::SEMIRING_WEIGHTED;
  AF::Settings s = testaf::recordingSettings(c.semantics.code, task, semiring, argument);
  s.setAlpha(af.alpha);
  s.setGamma(af.gamma);
  s.setThreads(c.threads);
  // The threads start at once: these frameworks are small enough for the
  // head start on the calling thread to end every search alone.
  AF::headStartMilliseconds = 0;
  return s;
}

struct Run {
  long status = 0;
  bool hasResults = false;
  std::string answer;
  std::vector<ArgSet> sets;  // sorted, repeats kept
  std::map<ArgSet, double> costs;
};

Run solve(AF::DLFile& f, const Case& c, const WeightedFramework& af, int task, const std::string& argument = "") {
  AF::Settings s = settingsFor(c, af, task, argument);
  AF::AFSearchEngine engine(&f, &s);
  engine.solve();
  Run out;
  out.status = engine.getStatus();
  out.answer = engine.getAnswer();
  AF::ExtensionSet* results = engine.getResults();
  if (results == nullptr) return out;
  out.hasResults = true;
  for (const AF::ExtensionRecord* r : *results) {
    ArgSet mask = 0;
    for (int64_t i = 0; i < r->size && i < 32; i++)
      if (r->members[i]) mask |= ArgSet(1) << i;
    out.sets.push_back(mask);
    out.costs[mask] = r->cost;
  }
  engine.deleteResults(results);
  std::sort(out.sets.begin(), out.sets.end());
  return out;
}

// The listed sets are the expected ones (for graded grounded: one of them),
// each once, each with its cost to the six digits that the output carries.
std::string enumerationFault(const Case& c, const WeightedFramework& af, const GradedBruteForce& bf,
                             const Run& got) {
  const Family expected = bf.extensions(c.semantics.code);
  const Family distinct(got.sets.begin(), got.sets.end());
  std::string fault;
  if (got.status != AF::SEARCH_OK || !got.hasResults) fault = "no result (status " + std::to_string(got.status) + ")";
  else if (distinct.size() != got.sets.size()) fault = "repeated extensions";
  else if (c.semantics.code == AF::EXT_ALPHA_GROUNDED
               ? (expected.empty() ? !got.sets.empty() : got.sets.size() != 1 || !expected.count(got.sets[0]))
               : distinct != expected)
    fault = "other extensions";
  for (ArgSet s : got.sets) {
    const double cost = bf.cost(s);
    if (fault.empty() && std::fabs(got.costs.at(s) - cost) > 1e-5 * std::max(1.0, std::fabs(cost)))
      fault = "cost of " + setString(s, af.numArgs) + " is " + std::to_string(got.costs.at(s)) + ", not " +
              std::to_string(cost);
  }
  if (fault.empty()) return "";
  return context(c, af) + "\n  " + fault + "\n  expected " + familyString(expected, af.numArgs) + "\n  got      " +
         familyString(got.sets, af.numArgs);
}

// Graded stable has no acceptance routine: a question lists the extensions.
// Graded grounded answers from the one set it chose, so an argument in some
// but not all rightful sets may get either answer.
std::string acceptanceFault(AF::DLFile& f, const Case& c, const WeightedFramework& af, const GradedBruteForce& bf) {
  const Family extensions = bf.extensions(c.semantics.code);
  for (int a = 0; a < af.numArgs; a++) {
    const auto [inSome, inAll] = membershipOf(extensions, a);
    for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL}) {
      const Run got = solve(f, c, af, task, argName(a));
      const std::string question =
          std::string(task == AF::TASK_CREDULOUS ? "credulous" : "sceptical") + " acceptance of " + argName(a);
      if (c.semantics.code == AF::EXT_ALPHA_STABLE) {
        const std::string fault = enumerationFault(c, af, bf, got);
        if (!fault.empty() || !got.answer.empty()) return fault + "\n  " + question + " answered \"" + got.answer + "\"";
        continue;
      }
      bool yes = task == AF::TASK_CREDULOUS ? inSome : inAll;
      if (c.semantics.code == AF::EXT_ALPHA_GROUNDED) {
        if (extensions.empty()) yes = false;
        if (inSome && !inAll && (got.answer == "YES" || got.answer == "NO")) continue;
        yes = inSome;
      }
      if (got.status == AF::SEARCH_OK && got.answer == (yes ? "YES" : "NO")) continue;
      return context(c, af) + "\n  " + question + ": expected " + (yes ? "YES" : "NO") + ", got \"" + got.answer +
             "\"\n  extensions " + familyString(extensions, af.numArgs);
    }
  }
  return "";
}

class GradedSemantics : public ::testing::TestWithParam<Case> {
 protected:
  template <class Check>
  void forEachFramework(const std::vector<WeightedFramework>& all, Check check) {
    int reported = 0;
    for (const WeightedFramework& af : all) {
      if (af.fuzzy != GetParam().fuzzy) continue;
      std::unique_ptr<AF::DLFile> f = loadThroughFile(af, "graded", af.fuzzy ? AF::SEMIRING_FUZZY : AF::SEMIRING_WEIGHTED);
      ASSERT_NE(f, nullptr) << "cannot load framework " << describe(af);
      // The solver's searches leave the rounding mode directed; the
      // definitions are computed with rounding to nearest.
      std::fesetround(FE_TONEAREST);
      const std::string fault = check(*f, af, GradedBruteForce(af));
      if (fault.empty()) continue;
      ADD_FAILURE() << fault;
      if (++reported == kMaxReported) break;
    }
  }
};

TEST_P(GradedSemantics, EnumerationListsTheExtensionsOfTheDefinitionWithTheirCosts) {
  const Case& c = GetParam();
  const auto check = [&c](AF::DLFile& f, const WeightedFramework& af, const GradedBruteForce& bf) {
    return enumerationFault(c, af, bf, solve(f, c, af, AF::TASK_ENUMERATE));
  };
  forEachFramework(namedFrameworks(), check);
  forEachFramework(frameworks(c.fuzzy), check);
}

TEST_P(GradedSemantics, AnswersAsTheDefinitionForEveryArgument) {
  const Case& c = GetParam();
  const auto check = [&c](AF::DLFile& f, const WeightedFramework& af, const GradedBruteForce& bf) {
    return acceptanceFault(f, c, af, bf);
  };
  forEachFramework(namedFrameworks(), check);
  forEachFramework(frameworks(c.fuzzy), check);
}

std::string paramName(const ::testing::TestParamInfo<Case>& info) { return caseName(info.param); }

INSTANTIATE_TEST_SUITE_P(BruteForce, GradedSemantics, ::testing::ValuesIn(cases()), paramName);

}  // namespace
