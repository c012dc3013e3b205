// The embedding engine's graded queries against the command line's graded
// runs: extensions with their costs, acceptance answers, verification and
// non-emptiness, under FUZZY and WEIGHTED, in the explicit form, in the
// current form after load, and with an explicit semiring that overrides the
// current one.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Capture.hpp"
#include "CliAnswers.hpp"
#include "FacadeFrameworks.hpp"
#include "embedding/AFEngine.hpp"

namespace {

using namespace testaf;
using AF::AFEngine;
using AF::ExtensionSet;

typedef std::vector<std::string> Names;

// One row of the comparison. Plain fields take the semiring as an int before alpha and gamma;
// those ending in Current leave it out and rely on the semiring the engine holds. The one and
// sceptical queries have no Current field, so the table compares them in the explicit form alone.
struct GradedQueries {
  const char* cli;
  int code;
  ExtensionSet* (AFEngine::*all)(int, double, double);
  ExtensionSet* (AFEngine::*allCurrent)(double, double);
  ExtensionSet* (AFEngine::*one)(int, double, double);
  std::string (AFEngine::*credulous)(const std::string&, int, double, double);
  std::string (AFEngine::*sceptical)(const std::string&, int, double, double);
  std::string (AFEngine::*credulousCurrent)(const std::string&, double, double);
  bool (AFEngine::*is)(Names*, int, double, double);
  bool (AFEngine::*isCurrent)(Names*, double, double);
  ExtensionSet* (AFEngine::*nonEmpty)(int, double, double);
  ExtensionSet* (AFEngine::*nonEmptyCurrent)(double, double);
};

// The graded names are overloaded, so a bare address does not name one function. Spelling out F
// fixes the parameter type, which makes the compiler choose the overload of that signature.
template <class F>
F pick(F f) {
  return f;
}

// The initialisers must keep the field order of GradedQueries. Several fields share a signature,
// for example all, one and nonEmpty, so swapping two of them would still compile and test the
// wrong query.
#define GRADED(Stem, cli, code)                                                                                 \
  GradedQueries {                                                                                               \
    cli, code, pick<ExtensionSet* (AFEngine::*)(int, double, double)>(&AFEngine::all##Stem##Extensions),              \
        pick<ExtensionSet* (AFEngine::*)(double, double)>(&AFEngine::all##Stem##Extensions),                    \
        pick<ExtensionSet* (AFEngine::*)(int, double, double)>(&AFEngine::one##Stem##Extension),                \
        pick<std::string (AFEngine::*)(const std::string&, int, double, double)>(&AFEngine::credulous##Stem),   \
        pick<std::string (AFEngine::*)(const std::string&, int, double, double)>(&AFEngine::sceptical##Stem),   \
        pick<std::string (AFEngine::*)(const std::string&, double, double)>(&AFEngine::credulous##Stem),        \
        pick<bool (AFEngine::*)(Names*, int, double, double)>(&AFEngine::is##Stem##Extension),                  \
        pick<bool (AFEngine::*)(Names*, double, double)>(&AFEngine::is##Stem##Extension),                       \
        pick<ExtensionSet* (AFEngine::*)(int, double, double)>(&AFEngine::nonEmpty##Stem##Extension),           \
        pick<ExtensionSet* (AFEngine::*)(double, double)>(&AFEngine::nonEmpty##Stem##Extension)                 \
  }

const GradedQueries kGraded[] = {
    GRADED(AlphaConflictFree, "conflictfree", AF::EXT_ALPHA_CONFLICTFREE),
    GRADED(AlphaAdmissible, "admissible", AF::EXT_ALPHA_ADMISSIBLE),
    GRADED(AlphaComplete, "complete", AF::EXT_ALPHA_COMPLETE),
    GRADED(AlphaStable, "stable", AF::EXT_ALPHA_STABLE),
    GRADED(AlphaGrounded, "grounded", AF::EXT_ALPHA_GROUNDED),
    GRADED(AlphaPreferred, "preferred", AF::EXT_ALPHA_PREFERRED),
};

// googletest calls this to show the parameter; without it a failure would print the struct as raw
// bytes.
void PrintTo(const GradedQueries& q, std::ostream* os) { *os << q.cli; }

struct Reading {
  int semiring;
  double alpha, gamma;
};

// The middle two rows put both thresholds at the one of their semiring, 1.0 for FUZZY and 0.0 for
// WEIGHTED; the outer two move away from it. inSlice picks rows 0 and 3 by position, so reordering
// the rows changes which of them belong to the slice.
const Reading kReadings[] = {
    {AF::SEMIRING_FUZZY, 0.5, 0.5}, {AF::SEMIRING_FUZZY, 1.0, 1.0}, {AF::SEMIRING_WEIGHTED, 0.0, 0.0},
    {AF::SEMIRING_WEIGHTED, 1.2, 0.5}};

class FacadeGraded : public ::testing::TestWithParam<GradedQueries> {};

// The slice that runs the program in every build: the mutual attack beside
// a self-attacker of the crisp tests, with weights, under each semiring.
constexpr std::size_t kGradedSlice = 7;
// Compares addresses, not values: r has to be a reference into kReadings. A copy of row 0 would
// hold the same numbers and still give false.
bool inSlice(std::size_t framework, const Reading& r) {
  return framework == kGradedSlice && (&r == &kReadings[0] || &r == &kReadings[3]);
}

// Takes a reference answer per framework and reading, then puts the same questions to two engines:
// one loaded with the reading's semiring for the current form, one loaded with the other semiring
// for the explicit form.
TEST_P(FacadeGraded, EveryQueryAnswersAsTheCommandLine) {
  const GradedQueries& q = GetParam();
  const std::vector<FrameworkFile> frameworks = facadeFrameworks(true);
  for (std::size_t k = 0; k < frameworks.size(); k++) {
    const FrameworkFile& f = frameworks[k];
    // Verification below runs twice per subset, and the subsets double with each argument: 16 for
    // four arguments, 32 for five. Skipped frameworks still advance k, so kGradedSlice counts
    // positions in the unfiltered list.
    if (f.af.numArgs > 4) continue;
    const std::string& path = f.file->path();
    for (const Reading& r : kReadings) {
      const bool spawn = spawnsTheProgram(inSlice(k, r));
      SCOPED_TRACE(std::string(q.cli) + " semiring " + std::to_string(r.semiring) + " alpha " + costText(r.alpha) +
                   " gamma " + costText(r.gamma) + " on " + describe(f.af) +
                   (spawn ? ", the command line" : ", the driver"));
      const std::vector<std::string> graded = gradedOptions(r.semiring, r.alpha, r.gamma);
      const CliRun cli =
          spawn ? runCli(q.cli, path, graded) : runDriver(q.code, path, r.semiring, r.alpha, r.gamma);
      ASSERT_EQ(cli.status, 0) << cli.err;
      // The semiring the reading does not use. For a FUZZY reading the second engine is loaded
      // under WEIGHTED, so a query that dropped its explicit semiring would work with the wrong
      // one.
      const int other = r.semiring == AF::SEMIRING_FUZZY ? AF::SEMIRING_WEIGHTED : AF::SEMIRING_FUZZY;

      // The current form after load with the semiring.
      AFEngine current;
      ASSERT_TRUE(current.load(path, r.semiring));
      ExtensionSet* all = (current.*q.allCurrent)(r.alpha, r.gamma);
      EXPECT_EQ(current.resultCount(all), static_cast<int>(cli.extensions.size()));
      EXPECT_EQ(takeExtensions(current, all, true), cli.extensions) << "CLI " << describe(cli.extensions);

      // The explicit form overrides the current semiring of the engine.
      AFEngine engine;
      ASSERT_TRUE(engine.load(path, other));
      EXPECT_EQ(takeExtensions(engine, (engine.*q.all)(r.semiring, r.alpha, r.gamma), true), cli.extensions)
          << "CLI " << describe(cli.extensions);
      const Extensions one = takeExtensions(engine, (engine.*q.one)(r.semiring, r.alpha, r.gamma), true);
      // One extension is expected exactly when the reference has some. Which one the search meets
      // first is left open, so the next line only asks that its names occur in the reference.
      EXPECT_EQ(one.size(), cli.extensions.empty() ? 0u : 1u);
      for (const auto& x : one) EXPECT_EQ(cli.extensions.count(x.first), 1u) << describe(one);

      bool someNonEmpty = false;
      // The empty set does not count here: a reference of {} alone expects no result from
      // nonEmpty, while {} together with {a} expects one.
      for (const auto& x : cli.extensions) someNonEmpty = someNonEmpty || !x.first.empty();
      const Extensions nonEmpty =
          takeExtensions(engine, (engine.*q.nonEmpty)(r.semiring, r.alpha, r.gamma), true);
      EXPECT_EQ(nonEmpty.size(), someNonEmpty ? 1u : 0u) << describe(nonEmpty);
      for (const auto& x : nonEmpty) {
        EXPECT_FALSE(x.first.empty());
        EXPECT_EQ(cli.extensions.count(x.first), 1u) << describe(nonEmpty);
      }
      // Stricter than membership: both forms must return the same extension with the same cost
      // text, although the engines were loaded under different semirings.
      EXPECT_EQ(takeExtensions(current, (current.*q.nonEmptyCurrent)(r.alpha, r.gamma), true), nonEmpty);

      const CliAnswers answers = spawn ? cliAnswers(q.cli, path, f.af.numArgs, graded)
                                       : driverAnswers(q.code, path, f.af.numArgs, r.semiring, r.alpha, r.gamma);
      for (int a = 0; a < f.af.numArgs; a++) {
        const std::string name = argName(a);
        EXPECT_EQ((engine.*q.credulous)(name, r.semiring, r.alpha, r.gamma), answers.credulous[a]) << name;
        EXPECT_EQ((engine.*q.sceptical)(name, r.semiring, r.alpha, r.gamma), answers.sceptical[a]) << name;
        EXPECT_EQ((current.*q.credulousCurrent)(name, r.alpha, r.gamma), answers.credulous[a]) << name;
      }

      // The loop variable is a copy because the verification queries take a pointer to a mutable
      // vector. If the reference holds {} and {a}, then {a, b} is counted 0 times and both forms
      // must reject it; costs play no part.
      for (Names names : allSubsets(engine, f.af.numArgs)) {
        const bool expected = cli.extensions.count(NameSet(names.begin(), names.end())) == 1;
        EXPECT_EQ((engine.*q.is)(&names, r.semiring, r.alpha, r.gamma), expected) << names.size() << " names";
        EXPECT_EQ((current.*q.isCurrent)(&names, r.alpha, r.gamma), expected) << names.size() << " names";
      }
    }
  }
}

// The command line word becomes the suffix of the test name, so it must be unique within kGraded
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Facade, FacadeGraded, ::testing::ValuesIn(kGraded),
                         [](const ::testing::TestParamInfo<GradedQueries>& info) {
                           return std::string(info.param.cli);
                         });

// setSemiring makes the current form compute under that semiring: FUZZY
// costs after setSemiring(1) on an engine loaded under WEIGHTED.
TEST(FacadeGradedSemiring, SetSemiringChoosesTheCostsOfTheCurrentForm) {
  // The weights lie on both sides of the threshold 0.5: 0.3 below it, 0.6 and 0.8 above.
  TempFile af("arg(a).\narg(b).\narg(c).\natt(a,b) :- 0.3.\natt(b,c) :- 0.6.\natt(c,a) :- 0.8.\n");
  const CliRun fuzzy = runCli("conflictfree", af.path(), gradedOptions(AF::SEMIRING_FUZZY, 0.5, 0.5));
  const CliRun weighted = runCli("conflictfree", af.path(), gradedOptions(AF::SEMIRING_WEIGHTED, 0.5, 0.5));
  ASSERT_EQ(fuzzy.status, 0) << fuzzy.err;
  // Keeps the test meaningful: if both semirings gave the same extensions, the last comparison
  // would pass even when setSemiring had no effect.
  ASSERT_NE(fuzzy.extensions, weighted.extensions);
  AFEngine engine;
  ASSERT_TRUE(engine.load(af.path(), AF::SEMIRING_WEIGHTED));
  EXPECT_EQ(takeExtensions(engine, engine.allAlphaConflictFreeExtensions(0.5, 0.5), true), weighted.extensions);
  // There is no second load, so the new semiring has to work on the framework already held.
  engine.setSemiring(AF::SEMIRING_FUZZY);
  EXPECT_EQ(takeExtensions(engine, engine.allAlphaConflictFreeExtensions(0.5, 0.5), true), fuzzy.extensions);
  EXPECT_EQ(engine.getSemiring(), AF::SEMIRING_FUZZY);
}

// A graded question whose alpha, gamma or attack weights the command line
// refuses is refused by the engine with the same message, before any
// search: every kind of query gives its neutral answer and prints nothing,
// and the engine answers the next good question.
TEST(FacadeGradedRefusal, BadThresholdsAndWeightsAreRefusedAsOnTheCommandLine) {
  const std::string bad = std::string(VELMORA2_FIXTURES) + "/cli_badweights.apx";  // a -> b 1.5, b -> a -0.5
  const std::string good = std::string(VELMORA2_FIXTURES) + "/cli_fuzzy.apx";       // weights in [0, 1]
  // Comparisons with NaN are false, so a test for below the minimum or above the maximum does not
  // catch it by itself.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string range = "a graded semantic needs a threshold from 0 to 3.40282e+38 (--help for more info)\n";
  // The first two cases read the same file. Under FUZZY the attack (a, b) with 1.5 is reported,
  // although -0.5 is out of range too; under WEIGHTED 1.5 is allowed, so the message names (b, a).
  // The case 1e39 shows that the upper limit for alpha holds under FUZZY as well.
  const struct {
    const char* what;
    std::string file;
    int semiring;
    double alpha, gamma;
    std::string message;
  } cases[] = {
      {"fuzzy weight above 1", bad, AF::SEMIRING_FUZZY, 0.5, 1,
       "Invalid weight 1.5 of the attack (a, b): the fuzzy semiring needs weights from 0 to 1\n"},
      {"negative weight", bad, AF::SEMIRING_WEIGHTED, 1.5, 0,
       "Invalid weight -0.5 of the attack (b, a): the weighted semiring needs weights from 0 to 3.40282e+38\n"},
      {"negative alpha", good, AF::SEMIRING_WEIGHTED, -1, 0, "Invalid alpha value -1: " + range},
      {"alpha beyond the largest cost", good, AF::SEMIRING_FUZZY, 1e39, 0.5, "Invalid alpha value 1e+39: " + range},
      {"NaN gamma", good, AF::SEMIRING_FUZZY, 0.5, nan, "Invalid gamma value nan: " + range},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AFEngine engine;
    // Loading succeeds even with the bad weights; the refusal belongs to the query.
    ASSERT_TRUE(engine.load(c.file, c.semiring));
    const int s = c.semiring;
    const double a = c.alpha, g = c.gamma;
    Names names{"a"};
    // Each function returns true when its query gives the neutral answer: a null set, an empty
    // string or false. The calls without s use the semiring given to load, which is the same s, so
    // both forms must produce the same message.
    const std::vector<std::function<bool()>> queries = {
        [&] { return engine.allAlphaAdmissibleExtensions(s, a, g) == nullptr; },
        [&] { return engine.allAlphaStableExtensions(a, g) == nullptr; },
        [&] { return engine.oneAlphaCompleteExtension(s, a, g) == nullptr; },
        [&] { return engine.nonEmptyAlphaPreferredExtension(s, a, g) == nullptr; },
        [&] { return engine.nonEmptyAlphaGroundedExtension(s, a, g) == nullptr; },
        [&] { return engine.credulousAlphaAdmissible("a", s, a, g).empty(); },
        [&] { return engine.scepticalAlphaGrounded("b", a, g).empty(); },
        [&] { return !engine.isAlphaConflictFreeExtension(&names, s, a, g); },
        [&] { return !engine.isAlphaPreferredExtension(&names, a, g); },
        [&] { return !engine.isAlphaGroundedExtension(&names, s, a, g); },
    };
    for (std::size_t i = 0; i < queries.size(); i++) {
      bool neutral = false;
      std::string out;
      // The captures are nested so that one call yields both streams. Comparing the whole of
      // stderr also requires the message to appear exactly once.
      const std::string err = stderrOf([&] { out = stdoutOf([&] { neutral = queries[i](); }); });
      EXPECT_TRUE(neutral) << "query " << i;
      EXPECT_EQ(err, c.message) << "query " << i;
      EXPECT_EQ(out, "") << "query " << i;
    }
    // The classical reading ignores the weights.
    std::string answer;
    // This follows ten refusals on the same engine, which must still hold its framework. In the
    // bad file a and b attack each other, so {a} answers its only attacker and a is accepted.
    stdoutOf([&] { answer = engine.credulousAdmissible("a"); });
    EXPECT_EQ(answer, "YES");
  }
  // Good thresholds on a good file: {}, {a}, {b}, {c} and {a, c}.
  AFEngine engine;
  ASSERT_TRUE(engine.load(good, AF::SEMIRING_FUZZY));
  ExtensionSet* all = nullptr;
  // The count of 5 includes the empty set. It is read before freeResults, which ends the result.
  stdoutOf([&] { all = engine.allAlphaConflictFreeExtensions(0.5, 0.5); });
  EXPECT_EQ(engine.resultCount(all), 5);
  engine.freeResults(all);
}

}  // namespace
