// Times of the semi-stable, ideal and eager answers of questions about one
// argument.
//
//   velmora2_range_questions FILE [K]
//       for credulous and sceptical semi-stable, ideal and eager, the
//       questions about K arguments (default 6) spread over the framework:
//       one line each with the answer, the wall time of the question in the
//       process and the conflicts of its searches;
//   velmora2_range_questions FILE CODE TASK INDEX
//       one question, for whole-process timings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "search/IdealQuestions.hpp"
#include "search/SemiStableQuestions.hpp"

namespace {

bool answer(const AF::DLFile& af, int code, int task, int index, AF::ClauseSolver::Counts& counts) {
  if (code == AF::EXT_IDEAL) return AF::idealContains(af, index, counts);
  if (code == AF::EXT_EAGER) return AF::eagerContains(af, index, counts);
  return task == AF::TASK_CREDULOUS ? AF::semiStableCredulous(af, index, counts)
                                    : AF::semiStableSceptical(af, index, counts);
}

void ask(const AF::DLFile& af, int code, int task, int index) {
  AF::ClauseSolver::Counts counts;
  const auto start = std::chrono::steady_clock::now();
  const bool yes = answer(af, code, task, index, counts);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("code=%d task=%d arg=%d answer=%s seconds=%.4f conflicts=%lu decisions=%lu\n", code, task, index,
              yes ? "YES" : "NO", took.count(), counts.conflicts, counts.decisions);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s FILE [K] | FILE CODE TASK INDEX\n", argv[0]);
    return 2;
  }
  const AF::DLFile af(argv[1]);
  if (!af.isLoaded() || af.getNumArgs() == 0) {
    std::fprintf(stderr, "%s: no framework read\n", argv[1]);
    return 1;
  }
  std::printf("file=%s arguments=%d attacks=%d\n", argv[1], af.getNumArgs(), af.getNumAttacks());
  if (argc == 5) {
    const int code = std::atoi(argv[2]), index = std::atoi(argv[4]);
    if (code != AF::EXT_SEMISTABLE && code != AF::EXT_IDEAL && code != AF::EXT_EAGER) {
      std::fprintf(stderr, "code %d: not semi-stable, ideal or eager\n", code);
      return 2;
    }
    if (index < 0 || index >= af.getNumArgs()) {
      std::fprintf(stderr, "no argument %d\n", index);
      return 1;
    }
    ask(af, code, std::atoi(argv[3]), index);
    return 0;
  }
  const int k = argc == 3 ? std::max(1, std::atoi(argv[2])) : 6;
  const std::pair<int, int> questions[] = {{AF::EXT_SEMISTABLE, AF::TASK_CREDULOUS},
                                           {AF::EXT_SEMISTABLE, AF::TASK_SCEPTICAL},
                                           {AF::EXT_IDEAL, AF::TASK_CREDULOUS},
                                           {AF::EXT_EAGER, AF::TASK_CREDULOUS}};
  for (const auto& [code, task] : questions)
    for (int q = 0; q < k; q++) ask(af, code, task, static_cast<int>(static_cast<long>(q) * af.getNumArgs() / k));
  return 0;
}
