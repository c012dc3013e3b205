// Times of the clause answers of credulous and sceptical questions.
//
//   velmora2_clause_questions FILE [K]
//       for the admissible, complete, preferred and stable semantics and
//       both tasks, the questions about K arguments (default 6) spread over
//       the framework: one line each with the answer, the wall time of the
//       question in the process and the conflicts of its searches;
//   velmora2_clause_questions FILE CODE TASK INDEX
//       one question, for whole-process timings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <time.h>

#include "framework/DLFile.hpp"
#include "framework/Settings.hpp"
#include "search/ClauseQuestions.hpp"

namespace {

// The process's CPU time: under a loaded machine, less noisy than the wall.
double cpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

void ask(const AF::DLFile& af, int code, int task, int index) {
  AF::ClauseSolver::Counts counts;
  const double start = cpuSeconds();
  const bool yes = AF::clauseAccepted(af, code, task, index, counts);
  std::printf("code=%d task=%d arg=%d name=%s answer=%s seconds=%.4f conflicts=%lu decisions=%lu propagations=%lu\n",
              code, task, index, af.getArgName(index).c_str(), yes ? "YES" : "NO", cpuSeconds() - start,
              counts.conflicts, counts.decisions, counts.propagations);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s FILE [K] | FILE CODE TASK INDEX\n", argv[0]);
    return 2;
  }
  // A line as each question ends, into a pipe too.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const double start = cpuSeconds();
  const AF::DLFile af(argv[1]);
  if (!af.isLoaded() || af.getNumArgs() == 0) {
    std::fprintf(stderr, "%s: no framework read\n", argv[1]);
    return 1;
  }
  std::printf("file=%s arguments=%d attacks=%d read_seconds=%.4f\n", argv[1], af.getNumArgs(), af.getNumAttacks(),
              cpuSeconds() - start);
  if (argc == 5) {
    const int index = std::atoi(argv[4]);
    if (index < 0 || index >= af.getNumArgs()) {
      std::fprintf(stderr, "no argument %d\n", index);
      return 1;
    }
    ask(af, std::atoi(argv[2]), std::atoi(argv[3]), index);
    return 0;
  }
  const int k = argc == 3 ? std::max(1, std::atoi(argv[2])) : 6;
  for (int code : {AF::EXT_ADMISSIBLE, AF::EXT_COMPLETE, AF::EXT_PREFERRED, AF::EXT_STABLE})
    for (int task : {AF::TASK_CREDULOUS, AF::TASK_SCEPTICAL})
      for (int q = 0; q < k; q++) ask(af, code, task, static_cast<int>(static_cast<long>(q) * af.getNumArgs() / k));
  return 0;
}
