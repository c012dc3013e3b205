// Stage questions on one argument against the definition, on rings with
// chords of up to two dozen arguments: frameworks mostly without a stable
// extension, whose stage extensions leave arguments out of their range in
// several places, so that the witness search climbs through local changes,
// searches the whole framework and seeks new candidates before it answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BruteForce.hpp"
#include "LoadFramework.hpp"
#include "RandomFrameworks.hpp"
#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "models/Stage.hpp"
#include "search/AFSearchEngine.hpp"
#include "search/StageWitness.hpp"

namespace {

using namespace testaf;

constexpr uint64_t kSeed = 0x57a6e5ULL;
constexpr int kFrameworks = 60;
constexpr int kMaxReported = 5;

AF::Settings stageSettings(int task, int argument) {
  AF::Settings s;
  s.setExtensionCode(AF::EXT_STAGE);
  s.setTask(task);
  s.setSemiring(AF::SEMIRING_DUNG);
  s.setQuiet(true);
  s.setPrint(false);
  s.setPrintCount(false);
  s.setArgument(argName(argument));
  return s;
}

// Calls check(framework, its file, its stage extensions, reported) for each
// framework until kMaxReported faults are reported; returns how many of the
// frameworks have no stable extension.
template <class Check>
int forEachFramework(const std::vector<Framework>& frameworks, Check check) {
  int reported = 0, withoutStable = 0;
  for (const Framework& af : frameworks) {
    if (reported >= kMaxReported) break;
    const std::unique_ptr<AF::DLFile> f = loadThroughFile(af, "stage");
    if (!f) {
      ADD_FAILURE() << describe(af) << "\n  does not load";
      break;
    }
    const BruteForce bf(af);
    if (bf.extensions(AF::EXT_STABLE).empty()) withoutStable++;
    check(af, *f, bf.extensions(AF::EXT_STAGE), reported);
  }
  return withoutStable;
}

std::string answer(AF::DLFile& f, int task, int argument) {
  AF::Settings s = stageSettings(task, argument);
  AF::AFSearchEngine engine(&f, &s);
  engine.solve();
  return engine.getStatus() == AF::SEARCH_OK ? engine.getAnswer() : "status " + std::to_string(engine.getStatus());
}

TEST(StageWitness, AnswersAsTheDefinitionOnRingsWithChords) {
  const int withoutStable = forEachFramework(
      smallWorldFrameworks(kFrameworks, kSeed, 16, 26),
      [](const Framework& af, AF::DLFile& f, const Family& stage, int& reported) {
        for (int a = 0; a < af.numArgs && reported < kMaxReported; a++) {
          const auto [inSome, inAll] = membershipOf(stage, a);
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
      });
  // The frameworks reach the search that climbs, which a stable set skips.
  EXPECT_GE(withoutStable, kFrameworks / 2);
}

// Both values straight from the witness, on random frameworks with
// self-attacks and mutual attacks beside the rings: the clauses of a
// self-attacking argument and of an argument in no conflict at all.
TEST(StageWitness, SomeExtensionWithOrWithoutEachArgument) {
  std::vector<Framework> frameworks = testFrameworks(kFrameworks, kSeed + 1);
  for (const Framework& af : smallWorldFrameworks(kFrameworks / 4, kSeed + 2, 12, 18)) frameworks.push_back(af);
  forEachFramework(frameworks, [&](const Framework& af, AF::DLFile& f, const Family& stage, int& reported) {
    for (int a = 0; a < af.numArgs && reported < kMaxReported; a++)
      for (int value : {0, 1}) {
        bool expected = false;
        for (ArgSet s : stage) expected = expected || has(s, a) == (value == 1);
        Gecode::Search::Statistics stats;
        if (AF::stageExtensionExists(f, a, value, stats) == expected) continue;
        ADD_FAILURE() << describe(af) << "\n  an extension " << (value ? "with " : "without ") << argName(a)
                      << ": expected " << (expected ? "one" : "none") << "\n  stage extensions "
                      << familyString(stage, af.numArgs);
        reported++;
      }
  });
}

}  // namespace
