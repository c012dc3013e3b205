// Search on several threads by splitting the search space into cubes.
#pragma once

#include <gecode/search.hh>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "search/EarlyStop.hpp"

namespace AF {

// The engine interface of Gecode::DFS and Gecode::BAB (next, statistics) over
// Engine<Model>. With one thread it is that engine. With more, the library's
// own parallel engines are not used: under load they can end a search while
// a worker still holds stolen work, and so lose solutions. Instead the
// membership of the first unassigned arguments is fixed in every way, and
// each of these cubes is searched by a sequential engine on one of the
// threads; the cubes partition the solutions, so each is found exactly once.
// Solutions are handed to the calling thread through a bounded queue.
template <template <class> class Engine, class Model>
class ParallelSearch {
 public:
  ParallelSearch(Model* model, const Gecode::Search::Options& options) {
    const int threads = static_cast<int>(options.threads);
    if (threads <= 1) {
      single.reset(new Engine<Model>(model, options));
      return;
    }
    sequential = options;
    sequential.threads = 1;
    sequential.stop = &stopper;
    capacity = 64 * static_cast<std::size_t>(threads);
    if (model->status() == Gecode::SS_FAILED) return;
    root.reset(static_cast<Model*>(model->clone()));
    // Enough cubes for the threads to balance their work.
    int splits = 2;
    while ((1 << splits) < 8 * threads) splits++;
    cubeArguments = root->unassignedArguments(splits);
    cubes = 1 << cubeArguments.size();
    running = threads;
    for (int t = 0; t < threads; t++) workers.emplace_back(&ParallelSearch::work, this);
  }

  ~ParallelSearch() {
    {
      std::lock_guard<std::mutex> lock(guard);
      closing = true;
    }
    stopper.request();
    spaceFree.notify_all();
    for (std::thread& w : workers) w.join();
    for (Model* s : queue) delete s;
  }

  ParallelSearch(const ParallelSearch&) = delete;
  ParallelSearch& operator=(const ParallelSearch&) = delete;

  // The next solution, owned by the caller, or null when the search is over.
  Model* next() {
    if (single) return single->next();
    std::unique_lock<std::mutex> lock(guard);
    solutionReady.wait(lock, [this] { return !queue.empty() || running == 0 || failure; });
    if (failure) std::rethrow_exception(failure);
    if (queue.empty()) return nullptr;
    Model* s = queue.front();
    queue.pop_front();
    spaceFree.notify_one();
    return s;
  }

  // The statistics of the cubes searched so far.
  Gecode::Search::Statistics statistics() const {
    if (single) return single->statistics();
    std::lock_guard<std::mutex> lock(guard);
    return total;
  }

 private:
  void work() {
    try {
      for (int cube = nextCube++; cube < cubes && !isClosing(); cube = nextCube++) searchCube(cube);
    } catch (...) {
      std::lock_guard<std::mutex> lock(guard);
      if (!failure) failure = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(guard);
    running--;
    solutionReady.notify_all();
  }

  void searchCube(int cube) {
    std::unique_ptr<Model> space;
    {
      // Cloning writes forwarding pointers into the source.
      std::lock_guard<std::mutex> lock(cloneGuard);
      space.reset(static_cast<Model*>(root->clone()));
    }
    // Cube 0 holds every fixed argument in: the maximum-first semantics meet
    // their large sets early.
    for (std::size_t j = 0; j < cubeArguments.size(); j++)
      space->constrainArgument(cubeArguments[j], (cube >> j) & 1 ? 0 : 1);
    space->constrainByFound();
    Engine<Model> engine(space.get(), sequential);
    space.reset();
    while (Model* s = engine.next()) {
      std::unique_lock<std::mutex> lock(guard);
      spaceFree.wait(lock, [this] { return queue.size() < capacity || closing; });
      if (closing) {
        delete s;
        break;
      }
      queue.push_back(s);
      solutionReady.notify_one();
    }
    std::lock_guard<std::mutex> lock(guard);
    total += engine.statistics();
  }

  bool isClosing() {
    std::lock_guard<std::mutex> lock(guard);
    return closing;
  }

  std::unique_ptr<Engine<Model>> single;
  Gecode::Search::Options sequential;
  EarlyStop stopper;
  std::unique_ptr<Model> root;
  std::vector<int> cubeArguments;
  int cubes = 0;
  std::atomic<int> nextCube{0};
  std::vector<std::thread> workers;

  mutable std::mutex guard;  // everything below
  std::mutex cloneGuard;
  std::condition_variable solutionReady;
  std::condition_variable spaceFree;
  std::deque<Model*> queue;
  std::size_t capacity = 0;
  int running = 0;
  bool closing = false;
  std::exception_ptr failure;
  Gecode::Search::Statistics total;
};

}  // namespace AF
