// Lets a routine that has its answer end a parallel search.
#pragma once

#include <gecode/search.hh>

#include <atomic>

namespace AF {

// The parallel engines keep the solutions their workers found while the
// routine was busy, and free none of them when destroyed. A routine that
// leaves the search early therefore stops the workers and takes what is left
// (see AFSearchEngine::drain).
class EarlyStop : public Gecode::Search::Stop {
 public:
  bool stop(const Gecode::Search::Statistics&, const Gecode::Search::Options&) override { return requested.load(); }
  void request() { requested.store(true); }
  void reset() { requested.store(false); }

 private:
  std::atomic<bool> requested{false};
};

}  // namespace AF
