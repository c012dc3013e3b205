#include "search/WorkerPool.hpp"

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
  const unsigned int machine = std::thread::hardware_concurrency();
  if (machine > 0 && requested > static_cast<int>(machine)) return static_cast<int>(machine);
  return requested;
}

}  // namespace AF
