#include "search/SearchRace.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>

#include "search/ClauseSolver.hpp"
#include "search/WorkerPool.hpp"

namespace AF {

namespace {

// What the lanes share: the first answer and its statistics, the first
// failure, and how many lanes still run.
class Race {
 public:
  explicit Race(int lanes)
      : running(lanes), start(std::chrono::steady_clock::now() + std::chrono::milliseconds(headStartMilliseconds)) {}

  void run(unsigned seed, const std::function<bool(Gecode::Search::Statistics&)>& question) {
    try {
      if (seed != 0 && answeredInHeadStart()) return end();
      ClauseSolver::Lane lane(seed, stop);
      Gecode::Search::Statistics s;
      const bool a = question(s);
      std::lock_guard<std::mutex> lock(guard);
      if (!answer) {
        answer = a;
        stat = s;
      }
      stop = true;
      answered.notify_all();
    } catch (const ClauseSolver::Stopped&) {
    } catch (...) {
      std::lock_guard<std::mutex> lock(guard);
      if (!failure) failure = std::current_exception();
    }
    end();
  }

  // Ends a lane, or one that never started.
  void end() {
    std::lock_guard<std::mutex> lock(guard);
    if (--running == 0) done.notify_all();
  }

  bool result(Gecode::Search::Statistics& out) {
    std::unique_lock<std::mutex> lock(guard);
    done.wait(lock, [this] { return running == 0; });
    if (!answer) std::rethrow_exception(failure);
    out = stat;
    return *answer;
  }

 private:
  // The other lanes start after the first has run alone for the head
  // start: most questions end within it, and on a framework of 77,717
  // attacks four lanes building their clauses at once took half as long
  // again as one.
  bool answeredInHeadStart() {
    std::unique_lock<std::mutex> lock(guard);
    return answered.wait_until(lock, start, [this] { return stop.load(); });
  }

  std::atomic<bool> stop{false};
  std::mutex guard;
  std::condition_variable answered;
  std::condition_variable done;
  int running;
  const std::chrono::steady_clock::time_point start;
  std::optional<bool> answer;
  Gecode::Search::Statistics stat;
  std::exception_ptr failure;
};

}  // namespace

bool firstAnswer(int threads, const std::function<bool(Gecode::Search::Statistics&)>& question,
                 Gecode::Search::Statistics& stat) {
  const int lanes = usableThreads(threads);
  if (lanes <= 1) return question(stat);
  Race race(lanes);
  for (int seed = 1; seed < lanes; seed++) {
    try {
      runOnPoolThread([&race, &question, seed] { race.run(static_cast<unsigned>(seed), question); });
    } catch (...) {
      // Fewer lanes race where a thread cannot start.
      race.end();
    }
  }
  race.run(0, question);
  return race.result(stat);
}

}  // namespace AF
