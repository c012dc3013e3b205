#include "search/WorkerPool.hpp"

#include <sched.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace AF {

namespace {

class WorkerPool {
 public:
  void run(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(guard);
    jobs.push_back(std::move(job));
    if (idle > 0) {
      idle--;
      jobReady.notify_one();
      return;
    }
    try {
      std::thread(&WorkerPool::serve, this).detach();
    } catch (...) {
      jobs.pop_back();
      throw;
    }
  }

 private:
  void serve() {
    std::unique_lock<std::mutex> lock(guard);
    while (true) {
      jobReady.wait(lock, [this] { return !jobs.empty(); });
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      job();
      // What the job holds goes before the thread waits again.
      job = nullptr;
      lock.lock();
      idle++;
    }
  }

  std::mutex guard;
  std::condition_variable jobReady;
  std::deque<std::function<void()>> jobs;
  // Waiting threads that no queued job is meant for: each job queued goes
  // to one of them or to a thread started for it.
  std::size_t idle = 0;
};

WorkerPool& pool() {
  // Never destroyed: its threads wait on it until the process ends.
  static WorkerPool* const shared = new WorkerPool;
  return *shared;
}

}  // namespace

void runOnPoolThread(std::function<void()> job) { pool().run(std::move(job)); }

int usableThreads(int requested) {
  // The processors this process may run on, which a CPU set or taskset can
  // make fewer than the machine's: more threads than those take turns, and
  // a race of four lanes on one processor took four times the time of one.
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) processors = CPU_COUNT(&allowed);
  if (processors > 0 && requested > processors) return processors;
  return requested;
}

}  // namespace AF
