// The pool that the searches on several threads run on: each job queued
// gets a thread of its own at once, and the threads serve job after job.
#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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

// A thread held to one processor gets one thread for any request, as a run
// under taskset or a CPU set would: more would only take turns.
TEST(WorkerPoolThreads, UsableThreadsAreTheProcessorsThisThreadMayRunOn) {
  int one = 0;
  std::thread held([&] {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(0, &only);
    if (sched_setaffinity(0, sizeof(only), &only) != 0) return;
    one = AF::usableThreads(8);
  });
  held.join();
  if (one == 0) GTEST_SKIP() << "the thread cannot be held to processor 0";
  EXPECT_EQ(one, 1);
}

}  // namespace
