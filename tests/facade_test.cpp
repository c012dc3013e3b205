// The embedding engine: every named query of the classical semantics against
// the command line's answers on the same frameworks, verification of sets
// that are and are not extensions, the engine's states, options, converters,
// printing, counting and freeing of results.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Capture.hpp"
#include "CliAnswers.hpp"
#include "FacadeFrameworks.hpp"
#include "embedding/AFEngine.hpp"

namespace {

using namespace testaf;
using AF::AFEngine;
using AF::ExtensionSet;

// One row per semantics. None of these signatures carries a semiring or thresholds, so a single
// pointer per query kind is enough, without the explicit and current pairs of the graded table.
struct CrispQueries {
  const char* cli;
  int code;
  ExtensionSet* (AFEngine::*all)();
  ExtensionSet* (AFEngine::*one)();
  std::string (AFEngine::*credulous)(const std::string&);
  std::string (AFEngine::*sceptical)(const std::string&);
  bool (AFEngine::*is)(std::vector<std::string>*);
  ExtensionSet* (AFEngine::*nonEmpty)();
};

// Each field has an exact pointer type, which settles the function meant without a cast. The order
// must follow the fields of CrispQueries: all, one and nonEmpty share a type, so a swap would go
// unnoticed by the compiler.
#define CRISP(Stem, cli, code)                                                                                \
  CrispQueries {                                                                                              \
    cli, code, &AFEngine::all##Stem##Extensions, &AFEngine::one##Stem##Extension, &AFEngine::credulous##Stem,       \
        &AFEngine::sceptical##Stem, &AFEngine::is##Stem##Extension, &AFEngine::nonEmpty##Stem##Extension \
  }

const CrispQueries kCrisp[] = {
    CRISP(ConflictFree, "conflictfree", AF::EXT_CONFLICTFREE), CRISP(Admissible, "admissible", AF::EXT_ADMISSIBLE),
    CRISP(Complete, "complete", AF::EXT_COMPLETE),             CRISP(Stable, "stable", AF::EXT_STABLE),
    CRISP(Grounded, "grounded", AF::EXT_GROUNDED),             CRISP(Preferred, "preferred", AF::EXT_PREFERRED),
    CRISP(SemiStable, "semistable", AF::EXT_SEMISTABLE),       CRISP(Stage, "stage", AF::EXT_STAGE),
    CRISP(Ideal, "ideal", AF::EXT_IDEAL),                      CRISP(Eager, "eager", AF::EXT_EAGER),
};

void PrintTo(const CrispQueries& q, std::ostream* os) { *os << q.cli; }

// Tells whether a nonEmpty query should find something. It is false both for a reference without
// extensions and for one that holds {} alone; {} beside {a} gives true.
bool hasNonEmpty(const Extensions& e) {
  for (const auto& x : e)
    if (!x.first.empty()) return true;
  return false;
}

class FacadeCrisp : public ::testing::TestWithParam<CrispQueries> {};

// The slice that runs the program in every build: a mutual attack both of
// whose sides attack a self-attacker that attacks one more argument.
constexpr int kCrispSlice = 7;

// Each framework gets a fresh engine loaded under DUNG and one reference, from the command line or
// the driver. The same spawn flag later selects the source of the acceptance answers, so
// extensions and answers for a framework come from the same side.
TEST_P(FacadeCrisp, EveryQueryAnswersAsTheCommandLine) {
  const CrispQueries& q = GetParam();
  const std::vector<FrameworkFile> frameworks = facadeFrameworks(false);
  for (std::size_t k = 0; k < frameworks.size(); k++) {
    const FrameworkFile& f = frameworks[k];
    const std::string& path = f.file->path();
    const bool spawn = spawnsTheProgram(k == kCrispSlice);
    SCOPED_TRACE(std::string(q.cli) + " on " + describe(f.af) + (spawn ? ", the command line" : ", the driver"));
    // The driver takes alpha and gamma for every semantics; the crisp ones pass this marker for
    // both.
    const double ng = AF::THRESHOLD_NOT_GIVEN;
    const CliRun cli = spawn ? runCli(q.cli, path, {}) : runDriver(q.code, path, AF::SEMIRING_DUNG, ng, ng);
    ASSERT_EQ(cli.status, 0) << cli.err;
    AFEngine engine;
    ASSERT_TRUE(engine.load(path, AF::SEMIRING_DUNG));

    ExtensionSet* all = (engine.*q.all)();
    // A semantics without extensions must give an empty set, not null. Null is the neutral answer
    // of a query that did not run, for example on an engine without a framework.
    ASSERT_NE(all, nullptr);
    // The count depends on the kind of the last query, so it has to be read before the one query
    // below changes that kind.
    EXPECT_EQ(engine.resultCount(all), static_cast<int>(cli.extensions.size()));
    EXPECT_EQ(takeExtensions(engine, all, false), cli.extensions) << "CLI " << describe(cli.extensions);

    ExtensionSet* one = (engine.*q.one)();
    // After a query for a single extension there is no total to report, and the count is -1
    // whether or not an extension was found.
    EXPECT_EQ(engine.resultCount(one), -1);
    const Extensions first = takeExtensions(engine, one, false);
    EXPECT_EQ(first.size(), cli.extensions.empty() ? 0u : 1u);
    for (const auto& x : first) EXPECT_EQ(cli.extensions.count(x.first), 1u) << describe(first);

    const Extensions nonEmpty = takeExtensions(engine, (engine.*q.nonEmpty)(), false);
    // The result holds one set exactly when the reference has a non-empty extension. An unattacked
    // argument typically makes that so for grounded, while a reference of {} alone expects an
    // empty result.
    EXPECT_EQ(nonEmpty.size(), hasNonEmpty(cli.extensions) ? 1u : 0u) << describe(nonEmpty);
    for (const auto& x : nonEmpty) {
      EXPECT_FALSE(x.first.empty());
      EXPECT_EQ(cli.extensions.count(x.first), 1u) << describe(nonEmpty);
    }

    const CliAnswers answers = spawn ? cliAnswers(q.cli, path, f.af.numArgs, {})
                                     : driverAnswers(q.code, path, f.af.numArgs, AF::SEMIRING_DUNG, ng, ng);
    for (int a = 0; a < f.af.numArgs; a++) {
      const std::string name = argName(a);
      EXPECT_EQ((engine.*q.credulous)(name), answers.credulous[a]) << "credulous " << name;
      EXPECT_EQ((engine.*q.sceptical)(name), answers.sceptical[a]) << "sceptical " << name;
    }

    // Verification is tried on subsets that are extensions and on ones that are not, so an engine
    // that accepted everything would fail as well. The copy supplies the mutable vector that the
    // query's pointer needs.
    for (std::vector<std::string> names : allSubsets(engine, f.af.numArgs)) {
      const NameSet set(names.begin(), names.end());
      EXPECT_EQ((engine.*q.is)(&names), cli.extensions.count(set) == 1) << "set of " << names.size() << " names";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Facade, FacadeCrisp, ::testing::ValuesIn(kCrisp),
                         [](const ::testing::TestParamInfo<CrispQueries>& info) { return std::string(info.param.cli); });

// a -> b -> c
const std::string kChain = std::string(VELMORA2_FIXTURES) + "/cli_chain.apx";
// a <-> b
const std::string kMutual = std::string(VELMORA2_FIXTURES) + "/cli_mutual.apx";

// Compared as a whole string, so the space before the line break is part of the expected text.
const std::string kNotInitialized = "Velmora search engine not initialized \n";

// Every query kind, through the query core and through named queries, on an
// engine that holds no framework.
TEST(FacadeState, EveryQueryOfAnEngineNotInitializedAnswersNeutrally) {
  AFEngine engine;
  std::vector<std::string> names{"a"};
  const double x = 0.5;
  // Each function reports whether its query gave the neutral value for its return type: null, an
  // empty string or false. The list mixes calls that take a semantics code with named queries, in
  // crisp and graded form.
  const std::vector<std::function<bool()>> queries = {
      [&] { return engine.allExtensions(AF::EXT_STABLE) == nullptr; },
      [&] { return engine.oneExtension(AF::EXT_STABLE) == nullptr; },
      [&] { return engine.nonEmpty(AF::EXT_STABLE) == nullptr; },
      [&] { return engine.nonEmptyExtension(AF::EXT_GROUNDED) == nullptr; },
      [&] { return engine.nonEmptyExtension(1, AF::EXT_ALPHA_GROUNDED, x, x) == nullptr; },
      [&] { return engine.acceptance(AF::EXT_STABLE, AF::TASK_CREDULOUS, "a").empty(); },
      [&] { return engine.acceptance(1, AF::EXT_ALPHA_STABLE, AF::TASK_SCEPTICAL, "a", x, x).empty(); },
      [&] { return !engine.isExtensionByEnumeration(&names, AF::EXT_GROUNDED); },
      [&] { return !engine.isExtensionByEnumeration(2, &names, AF::EXT_ALPHA_GROUNDED, x, x); },
      [&] { return !engine.isExtensionByCheck(&names, AF::EXT_PREFERRED); },
      [&] { return !engine.isExtensionByCheck(&names, 2, AF::EXT_ALPHA_PREFERRED, x, x); },
      [&] { return !engine.containsExtension(&names, AF::EXT_ADMISSIBLE); },
      [&] { return !engine.containsExtension(&names, 1, AF::EXT_ALPHA_ADMISSIBLE, x, x); },
      [&] { return engine.allExtensions(1, AF::EXT_ALPHA_STABLE, x, x) == nullptr; },
      [&] { return engine.oneExtension(1, AF::EXT_ALPHA_STABLE, x, x) == nullptr; },
      [&] { return engine.nonEmpty(1, AF::EXT_ALPHA_STABLE, x, x) == nullptr; },
      [&] { return engine.allGroundedExtensions() == nullptr; },
      [&] { return engine.credulousPreferred("a").empty(); },
      [&] { return !engine.isStageExtension(&names); },
      [&] { return engine.nonEmptyAlphaCompleteExtension(1, x, x) == nullptr; },
      [&] { return engine.scepticalAlphaStable("a", x, x).empty(); },
  };
  for (std::size_t i = 0; i < queries.size(); i++) {
    bool neutral = false;
    std::string out;
    const std::string err = stderrOf([&] { out = stdoutOf([&] { neutral = queries[i](); }); });
    EXPECT_TRUE(neutral) << "query " << i;
    // One query must print the message once, even when it is a named query that reaches the
    // engine's core through further calls.
    EXPECT_EQ(err, kNotInitialized) << "query " << i;
    EXPECT_EQ(out, "") << "query " << i;
  }
  EXPECT_FALSE(engine.isInitialized());
  ExtensionSet empty;
  // Printing is guarded like the queries: even an empty set leaves stdout untouched and gives the
  // message on stderr.
  EXPECT_EQ(stderrOf([&] { EXPECT_EQ(stdoutOf([&] { engine.printResults(&empty); }), ""); }), kNotInitialized);
  EXPECT_EQ(engine.argName(0), "");
}

TEST(FacadeState, FailedLoadAfterAGoodOneLeavesTheEngineNotInitialized) {
  AFEngine engine;
  // The good load comes first so that the checks after the failure can tell cleared state from
  // state that was never set.
  ASSERT_TRUE(engine.load(kChain, AF::SEMIRING_FUZZY));
  EXPECT_TRUE(engine.isInitialized());
  EXPECT_EQ(engine.argName(2), "c");
  const std::string missing = "/nonexistent/velmora2-facade.apx";
  const std::string err = stderrOf([&] { EXPECT_FALSE(engine.load(missing, AF::SEMIRING_WEIGHTED)); });
  // The reader reports the file, then the engine once more.
  EXPECT_EQ(err, "Error opening " + missing + "\nError opening " + missing + "\n");
  EXPECT_FALSE(engine.isInitialized());
  // The failed load asked for WEIGHTED, yet the semiring of the last good load stays, while the
  // framework and its argument names are gone.
  EXPECT_EQ(engine.getSemiring(), AF::SEMIRING_FUZZY);
  EXPECT_EQ(engine.argName(0), "");
  EXPECT_EQ(stderrOf([&] { EXPECT_EQ(engine.allStableExtensions(), nullptr); }), kNotInitialized);

  // A file with a line the reader refuses fails the same way; a good load
  // afterwards works again.
  TempFile bad("arg(a).\nthis is no fact\n");
  stderrOf([&] { EXPECT_FALSE(engine.load(bad.path(), AF::SEMIRING_DUNG)); });
  EXPECT_FALSE(engine.isInitialized());
  ASSERT_TRUE(engine.load(kMutual, AF::SEMIRING_DUNG));
  EXPECT_EQ(takeExtensions(engine, engine.allStableExtensions(), false), (Extensions{{{"a"}, ""}, {{"b"}, ""}}));
}

TEST(FacadeState, UnknownQueriedArgumentGivesTheEmptyAnswerAndLeavesTheEngineUsable) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kChain, AF::SEMIRING_DUNG));
  // The queries cover several semantics and both acceptance kinds, since each must report the
  // unknown name itself rather than answer NO.
  for (const auto& query : std::vector<std::function<std::string()>>{
           [&] { return engine.credulousStable("zz"); }, [&] { return engine.scepticalPreferred("zz"); },
           [&] { return engine.credulousGrounded("zz"); }, [&] { return engine.scepticalIdeal("zz"); },
           [&] { return engine.credulousStage("zz"); }, [&] { return engine.credulousPreferred("zz"); }}) {
    // The starting text differs from the expected empty string, so the check passes only if the
    // query really delivered an empty answer.
    std::string answer = "unset";
    EXPECT_EQ(stderrOf([&] { answer = query(); }), "Arg \"zz\" is not part of the AF definition\n");
    EXPECT_EQ(answer, "");
    // Asked after each failed query: c belongs to {a, c}, the one stable extension of the chain,
    // so the engine must still say YES.
    EXPECT_EQ(engine.credulousStable("c"), "YES");
  }
}

TEST(FacadeVerification, NamesTheFrameworkLacksOrRepeatsAreHandledAsSets) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kChain, AF::SEMIRING_DUNG));  // every semantics: {a, c}
  typedef bool (AFEngine::*Is)(std::vector<std::string>*);
  const Is kinds[] = {&AFEngine::isStableExtension, &AFEngine::isGroundedExtension, &AFEngine::isPreferredExtension,
                      &AFEngine::isIdealExtension, &AFEngine::isStageExtension};
  for (Is is : kinds) {
    // With {a, c} as the extension, repeated collapses to it and must pass. Dropping zz would turn
    // unknown into {a, c}, and reading zz as index 0 would turn unknownFirst into {a, c}; both
    // would then be accepted wrongly.
    std::vector<std::string> exact{"a", "c"}, repeated{"c", "a", "c"}, fewer{"a"}, more{"a", "b", "c"},
        unknown{"a", "c", "zz"}, onlyUnknown{"zz"}, unknownFirst{"zz", "c"};
    EXPECT_TRUE((engine.*is)(&exact));
    EXPECT_TRUE((engine.*is)(&repeated));
    EXPECT_FALSE((engine.*is)(&fewer));
    EXPECT_FALSE((engine.*is)(&more));
    // An unknown name is never read as the argument of index 0 (a).
    EXPECT_FALSE((engine.*is)(&unknown));
    EXPECT_FALSE((engine.*is)(&onlyUnknown));
    EXPECT_FALSE((engine.*is)(&unknownFirst));
  }
}

// a -> b -> c: the naive set {b} cannot be extended, yet its range misses a,
// so it is no stage extension; {a} is a preferred set that is no
// semi-stable one in a <-> b, b -> c, c -> c.
TEST(FacadeVerification, RangeMaximalityIsJudgedAgainstEveryExtension) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kChain, AF::SEMIRING_DUNG));
  std::vector<std::string> b{"b"};
  EXPECT_FALSE(engine.isStageExtension(&b));
  // Here {b} attacks a and c, so with itself it covers all three arguments. {a} attacks only b and
  // covers two, which is a strict part of that, so {a} is preferred but not semi-stable.
  TempFile af("arg(a).\narg(b).\narg(c).\natt(a,b).\natt(b,a).\natt(b,c).\natt(c,c).\n");
  // The second load replaces the chain in the same engine, so the sets below are judged in the new
  // framework.
  ASSERT_TRUE(engine.load(af.path(), AF::SEMIRING_DUNG));
  std::vector<std::string> a{"a"}, onlyB{"b"};
  EXPECT_TRUE(engine.isPreferredExtension(&a));
  EXPECT_FALSE(engine.isSemiStableExtension(&a));
  EXPECT_TRUE(engine.isSemiStableExtension(&onlyB));
}

TEST(FacadeVerification, NonEmptyExtensionNeverCopiesTheEmptyExtension) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kMutual, AF::SEMIRING_DUNG));  // grounded, ideal, eager: {}
  for (auto q : {&AFEngine::nonEmptyGroundedExtension, &AFEngine::nonEmptyIdealExtension,
                 &AFEngine::nonEmptyEagerExtension}) {
    ExtensionSet* set = (engine.*q)();
    // The set exists but is empty: the query ran and found no non-empty extension. Printing it
    // gives NO, as for a search for one extension that fails.
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->empty());
    EXPECT_EQ(stdoutOf([&] { engine.printResults(set); }), "NO\n");
    engine.freeResults(set);
  }
  // In a <-> b the empty set is the grounded extension and is admissible, since nothing in it can
  // be attacked. It is not stable, because it attacks neither a nor b.
  std::vector<std::string> none;
  EXPECT_TRUE(engine.isGroundedExtension(&none));
  EXPECT_FALSE(engine.isStableExtension(&none));
  EXPECT_TRUE(engine.isAdmissibleExtension(&none));
}

// A set of two records made by hand: the layouts follow the set's order.
struct TwoRecords {
  ExtensionSet set;
  TwoRecords() {
    auto* ab = new AF::ExtensionRecord(3);
    ab->members[0] = ab->members[1] = true;
    ab->cost = 0.5;
    auto* c = new AF::ExtensionRecord(3);
    c->members[2] = true;
    c->cost = 1.0;
    set.insert(ab);
    set.insert(c);
  }
  // Builds the text printResults should give for this set, without the line break. If {a, b} comes
  // first, cost and all records give [[a,b] cost:0.5,[c] cost:1], while firstOnly gives [a,b]
  // cost:0.5 without the outer brackets.
  std::string text(bool cost, bool firstOnly) const {
    std::string s;
    for (const AF::ExtensionRecord* r : set) {
      // Only the record for c has member 2 set, so this one flag tells the two records apart.
      const std::string one = r->members[2] ? std::string("[c]") + (cost ? " cost:1" : "")
                                            : std::string("[a,b]") + (cost ? " cost:0.5" : "");
      if (firstOnly) return one;
      s += (s.empty() ? "" : ",") + one;
    }
    return "[" + s + "]";
  }
};

TEST(FacadeResults, PrintResultsAndResultCountFollowTheLastQueryKind) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kChain, AF::SEMIRING_DUNG));
  // The engine prints and counts these records instead of its own results, so differences between
  // the rows come from the query kind alone.
  TwoRecords two;
  ExtensionSet empty;
  std::vector<std::string> names{"a"};
  // A row pairs a query with the behaviour it must leave behind in printResults and resultCount.
  // Queries that answer with a string or a bool return null here, since they have no set to free.
  struct Row {
    const char* what;
    std::function<ExtensionSet*()> query;  // its own result, freed after the checks
    std::string printed;
    std::string printedEmpty;
    int count;
  };
  // Four layouts follow from two choices: a list or a single extension, with or without costs.
  // Acceptance and verification leave nothing to print. The row with semiring 0 goes through the
  // graded signature, yet must print without costs.
  const Row rows[] = {
      {"all", [&] { return engine.allExtensions(AF::EXT_STABLE); }, two.text(false, false) + "\n",
       "[]\n", 2},
      {"one", [&] { return engine.oneExtension(AF::EXT_STABLE); }, two.text(false, true) + "\n", "NO\n",
       -1},
      {"acceptance", [&] { engine.acceptance(AF::EXT_STABLE, AF::TASK_CREDULOUS, "a"); return nullptr; }, "", "", -1},
      {"all with a semiring", [&] { return engine.allExtensions(1, AF::EXT_ALPHA_STABLE, 1, 1); },
       two.text(true, false) + "\n", "[]\n", 2},
      {"one with a semiring", [&] { return engine.oneExtension(1, AF::EXT_ALPHA_STABLE, 1, 1); },
       two.text(true, true) + "\n", "NO\n", -1},
      {"acceptance with a semiring",
       [&] { engine.acceptance(1, AF::EXT_ALPHA_STABLE, AF::TASK_CREDULOUS, "a", 1, 1); return nullptr; }, "", "", -1},
      {"verification", [&] { engine.isStableExtension(&names); return nullptr; }, "", "", -1},
      {"non-empty", [&] { return engine.nonEmpty(AF::EXT_STABLE); }, two.text(false, true) + "\n",
       "NO\n", -1},
      {"non-empty extension, DUNG", [&] { return engine.nonEmptyExtension(0, AF::EXT_GROUNDED, 1, 1); },
       two.text(false, true) + "\n", "NO\n", -1},
      {"non-empty with a semiring", [&] { return engine.nonEmpty(2, AF::EXT_ALPHA_STABLE, 1, 1); },
       two.text(true, true) + "\n", "NO\n", -1},
      {"non-empty extension with a semiring",
       [&] { return engine.nonEmptyExtension(2, AF::EXT_ALPHA_GROUNDED, 1, 1); },
       two.text(true, true) + "\n", "NO\n", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ExtensionSet* own = nullptr;
    // The query runs for its effect on the engine's kind; what it prints itself is discarded so
    // that it cannot mix with the checks.
    stderrOf([&] { stdoutOf([&] { own = row.query(); }); });
    EXPECT_EQ(stdoutOf([&] { engine.printResults(&two.set); }), row.printed);
    EXPECT_EQ(stdoutOf([&] { engine.printResults(&empty); }), row.printedEmpty);
    // A null result must print like an empty one: [] after a query for all extensions, NO after a
    // query for one.
    EXPECT_EQ(stdoutOf([&] { engine.printResults(nullptr); }), row.printedEmpty);
    EXPECT_EQ(engine.resultCount(&two.set), row.count);
    // For null the count is 0 after a query for all extensions and stays -1 after the other kinds.
    EXPECT_EQ(engine.resultCount(nullptr), row.count == -1 ? -1 : 0);
    // Freeing also ends the query kind, even when own is null as in the acceptance rows. The same
    // two records then print nothing and count as -1 until another query runs.
    engine.freeResults(own);
    EXPECT_EQ(engine.resultCount(&two.set), -1);
    EXPECT_EQ(stdoutOf([&] { engine.printResults(&two.set); }), "");
  }
  // These records came from the test, not from a query, and the set holds plain pointers, so they
  // are deleted here.
  for (AF::ExtensionRecord* r : two.set) delete r;
}

TEST(FacadeOptions, AccessorsConvertersAndReset) {
  AFEngine engine;
  // After construction: probo on, DUNG; the rest the settings' defaults.
  EXPECT_TRUE(engine.getProbo());
  EXPECT_EQ(engine.getSemiring(), AF::SEMIRING_DUNG);
  EXPECT_TRUE(engine.getQuiet());
  EXPECT_FALSE(engine.getPrint());
  EXPECT_FALSE(engine.getPrintCount());
  EXPECT_EQ(engine.getRequestedSolutions(), INT64_MAX);

  // The options checked above are now set to values other than their defaults, so a getter that
  // still returned the default would be noticed.
  engine.setPrint(true);
  engine.setStat(true);
  engine.setProbo(false);
  engine.setPercent(true);
  engine.setQuiet(false);
  engine.setPrintCount(true);
  engine.setRequestedSolutions(7);
  engine.setFactor(0.5);
  engine.setThreads(3);
  EXPECT_TRUE(engine.getPrint());
  EXPECT_TRUE(engine.getStat());
  EXPECT_FALSE(engine.getProbo());
  EXPECT_TRUE(engine.getPercent());
  EXPECT_FALSE(engine.getQuiet());
  EXPECT_TRUE(engine.getPrintCount());
  EXPECT_EQ(engine.getRequestedSolutions(), 7);
  EXPECT_EQ(engine.getFactor(), 0.5);
  EXPECT_EQ(engine.getThreads(), 3);
  engine.resetRequestedSolutions();
  EXPECT_EQ(engine.getRequestedSolutions(), INT64_MAX);

  // The heuristic converters give this value for a code they do not know. It sits next to INT_MIN,
  // which is itself accepted and kept.
  const int unknown = INT_MIN + 1;
  // Each row gives an input and the three values it must become. Input 4 is no semiring and
  // becomes 3, is kept as a variable heuristic, and is unknown as a value heuristic. Input 12 is
  // unknown to both heuristics.
  const struct {
    int given, semiring, var, val;
  } screened[] = {
      {0, 0, unknown, unknown},   {1, 1, 1, 1},     {2, 2, 2, 2},       {3, 3, 3, 3},        {4, 3, 4, unknown},
      {7, 3, 7, unknown},         {9, 3, 9, unknown}, {10, 3, 10, unknown}, {11, 3, 11, unknown}, {12, 3, unknown, unknown},
      {42, 3, unknown, unknown},  {-1, 3, unknown, unknown}, {INT_MIN, 3, INT_MIN, INT_MIN},
      {unknown, 3, unknown, unknown},
  };
  for (const auto& c : screened) {
    SCOPED_TRACE(c.given);
    engine.setSemiring(c.given);
    engine.setVarHeuristic(c.given);
    engine.setValHeuristic(c.given);
    EXPECT_EQ(engine.getSemiring(), c.semiring);
    EXPECT_EQ(engine.getVarHeuristic(), c.var);
    EXPECT_EQ(engine.getValHeuristic(), c.val);
    // Both directions must screen exactly as the setters do, so a converted value can be converted
    // again without changing.
    EXPECT_EQ(AFEngine::toInternalSemiring(c.given), c.semiring);
    EXPECT_EQ(AFEngine::toPublicSemiring(c.given), c.semiring);
    EXPECT_EQ(AFEngine::toInternalVarHeuristic(c.given), c.var);
    EXPECT_EQ(AFEngine::toPublicVarHeuristic(c.given), c.var);
    EXPECT_EQ(AFEngine::toInternalValHeuristic(c.given), c.val);
    EXPECT_EQ(AFEngine::toPublicValHeuristic(c.given), c.val);
  }
  // The last row left both heuristics at the unknown value, so these resets have something to
  // undo. They return to different defaults: VAR_AFC_MAX for variables, INT_MIN for values.
  engine.resetVarHeuristic();
  engine.resetValHeuristic();
  EXPECT_EQ(engine.getVarHeuristic(), AF::VAR_AFC_MAX);
  EXPECT_EQ(engine.getValHeuristic(), INT_MIN);

  // One is the cost of a set without any conflict and zero the worst cost. The order is reversed
  // between the semirings: 1 down to 0 for FUZZY, 0 up to the largest cost for WEIGHTED.
  EXPECT_EQ(AFEngine::fuzzyOne(), 1.0);
  EXPECT_EQ(AFEngine::fuzzyZero(), 0.0);
  EXPECT_EQ(AFEngine::weightedOne(), 0.0);
  EXPECT_EQ(AFEngine::weightedZero(), 3.4028234663852886e38);

  // The defaults of the settings record, not those after construction.
  engine.resetOptions();
  // Probo and the semiring differ from a new engine, which starts with true and DUNG. After a
  // reset the semiring is invalid until setSemiring or a load chooses one.
  EXPECT_FALSE(engine.getProbo());
  EXPECT_EQ(engine.getSemiring(), AF::SEMIRING_INVALID);
  EXPECT_FALSE(engine.getPrint());
  EXPECT_FALSE(engine.getStat());
  EXPECT_FALSE(engine.getPercent());
  EXPECT_TRUE(engine.getQuiet());
  EXPECT_FALSE(engine.getPrintCount());
  EXPECT_EQ(engine.getThreads(), 1);
  EXPECT_EQ(engine.getFactor(), AF::FACTOR_NOT_GIVEN);
}

// With printing on, a query prints as the command line does.
TEST(FacadeOptions, PrintingOptionsReachTheRun) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kChain, AF::SEMIRING_DUNG));
  engine.setPrint(true);
  engine.setPrintCount(true);
  engine.setProbo(false);
  ExtensionSet* set = nullptr;
  // The extension is printed as quoted names, then a blank line and the count. This output comes
  // from the query itself, without a call to printResults.
  EXPECT_EQ(stdoutOf([&] { set = engine.allStableExtensions(); }), "\"a c\"\n\n1 solution(s) found\n");
  engine.freeResults(set);
  // Turning quiet off adds the line that announces the question; the answer follows on a line of
  // its own.
  engine.setQuiet(false);
  EXPECT_EQ(stdoutOf([&] { engine.credulousStable("b"); }),
            "Checking credulous (stable) acceptance for argument b ..........\nNO\n");
  // Several threads search the same question.
  engine.setQuiet(true);
  engine.setPrint(false);
  engine.setPrintCount(false);
  // Four threads must still deliver the single preferred extension. Printing was turned off above.
  engine.setThreads(4);
  EXPECT_EQ(takeExtensions(engine, engine.allPreferredExtensions(), false), (Extensions{{{"a", "c"}, ""}}));
}

TEST(FacadeSemiring, CrispQueriesRunUnderDungAndKeepTheCurrentSemiring) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kMutual, AF::SEMIRING_FUZZY));
  EXPECT_EQ(engine.getSemiring(), AF::SEMIRING_FUZZY);
  EXPECT_EQ(takeExtensions(engine, engine.allStableExtensions(), false), (Extensions{{{"a"}, ""}, {{"b"}, ""}}));
  // The crisp query must not leave DUNG behind, since a later graded query in the current form
  // would then be answered as a crisp one.
  EXPECT_EQ(engine.getSemiring(), AF::SEMIRING_FUZZY);
}

// Under DUNG a graded query is the crisp query of its classical namesake,
// with the crisp kind; under another semiring it takes the graded kind.
TEST(FacadeSemiring, GradedQueriesUnderDungAreTheCrispOnes) {
  AFEngine engine;
  ASSERT_TRUE(engine.load(kChain, AF::SEMIRING_DUNG));
  // Printing these records right after a query reveals its kind: costs appear after a graded query
  // and are absent after a crisp one. The check has to come before the next query or freeResults,
  // since both change the kind.
  TwoRecords two;
  const std::string crispAll = two.text(false, false) + "\n";
  const std::string gradedAll = two.text(true, false) + "\n";
  std::vector<std::string> ac{"a", "c"}, b{"b"};

  // The first argument 0 is DUNG, so the thresholds 0.5 have no influence and the result is the
  // grounded extension {a, c}.
  ExtensionSet* set = engine.allAlphaGroundedExtensions(0, 0.5, 0.5);
  EXPECT_EQ(stdoutOf([&] { engine.printResults(&two.set); }), crispAll);
  EXPECT_EQ(takeExtensions(engine, set, false), (Extensions{{{"a", "c"}, ""}}));
  set = engine.allAlphaPreferredExtensions(0.5, 0.5);  // current form, semiring 0
  EXPECT_EQ(engine.resultCount(set), 1);
  EXPECT_EQ(takeExtensions(engine, set, false), (Extensions{{{"a", "c"}, ""}}));
  EXPECT_EQ(engine.credulousAlphaComplete("c", 0, 1, 1), "YES");
  EXPECT_EQ(engine.scepticalAlphaStable("b", 0, 1, 1), "NO");
  EXPECT_TRUE(engine.isAlphaStableExtension(&ac, 0, 1, 1));
  EXPECT_FALSE(engine.isAlphaAdmissibleExtension(&b, 0, 1, 1));
  set = engine.nonEmptyAlphaGroundedExtension(0, 1, 1);
  EXPECT_EQ(stdoutOf([&] { engine.printResults(&two.set); }), two.text(false, true) + "\n");
  EXPECT_EQ(takeExtensions(engine, set, false), (Extensions{{{"a", "c"}, ""}}));
  set = engine.oneAlphaConflictFreeExtension(0, 1, 1);
  // Only the size is checked, because the chain has several conflict-free sets and the search may
  // return any one of them.
  EXPECT_EQ(takeExtensions(engine, set, false).size(), 1u);

  // The current form follows setSemiring; the kind shows the graded query.
  engine.setSemiring(AF::SEMIRING_WEIGHTED);
  // From here only the kind is examined, not the extensions, so whatever the query writes to
  // stderr is discarded.
  stderrOf([&] { set = engine.allAlphaPreferredExtensions(0.5, 0.5); });
  EXPECT_EQ(stdoutOf([&] { engine.printResults(&two.set); }), gradedAll);
  engine.freeResults(set);
  // The explicit 2 is WEIGHTED, so even grounded, asked for a non-empty extension, must take the
  // layout of one record with its cost.
  stderrOf([&] { set = engine.nonEmptyAlphaGroundedExtension(2, 1, 1); });
  EXPECT_EQ(stdoutOf([&] { engine.printResults(&two.set); }), two.text(true, true) + "\n");
  engine.freeResults(set);
  // After resetOptions the semiring 3 is no DUNG: the graded query runs.
  engine.resetOptions();
  stderrOf([&] { set = engine.allAlphaStableExtensions(0.5, 0.5); });
  EXPECT_EQ(stdoutOf([&] { engine.printResults(&two.set); }), gradedAll);
  engine.freeResults(set);
  for (AF::ExtensionRecord* r : two.set) delete r;
}

// Two engines of one host, each on its own thread and framework, asking in
// a loop: every answer is the one each gets alone.
TEST(FacadeConcurrency, TwoEnginesOnTwoThreadsAnswerAsAlone) {
  // Each side lists its file, the search threads inside its engine, and the answers it gets alone.
  // The second side uses two search threads, so parallel searches inside an engine overlap with
  // the two host threads.
  const struct {
    std::string file;
    int threads;
    Extensions stable, preferred;
  } sides[] = {
      {kChain, 1, {{{"a", "c"}, ""}}, {{{"a", "c"}, ""}}},
      {kMutual, 2, {{{"a"}, ""}, {{"b"}, ""}}, {{{"a"}, ""}, {{"b"}, ""}}},
  };
  constexpr int kRounds = 100;
  // Each host thread writes only its own element, so the counters need no lock. Failures are
  // counted here and checked on the main thread.
  int wrong[2] = {0, 0};
  std::vector<std::thread> hosts;
  // The index is captured by value because the loop changes k while the threads are already
  // running; the tables outlive the threads, which are joined below.
  for (int k = 0; k < 2; k++)
    hosts.emplace_back([&, k] {
      AFEngine engine;
      if (!engine.load(sides[k].file, AF::SEMIRING_DUNG)) {
        // A failed load must not look like a run without errors, so the side is marked wrong
        // before the thread leaves.
        wrong[k] = kRounds;
        return;
      }
      engine.setQuiet(true);
      engine.setPrint(false);
      engine.setPrintCount(false);
      engine.setThreads(sides[k].threads);
      for (int round = 0; round < kRounds; round++) {
        // A round can add up to two errors, one for each semantics. The comparison covers the
        // whole result, so a missing set counts as wrong just as an extra one does.
        if (takeExtensions(engine, engine.allStableExtensions(), false) != sides[k].stable) wrong[k]++;
        if (takeExtensions(engine, engine.allPreferredExtensions(), false) != sides[k].preferred) wrong[k]++;
      }
    });
  // Joining comes before the counters are read, so the writes of both threads are complete and
  // visible to the checks.
  for (std::thread& h : hosts) h.join();
  EXPECT_EQ(wrong[0], 0);
  EXPECT_EQ(wrong[1], 0);
}

}  // namespace
