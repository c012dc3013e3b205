// Parallel branch and bound can hand back a set before the solution that
// strictly dominates it; the listed extensions must not depend on that, and
// a search split over threads must end as the sequential one does.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/DLFile.hpp"
#include "search/AFSearchEngine.hpp"
#include "search/ParallelSearch.hpp"

namespace {

typedef std::set<std::vector<bool>> Extensions;

// headStart 0 starts the threads at once, so the small fixtures reach them.
Extensions listExtensions(AF::DLFile& af, int code, int threads, unsigned long headStart = 0) {
  AF::Settings s;
  s.setExtensionCode(code);
  s.setTask(AF::TASK_ENUMERATE);
  s.setSemiring(AF::SEMIRING_DUNG);
  s.setThreads(threads);
  AF::headStartMilliseconds = headStart;
  AF::AFSearchEngine engine(&af, &s);
  engine.solve();
  EXPECT_EQ(engine.getStatus(), AF::SEARCH_OK);
  Extensions found;
  AF::ExtensionSet* results = engine.getResults();
  for (const AF::ExtensionRecord* r : *results) {
    const bool fresh = found.insert(std::vector<bool>(r->members, r->members + r->size)).second;
    EXPECT_TRUE(fresh) << "an extension was listed twice";
  }
  engine.deleteResults(results);
  return found;
}

TEST(ParallelThreads, RangeAndSubsetOrderedSemanticsIgnoreTheThreadCount) {
  AF::DLFile af(VELMORA2_FIXTURES "/parallel_stage.apx", 0);
  ASSERT_TRUE(af.isLoaded());
  for (int code : {AF::EXT_STAGE, AF::EXT_SEMISTABLE, AF::EXT_PREFERRED, AF::EXT_IDEAL, AF::EXT_EAGER}) {
    const Extensions sequential = listExtensions(af, code, 1);
    // The race shows only now and then: repeat the parallel search.
    for (int run = 0; run < 5; run++) EXPECT_EQ(listExtensions(af, code, 8), sequential) << "code " << code;
  }
}

// Frameworks on which the split search used to run on without end: stage
// with two threads on one of a hundred arguments with many odd cycles, and
// semi-stable and stage with four on a stable-extension benchmark shape. A
// hang shows as the test's timeout.
TEST(ParallelThreads, EndsWithTheSequentialAnswersOnHardShapes) {
  const struct {
    const char* file;
    std::vector<int> codes;
  } cases[] = {
      {"parallel_stage_cycles.apx", {AF::EXT_STAGE, AF::EXT_SEMISTABLE, AF::EXT_PREFERRED, AF::EXT_EAGER}},
      {"parallel_stb.apx", {AF::EXT_STAGE, AF::EXT_SEMISTABLE, AF::EXT_PREFERRED, AF::EXT_IDEAL}},
  };
  for (const auto& c : cases) {
    AF::DLFile af(std::string(VELMORA2_FIXTURES "/") + c.file, 0);
    ASSERT_TRUE(af.isLoaded()) << c.file;
    for (int code : c.codes) {
      const Extensions sequential = listExtensions(af, code, 1);
      for (int threads : {2, 4, 8})
        // A head start of a millisecond hands some sets over before the
        // threads search the rest.
        for (unsigned long headStart : {0UL, 1UL})
          EXPECT_EQ(listExtensions(af, code, threads, headStart), sequential)
              << c.file << ", code " << code << ", " << threads << " threads, head start " << headStart;
    }
  }
}

// A cut-down traffic framework (three odd cycles among 43 arguments) on
// which stage, branching on the range first, ran on without end with every
// thread count: its three stage extensions follow, component by component,
// from the definition.
TEST(ParallelThreads, StageOnOddCyclesEndsWithEveryThreadCount) {
  AF::DLFile af(VELMORA2_FIXTURES "/parallel_stage_traffic.apx", 0);
  ASSERT_TRUE(af.isLoaded());
  for (int code : {AF::EXT_STAGE, AF::EXT_SEMISTABLE, AF::EXT_EAGER}) {
    const Extensions sequential = listExtensions(af, code, 1);
    if (code == AF::EXT_STAGE) {
      EXPECT_EQ(sequential.size(), 3u);
    }
    for (int threads : {2, 4, 8}) EXPECT_EQ(listExtensions(af, code, threads), sequential) << "code " << code << ", " << threads;
  }
}

// Acceptance with threads answers as with one, whether one witness settles it
// or the whole search has to run.
TEST(ParallelThreads, AcceptanceAnswersAsWithOneThread) {
  AF::DLFile af(VELMORA2_FIXTURES "/parallel_stb.apx", 0);
  ASSERT_TRUE(af.isLoaded());
  const std::vector<std::string> names = {af.getArgName(0), af.getArgName(1), af.getArgName(200)};
  for (int code : {AF::EXT_COMPLETE, AF::EXT_PREFERRED, AF::EXT_SEMISTABLE, AF::EXT_STAGE}) {
    for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL}) {
      for (const std::string& name : names) {
        std::string answers[2];
        for (int t = 0; t < 2; t++) {
          AF::Settings s;
          s.setExtensionCode(code);
          s.setTask(task);
          s.setArgument(name);
          s.setSemiring(AF::SEMIRING_DUNG);
          s.setThreads(t == 0 ? 1 : 4);
          AF::headStartMilliseconds = 0;
          AF::AFSearchEngine engine(&af, &s);
          engine.solve();
          answers[t] = engine.getAnswer();
        }
        EXPECT_EQ(answers[1], answers[0]) << "code " << code << ", task " << task << ", argument " << name;
      }
    }
  }
}

}  // namespace
