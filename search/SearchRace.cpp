#include "search/SearchRace.hpp"

#include <atomic>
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
  explicit Race(int lanes) : running(lanes) {}

  void run(unsigned seed, const std::function<bool(Gecode::Search::Statistics&)>& question) {
    try {
      ClauseSolver::Lane lane(seed, stop);
      Gecode::Search::Statistics s;
      const bool a = question(s);
      std::lock_guard<std::mutex> lock(guard);
      if (!answer) {
        answer = a;
        stat = s;
      }
      stop = true;
    } catch (const ClauseSolver::Stopped&) {
    } catch (...) {
      std::lock_guard<std::mutex> lock(guard);
      if (!failure) failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(guard);
    if (--running == 0) done.notify_all();
  }

  // A lane that never started counts as ended.
  void cancel() {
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
  std::atomic<bool> stop{false};
  std::mutex guard;
  std::condition_variable done;
  int running;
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
      race.cancel();
    }
  }
  race.run(0, question);
  return race.result(stat);
}

}  // namespace AF
