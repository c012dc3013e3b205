// Races of clause searches: the first answer wins, the other lanes give up
// and every lane has ended when the race returns; a failure comes out only
// where no lane answered.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "search/ClauseSolver.hpp"
#include "search/SearchRace.hpp"
#include "search/WorkerPool.hpp"

namespace {

using AF::Literal;

// n pigeons in n - 1 holes: no search answers it quickly.
void addPigeons(AF::ClauseSolver& solver, int n) {
  const int holes = n - 1;
  const auto in = [holes](int p, int h) { return AF::positive(p * holes + h); };
  for (int v = 0; v < n * holes; v++) solver.newVariable();
  for (int p = 0; p < n; p++) {
    std::vector<Literal> somewhere;
    for (int h = 0; h < holes; h++) somewhere.push_back(in(p, h));
    solver.addClause(somewhere);
  }
  for (int h = 0; h < holes; h++)
    for (int p = 0; p < n; p++)
      for (int q = p + 1; q < n; q++) solver.addClause({AF::negation(in(p, h)), AF::negation(in(q, h))});
}

TEST(SearchRaceThreads, ASolverOfAStoppedLaneGivesUpAndAnOtherOneSearches) {
  std::atomic<bool> stop{false};
  {
    AF::ClauseSolver::Lane lane(3, stop);
    AF::ClauseSolver solver(AF::ClauseSolver::ANY);
    addPigeons(solver, 12);
    stop = true;
    EXPECT_THROW(solver.solve({}), AF::ClauseSolver::Stopped);
    EXPECT_THROW(solver.addClause({AF::positive(0)}), AF::ClauseSolver::Stopped);
  }
  // Outside the lane a solver searches to the end.
  AF::ClauseSolver solver;
  addPigeons(solver, 6);
  EXPECT_FALSE(solver.solve({}));
}

// The lane on the calling thread never answers: it searches until the
// answer of another lane stops it. Every lane that started has ended when
// the race returns.
TEST(SearchRaceThreads, TheFirstAnswerEndsTheOtherLanes) {
  if (AF::usableThreads(4) < 2) GTEST_SKIP() << "one lane races on one processor";
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> started{0}, ended{0};
  std::atomic<bool> callerEnded{false};
  Gecode::Search::Statistics stat;
  const bool answer = AF::firstAnswer(
      4,
      [&](Gecode::Search::Statistics& s) {
        started++;
        struct Count {
          std::atomic<int>& n;
          ~Count() { n++; }
        } count{ended};
        if (std::this_thread::get_id() != caller) {
          s.fail = 7;
          return true;
        }
        struct Mark {
          std::atomic<bool>& flag;
          ~Mark() { flag = true; }
        } mark{callerEnded};
        AF::ClauseSolver solver(AF::ClauseSolver::ANY);
        addPigeons(solver, 14);
        return solver.solve({});
      },
      stat);
  EXPECT_TRUE(answer);
  EXPECT_EQ(stat.fail, 7u);
  EXPECT_TRUE(callerEnded.load());
  EXPECT_EQ(started.load(), ended.load());
}

TEST(SearchRaceThreads, AFailureComesOutOnlyWhereNoLaneAnswers) {
  const std::thread::id caller = std::this_thread::get_id();
  Gecode::Search::Statistics stat;
  EXPECT_THROW(AF::firstAnswer(
                   4, [](Gecode::Search::Statistics&) -> bool { throw std::runtime_error("every lane"); }, stat),
               std::runtime_error);
  if (AF::usableThreads(4) < 2) return;
  const bool answer = AF::firstAnswer(
      4,
      [&](Gecode::Search::Statistics&) -> bool {
        if (std::this_thread::get_id() == caller) throw std::bad_alloc();
        return false;
      },
      stat);
  EXPECT_FALSE(answer);
}

}  // namespace
