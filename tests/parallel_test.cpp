// Parallel branch and bound can hand back a set before the solution that
// strictly dominates it; the listed extensions must not depend on that.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/DLFile.hpp"
#include "search/AFSearchEngine.hpp"

namespace {

typedef std::set<std::vector<bool>> Extensions;

Extensions listExtensions(AF::DLFile& af, int code, int threads) {
  AF::Settings s;
  s.setExtensionCode(code);
  s.setTask(AF::TASK_ENUMERATE);
  s.setSemiring(AF::SEMIRING_DUNG);
  s.setThreads(threads);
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

}  // namespace
