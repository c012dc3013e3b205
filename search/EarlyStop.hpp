// A stop object that a search's owner can trigger from another thread.
#pragma once

#include <gecode/search.hh>

#include <atomic>

namespace AF {

class EarlyStop : public Gecode::Search::Stop {
 public:
  bool stop(const Gecode::Search::Statistics&, const Gecode::Search::Options&) override { return requested.load(); }
  void request() { requested.store(true); }

 private:
  std::atomic<bool> requested{false};
};

}  // namespace AF
