// Stage questions on one argument against the definition, on rings with
// chords of up to two dozen arguments: frameworks mostly without a stable
// extension, whose stage extensions leave arguments out of their range in
// several places, so that the witness search climbs through local changes,
// searches the whole framework and seeks new candidates before it answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BruteForce.hpp"
#include "RandomFrameworks.hpp"
#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "search/AFSearchEngine.hpp"

namespace {

using namespace testaf;

constexpr uint64_t kSeed = 0x57a6e5ULL;
constexpr int kFrameworks = 60;
constexpr int kMaxReported = 5;

std::string answer(AF::DLFile& f, int task, int argument) {
  AF::Settings s;
  s.setExtensionCode(AF::EXT_STAGE);
  s.setTask(task);
  s.setSemiring(AF::SEMIRING_DUNG);
  s.setQuiet(true);
  s.setPrint(false);
  s.setPrintCount(false);
  s.setArgument(argName(argument));
  AF::AFSearchEngine engine(&f, &s);
  engine.solve();
  return engine.getStatus() == AF::SEARCH_OK ? engine.getAnswer() : "status " + std::to_string(engine.getStatus());
}

TEST(StageWitness, AnswersAsTheDefinitionOnRingsWithChords) {
  int reported = 0, withoutStable = 0;
  for (const Framework& af : smallWorldFrameworks(kFrameworks, kSeed, 16, 26)) {
    if (reported >= kMaxReported) break;
    const std::string path = ::testing::TempDir() + "velmora2_stage_" + std::to_string(getpid()) + ".apx";
    ASSERT_TRUE(writeApx(af, path));
    AF::DLFile f(path, 0);
    std::remove(path.c_str());
    ASSERT_TRUE(f.isLoaded()) << describe(af);
    const BruteForce bf(af);
    const Family stage = bf.extensions(AF::EXT_STAGE);
    if (bf.extensions(AF::EXT_STABLE).empty()) withoutStable++;
    for (int a = 0; a < af.numArgs && reported < kMaxReported; a++) {
      bool inSome = false, inAll = true;
      for (ArgSet s : stage) {
        inSome = inSome || has(s, a);
        inAll = inAll && has(s, a);
      }
      for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL}) {
        const std::string expected = (task == AF::TASK_CREDULOUS ? inSome : inAll) ? "YES" : "NO";
        const std::string got = answer(f, task, a);
        if (got == expected) continue;
        ADD_FAILURE() << describe(af) << "\n  " << (task == AF::TASK_CREDULOUS ? "credulous" : "sceptical")
                      << " acceptance of " << argName(a) << ": expected " << expected << ", got " << got
                      << "\n  stage extensions " << familyString(stage, af.numArgs);
        reported++;
      }
    }
  }
  // The frameworks reach the search that climbs, which a stable set skips.
  EXPECT_GE(withoutStable, kFrameworks / 2);
}

}  // namespace
