// The pool that the searches on several threads run on: each job queued
// gets a thread of its own at once, and the threads serve job after job.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "search/WorkerPool.hpp"

namespace {

struct Meeting {
  std::mutex guard;
  std::condition_variable changed;
  int started = 0;
  int ended = 0;
};

// Each job waits until all of its round have started, so a pool that gave
// two of them to one thread, or left one queued behind a running job, would
// hang here. The rounds grow and shrink, so that later ones are served by
// the threads of earlier ones as well as new ones.
TEST(WorkerPoolThreads, EveryJobRunsWhileTheOthersOfItsRoundWait) {
  for (int round = 0; round < 60; round++) {
    const int jobs = 1 + (round * 5) % 9;
    auto meeting = std::make_shared<Meeting>();
    for (int j = 0; j < jobs; j++)
      AF::runOnPoolThread([meeting, jobs] {
        std::unique_lock<std::mutex> lock(meeting->guard);
        meeting->started++;
        meeting->changed.notify_all();
        meeting->changed.wait(lock, [&] { return meeting->started == jobs; });
        meeting->ended++;
        meeting->changed.notify_all();
      });
    std::unique_lock<std::mutex> lock(meeting->guard);
    ASSERT_TRUE(meeting->changed.wait_for(lock, std::chrono::seconds(60), [&] { return meeting->ended == jobs; }))
        << "round " << round << ": " << meeting->started << " of " << jobs << " jobs started";
  }
}

}  // namespace
