// The thread count must change no answer: on frameworks with hundreds of
// extensions, where the searches on several threads hand solutions and
// subtrees between the calling thread and the workers, every semantics lists
// the sets it lists with one thread and answers every question alike, with
// the threads started at once, after a head start cut short by its clock,
// and after the usual head start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BruteForce.hpp"
#include "LoadFramework.hpp"
#include "ManyExtensions.hpp"
#include "RecordingSettings.hpp"
#include "embedding/AFEngine.hpp"
#include "framework/DLFile.hpp"
#include "search/AFSearchEngine.hpp"
#include "search/ParallelSearch.hpp"

namespace {

using namespace testaf;

struct Semantics {
  int code;
  const char* name;
};

// The classical semantics, and the graded ones whose searches are ordered on
// set inclusion, under WEIGHTED with its defaults (no attack inside a set).
const Semantics kSemantics[] = {
    {AF::EXT_PREFERRED, "preferred"},       {AF::EXT_SEMISTABLE, "semistable"},
    {AF::EXT_STAGE, "stage"},               {AF::EXT_IDEAL, "ideal"},
    {AF::EXT_EAGER, "eager"},               {AF::EXT_ALPHA_PREFERRED, "weighted preferred"},
    {AF::EXT_ALPHA_STABLE, "weighted stable"}, {AF::EXT_STABLE, "stable"},
    {AF::EXT_COMPLETE, "complete"},         {AF::EXT_ADMISSIBLE, "admissible"},
    {AF::EXT_CONFLICTFREE, "conflictfree"}, {AF::EXT_GROUNDED, "grounded"},
};

const int kThreadCounts[] = {2, 3, 4, 8, 16};

// A thread count and a head start: 0 starts the threads at once, 1 lets the
// clock end the head start early in the search, and the usual one hands
// over at its clock or after its largest number of solutions.
struct Threads {
  int count;
  unsigned long headStart;
};

// Every thread count, and every head start with several of them.
const Threads kSchedule[] = {{2, AF::HEAD_START_MILLISECONDS}, {3, 1}, {4, 0}, {4, AF::HEAD_START_MILLISECONDS},
                             {8, 1}, {16, 0}, {16, AF::HEAD_START_MILLISECONDS}};

struct Query {
  const Semantics* semantics;
  int threads;
  unsigned long headStart;
};

std::string describe(const Query& r) {
  return std::string(r.semantics->name) + ", " + std::to_string(r.threads) + " thread(s), head start " +
         std::to_string(r.headStart) + " ms";
}

AF::Settings settingsFor(const Query& r, int task, const std::string& argument = "") {
  const int semiring = AF::Extension::isAlpha(r.semantics->code) ? AF::SEMIRING_WEIGHTED : AF::SEMIRING_DUNG;
  AF::Settings s = testaf::recordingSettings(r.semantics->code, task, semiring, argument);
  s.setThreads(r.threads);
  AF::headStartMilliseconds = r.headStart;
  return s;
}

// The listed sets as masks, sorted, repeats kept; at most limit of them.
std::vector<ArgSet> listing(AF::DLFile& af, const Query& r, long limit = AF::ALL_SOLUTIONS) {
  AF::Settings s = settingsFor(r, AF::TASK_ENUMERATE);
  s.setRequestedSolutions(limit);
  AF::AFSearchEngine engine(&af, &s);
  engine.solve();
  std::vector<ArgSet> sets;
  AF::ExtensionSet* results = engine.getResults();
  if (results == nullptr) return sets;
  for (const AF::ExtensionRecord* rec : *results) {
    ArgSet mask = 0;
    for (int64_t i = 0; i < rec->size && i < 32; i++)
      if (rec->members[i]) mask |= ArgSet(1) << i;
    sets.push_back(mask);
  }
  engine.deleteResults(results);
  std::sort(sets.begin(), sets.end());
  return sets;
}

std::string answer(AF::DLFile& af, const Query& r, int task, const std::string& argument) {
  AF::Settings s = settingsFor(r, task, argument);
  AF::AFSearchEngine engine(&af, &s);
  engine.solve();
  // Graded stable answers by its enumeration, which leaves a result set.
  engine.deleteResults(engine.getResults());
  return engine.getAnswer();
}

// Eight mutual attacks and t defended against a self-attacker only by
// itself: the 256 preferred sets all hold t, and a complete set without t
// lies right of each. A search on several threads once listed one of those
// too, for the usual head start ends after 256 sets and its last set never
// reached the found sets that rule out its subsets.
TEST(ThreadsHandOver, EightPairsAndAGuardAnswerAsTheDefinition) {
  const Framework shape = eightPairsAndGuard();
  const std::unique_ptr<AF::DLFile> dung = loadThroughFile(shape, "threads", AF::SEMIRING_DUNG);
  const std::unique_ptr<AF::DLFile> weighted = loadThroughFile(shape, "threads", AF::SEMIRING_WEIGHTED);
  ASSERT_NE(dung, nullptr);
  ASSERT_NE(weighted, nullptr);
  const BruteForce bf(shape);
  const Family preferred = bf.extensions(AF::EXT_PREFERRED);
  ASSERT_EQ(preferred.size(), 256u);
  const std::vector<ArgSet> expected(preferred.begin(), preferred.end());
  const std::vector<ArgSet> t{ArgSet(1) << 16};
  const std::string name = argName(16);
  // Every thread count after the usual head start, and the other head
  // starts with four threads.
  std::vector<Threads> runs{{4, 0}, {4, 1}};
  for (int threads : kThreadCounts) runs.push_back({threads, AF::HEAD_START_MILLISECONDS});
  for (const Threads& r : runs) {
    const Query pr{&kSemantics[0], r.count, r.headStart}, id{&kSemantics[3], r.count, r.headStart};
    const Query graded{&kSemantics[5], r.count, r.headStart};
    EXPECT_EQ(listing(*dung, pr), expected) << describe(pr);
    EXPECT_EQ(listing(*weighted, graded), expected) << describe(graded);
    EXPECT_EQ(listing(*dung, id), t) << describe(id);
    EXPECT_EQ(answer(*dung, pr, AF::TASK_SCEPTICAL, name), "YES") << describe(pr);
    EXPECT_EQ(answer(*dung, id, AF::TASK_CREDULOUS, name), "YES") << describe(id);
  }
  // A host program asks the same search through the engine.
  const std::string path = ::testing::TempDir() + "velmora2_handover_" + std::to_string(getpid()) + ".apx";
  ASSERT_TRUE(writeApx(shape, path));
  AF::AFEngine engine;
  const bool loaded = engine.load(path, AF::SEMIRING_DUNG);
  std::remove(path.c_str());
  ASSERT_TRUE(loaded);
  engine.setQuiet(true);
  engine.setPrint(false);
  engine.setPrintCount(false);
  for (int threads : kThreadCounts) {
    engine.setThreads(threads);
    AF::headStartMilliseconds = AF::HEAD_START_MILLISECONDS;
    AF::ExtensionSet* all = engine.allPreferredExtensions();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->size(), 256u) << threads << " threads";
    engine.freeResults(all);
    EXPECT_EQ(engine.scepticalPreferred(name), "YES") << threads << " threads";
  }
}

// 26 arguments with 768 preferred sets, on which preferred listed 769 with
// any thread count above one, and ideal the empty set where it is {a23}.
TEST(ThreadsHandOver, IdealOfAFrameworkOf768PreferredSetsIsA23) {
  AF::DLFile af(VELMORA2_FIXTURES "/threads_pr_extra.apx", AF::SEMIRING_DUNG);
  ASSERT_TRUE(af.isLoaded());
  const std::vector<ArgSet> a23{ArgSet(1) << af.getArgIndex("a23")};
  for (int threads : kThreadCounts) {
    const Query ideal{&kSemantics[3], threads, AF::HEAD_START_MILLISECONDS};
    EXPECT_EQ(listing(af, ideal), a23) << describe(ideal);
  }
}

// Eager takes the semi-stable extensions from the preferred ones where
// those are few, and from its own search past 32 of them. With x <-> y,
// y -> z and z attacking itself, {x} is preferred but not semi-stable ({y}
// covers z too), so eager is {y} beside the pairs, whose sides every
// intersection drops: with no pairs (2 preferred sets) and with nine (1,024).
TEST(EagerIntersection, AsTheDefinitionWithFewAndManyPreferredSets) {
  for (int pairs : {0, 9}) {
    std::set<std::pair<int, int>> att;
    addMutualPairs(att, pairs);
    const int x = 2 * pairs, y = x + 1, z = x + 2;
    att.insert({x, y});
    att.insert({y, x});
    att.insert({y, z});
    att.insert({z, z});
    const Framework shape = makeFramework(z + 1, att);
    const std::unique_ptr<AF::DLFile> af = loadThroughFile(shape, "threads", AF::SEMIRING_DUNG);
    ASSERT_NE(af, nullptr);
    const Family eager = BruteForce(shape).extensions(AF::EXT_EAGER);
    ASSERT_EQ(std::vector<ArgSet>(eager.begin(), eager.end()), std::vector<ArgSet>{ArgSet(1) << y});
    for (int threads : {1, 4}) {
      const Query q{&kSemantics[4], threads, AF::HEAD_START_MILLISECONDS};
      const std::string context = describe(q) + ", " + std::to_string(pairs) + " pairs";
      EXPECT_EQ(listing(*af, q), std::vector<ArgSet>{ArgSet(1) << y}) << context;
      EXPECT_EQ(answer(*af, q, AF::TASK_CREDULOUS, argName(y)), "YES") << context;
      EXPECT_EQ(answer(*af, q, AF::TASK_SCEPTICAL, argName(x)), "NO") << context;
    }
  }
}

// One semantics on one framework: the file above, or a generated framework
// of 20 to 40 arguments with many extensions.
struct Case {
  int generated;  // -1 for the file
  const Semantics* semantics;
};

std::string caseName(const Case& c) {
  std::string name = c.semantics->name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return (c.generated < 0 ? std::string("file_") : "framework" + std::to_string(c.generated) + "_") + name;
}

void PrintTo(const Case& c, std::ostream* os) { *os << caseName(c); }

std::vector<Case> cases() {
  std::vector<Case> all;
  for (int k = -1; k < 10; k++)
    for (const Semantics& s : kSemantics) all.push_back({k, &s});
  return all;
}

Framework generated(int k) {
  Rng rng(0x7e4dULL + static_cast<uint64_t>(k));
  const int size = 20 + rng.below(21);
  const int pairs = 5 + rng.below(4);
  return manyExtensionsFramework(rng, pairs, size);
}

class ThreadCount : public ::testing::TestWithParam<Case> {};

// Every listing and every answer for a few arguments on the schedule of
// thread counts and head starts, against one thread, and the listing with
// one thread against the definitions where they are cheap to try. A listing
// of more than kMaxListed sets with one thread (the conflict-free sets of
// these frameworks run to millions) is compared by its questions only.
TEST_P(ThreadCount, ListsAndAnswersAsWithOneThread) {
  constexpr std::size_t kMaxListed = 5000;
  const Case& c = GetParam();
  const Semantics& sem = *c.semantics;
  const int semiring = AF::Extension::isAlpha(sem.code) ? AF::SEMIRING_WEIGHTED : AF::SEMIRING_DUNG;
  std::unique_ptr<AF::DLFile> af;
  std::vector<std::string> arguments;
  std::string where = "threads_pr_extra.apx";
  if (c.generated < 0) {
    af = std::make_unique<AF::DLFile>(VELMORA2_FIXTURES "/threads_pr_extra.apx", semiring);
    arguments = {"a23", "a1", "a14", "a2"};
  } else {
    const Framework shape = generated(c.generated);
    af = loadThroughFile(shape, "threads", semiring);
    // A side of the first pair, an argument attacked from a pair or
    // guarded, and the last one made.
    arguments = {argName(0), argName(2 * 5), argName(shape.numArgs - 1)};
    where = describe(shape);
  }
  ASSERT_TRUE(af != nullptr && af->isLoaded()) << where;
  const Query one{&sem, 1, 0};
  const std::vector<ArgSet> expected = listing(*af, one, static_cast<long>(kMaxListed) + 1);
  if (c.generated >= 0 && semiring == AF::SEMIRING_DUNG && expected.size() <= kMaxListed) {
    const Framework shape = generated(c.generated);
    if (shape.numArgs <= 24) {
      const Family defined = BruteForce(shape).extensions(sem.code);
      EXPECT_EQ(expected, std::vector<ArgSet>(defined.begin(), defined.end())) << where << ": one thread";
    }
  }
  // An ideal-like question runs the whole outer search, as the listing
  // does, and asks whether the argument is in the one set listed: one
  // argument says enough there.
  if (sem.code == AF::EXT_IDEAL || sem.code == AF::EXT_EAGER) arguments.resize(1);
  std::vector<std::string> answers;
  for (const std::string& a : arguments)
    for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL}) answers.push_back(answer(*af, one, task, a));
  for (const Threads& t : kSchedule) {
    const Query r{&sem, t.count, t.headStart};
    if (expected.size() <= kMaxListed) {
      const std::vector<ArgSet> got = listing(*af, r);
      EXPECT_EQ(got, expected) << where << ": " << describe(r) << ": " << got.size() << " sets listed, "
                               << expected.size() << " with one thread";
    }
    std::size_t k = 0;
    for (const std::string& a : arguments)
      for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL})
        EXPECT_EQ(answer(*af, r, task, a), answers[k++])
            << where << ": " << describe(r) << ", " << (task == AF::TASK_CREDULOUS ? "credulous " : "sceptical ")
            << a;
  }
}

INSTANTIATE_TEST_SUITE_P(ManyExtensions, ThreadCount, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return caseName(info.param); });

}  // namespace
