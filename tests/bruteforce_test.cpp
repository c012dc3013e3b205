// The solver against the definitions: on small generated frameworks, every
// classical semantics must give the same extensions as trying every subset,
// each exactly once, and the same credulous and sceptical answers, with one
// and with several search threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BruteForce.hpp"
#include "LoadFramework.hpp"
#include "RandomFrameworks.hpp"
#include "RecordingSettings.hpp"
#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "models/DenseOr.hpp"
#include "search/AFSearchEngine.hpp"
#include "search/ParallelSearch.hpp"

namespace {

using namespace testaf;

constexpr uint64_t kSeed = 0x5eed2af0ULL;
constexpr int kFrameworks = 300;
constexpr int kTwoColoured = 40;
// A fault usually shows on many frameworks; the first few say enough.
constexpr int kMaxReported = 5;

// With frameworks that have no odd cycle, on which preferred is listed by
// the stable conditions.
const std::vector<Framework>& frameworks() {
  static const std::vector<Framework> all = [] {
    std::vector<Framework> made = testFrameworks(kFrameworks, kSeed);
    for (const Framework& af : twoColouredFrameworks(kTwoColoured, kSeed + 1)) made.push_back(af);
    return made;
  }();
  return all;
}

struct Semantics {
  int code;
  const char* name;
};

const Semantics kSemantics[] = {
    {AF::EXT_CONFLICTFREE, "conflictfree"}, {AF::EXT_ADMISSIBLE, "admissible"}, {AF::EXT_COMPLETE, "complete"},
    {AF::EXT_STABLE, "stable"},             {AF::EXT_GROUNDED, "grounded"},     {AF::EXT_PREFERRED, "preferred"},
    {AF::EXT_SEMISTABLE, "semistable"},     {AF::EXT_STAGE, "stage"},           {AF::EXT_IDEAL, "ideal"},
    {AF::EXT_EAGER, "eager"},
};

struct Case {
  Semantics semantics;
  int threads;
  bool prefByStb;
  bool dense = false;  // every disjunction of two or more inputs by DenseOr
  bool onePropagator = false;  // every found set in the space's one propagator
};

const int kDenseQuietUntil = AF::denseQuietUntil;

std::string caseName(const Case& c) {
  return std::string(c.semantics.name) + (c.prefByStb ? "_by_stable_" : "_") + std::to_string(c.threads) + "threads" +
         (c.dense ? "_dense" : "") + (c.onePropagator ? "_one_propagator" : "");
}

std::string context(const Case& c, const Framework& af) {
  return std::string("semantics ") + c.semantics.name + " (code " + std::to_string(c.semantics.code) + "), " +
         std::to_string(c.threads) + " thread(s)" + (c.prefByStb ? ", preferred by stable" : "") +
         (c.dense ? ", dense disjunctions" : "") + (c.onePropagator ? ", found sets in one propagator" : "") +
         "\n  framework " + describe(af);
}

// Names the case in the test list instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << caseName(c); }

std::vector<Case> casesFor(bool withPrefByStb) {
  std::vector<Case> cases;
  for (int threads : {1, 4}) {
    for (const Semantics& s : kSemantics) cases.push_back({s, threads, false});
    if (withPrefByStb) cases.push_back({{AF::EXT_PREFERRED, "preferred"}, threads, true});
  }
  for (const Semantics& s : kSemantics) cases.push_back({s, 1, false, true});
  // The codes ordered on their members, with every found set in the
  // propagator that takes a listing's later sets.
  for (int threads : {1, 4})
    for (const Semantics& s : kSemantics)
      if (s.code == AF::EXT_PREFERRED || s.code == AF::EXT_IDEAL) cases.push_back({s, threads, false, false, true});
  return cases;
}

AF::Settings settingsFor(const Case& c, int task) {
  AF::Settings s = testaf::recordingSettings(c.semantics.code, task, AF::SEMIRING_DUNG);
  s.setThreads(c.threads);
  // The threads start at once: these frameworks are small enough for the
  // head start on the calling thread to end every search alone.
  AF::headStartMilliseconds = 0;
  // The frameworks are too small for the disjunctions that DenseOr serves:
  // a dense case posts it for all of them, and keeps it until every input
  // is decided.
  AF::denseQuietUntil = c.dense ? 0 : kDenseQuietUntil;
  AF::ownClauseSets = c.onePropagator ? 0 : AF::OWN_CLAUSE_SETS;
  s.setPrefByStb(c.prefByStb);
  return s;
}

struct Enumeration {
  long status = 0;
  bool hasResults = false;
  bool wellSized = true;     // every record has one flag per argument
  std::vector<ArgSet> sets;  // sorted, repeats kept
};

Enumeration enumerate(AF::DLFile& f, const Case& c, long requested = AF::ALL_SOLUTIONS) {
  AF::Settings s = settingsFor(c, AF::TASK_ENUMERATE);
  s.setRequestedSolutions(requested);
  AF::AFSearchEngine engine(&f, &s);
  engine.solve();
  Enumeration out;
  out.status = engine.getStatus();
  AF::ExtensionSet* results = engine.getResults();
  if (results == nullptr) return out;
  out.hasResults = true;
  for (const AF::ExtensionRecord* r : *results) {
    if (r->size != f.getNumArgs()) out.wellSized = false;
    ArgSet mask = 0;
    for (int64_t i = 0; i < r->size && i < 32; i++)
      if (r->members[i]) mask |= ArgSet(1) << i;
    out.sets.push_back(mask);
  }
  engine.deleteResults(results);
  std::sort(out.sets.begin(), out.sets.end());
  return out;
}

struct Answer {
  long status;
  std::string answer;
};

Answer accept(AF::DLFile& f, const Case& c, int task, const std::string& argument) {
  AF::Settings s = settingsFor(c, task);
  s.setArgument(argument);
  AF::AFSearchEngine engine(&f, &s);
  engine.solve();
  return {engine.getStatus(), engine.getAnswer()};
}

class SemanticsEnumeration : public ::testing::TestWithParam<Case> {};
class SemanticsAcceptance : public ::testing::TestWithParam<Case> {};

TEST_P(SemanticsEnumeration, ReturnsEachExtensionOfTheDefinitionOnce) {
  const Case& c = GetParam();
  int reported = 0;
  for (const Framework& af : frameworks()) {
    std::unique_ptr<AF::DLFile> f = loadThroughFile(af, "bruteforce");
    ASSERT_NE(f, nullptr) << "cannot load framework " << describe(af);
    const Family expected = BruteForce(af).extensions(c.semantics.code);
    const Enumeration got = enumerate(*f, c);
    const Family distinct(got.sets.begin(), got.sets.end());
    if (got.status == AF::SEARCH_OK && got.hasResults && got.wellSized && distinct.size() == got.sets.size() &&
        distinct == expected)
      continue;
    ADD_FAILURE() << context(c, af) << "\n  status " << got.status << (got.hasResults ? "" : ", no result set")
                  << (got.wellSized ? "" : ", a record of the wrong size")
                  << (distinct.size() == got.sets.size() ? "" : ", repeated extensions")
                  << "\n  expected " << familyString(expected, af.numArgs) << "\n  got      "
                  << familyString(got.sets, af.numArgs);
    if (++reported == kMaxReported) break;
  }
}

TEST_P(SemanticsAcceptance, AnswersAsTheDefinitionForEveryArgument) {
  const Case& c = GetParam();
  int reported = 0;
  for (const Framework& af : frameworks()) {
    if (reported >= kMaxReported) break;
    std::unique_ptr<AF::DLFile> f = loadThroughFile(af, "bruteforce");
    ASSERT_NE(f, nullptr) << "cannot load framework " << describe(af);
    const Family extensions = BruteForce(af).extensions(c.semantics.code);
    for (int a = 0; a < af.numArgs && reported < kMaxReported; a++) {
      const auto [inSome, inAll] = membershipOf(extensions, a);
      for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL}) {
        const bool yes = task == AF::TASK_CREDULOUS ? inSome : inAll;
        const Answer got = accept(*f, c, task, argName(a));
        if (got.status == AF::SEARCH_OK && got.answer == (yes ? "YES" : "NO")) continue;
        ADD_FAILURE() << context(c, af) << "\n  " << (task == AF::TASK_CREDULOUS ? "credulous" : "sceptical")
                      << " acceptance of " << argName(a) << ": expected " << (yes ? "YES" : "NO") << ", got \""
                      << got.answer << "\" (status " << got.status << ")\n  extensions "
                      << familyString(extensions, af.numArgs);
        reported++;
      }
    }
  }
}

// Ideal and eager have one extension, the largest admissible set inside the
// intersection of all preferred or semi-stable extensions: a requested count
// of 0 or less limits what is reported, never which sets are intersected.
TEST(BruteForceOneExtension, CountOfZeroOrLessKeepsTheExtension) {
  constexpr int kChecked = 100;
  for (const Semantics& semantics : {kSemantics[8], kSemantics[9]}) {
    for (int threads : {1, 4}) {
      for (long requested : {0L, -1L}) {
        const Case c{semantics, threads, false};
        int reported = 0;
        for (int k = 0; k < kChecked && reported < kMaxReported; k++) {
          const Framework& af = frameworks()[k];
          std::unique_ptr<AF::DLFile> f = loadThroughFile(af, "bruteforce");
          ASSERT_NE(f, nullptr) << "cannot load framework " << describe(af);
          const Family expected = BruteForce(af).extensions(semantics.code);
          const Enumeration got = enumerate(*f, c, requested);
          if (got.status == AF::SEARCH_OK && Family(got.sets.begin(), got.sets.end()) == expected &&
              got.sets.size() == 1)
            continue;
          ADD_FAILURE() << context(c, af) << ", requested " << requested << "\n  expected "
                        << familyString(expected, af.numArgs) << "\n  got      "
                        << familyString(got.sets, af.numArgs);
          reported++;
        }
      }
    }
  }
}

std::string paramName(const ::testing::TestParamInfo<Case>& info) { return caseName(info.param); }

INSTANTIATE_TEST_SUITE_P(BruteForce, SemanticsEnumeration, ::testing::ValuesIn(casesFor(true)), paramName);
INSTANTIATE_TEST_SUITE_P(BruteForce, SemanticsAcceptance, ::testing::ValuesIn(casesFor(false)), paramName);

}  // namespace
