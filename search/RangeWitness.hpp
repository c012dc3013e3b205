// Whether some extension of a range-ordered code (semi-stable, stage) holds
// an argument, or leaves it out, without listing the extensions.
#pragma once

#include <gecode/search.hh>

#include <memory>
#include <vector>

#include "models/Extension.hpp"

namespace AF {

// A short sequence of depth-first searches, each from a fresh copy of the
// posted model. A set that gives the argument its value (a candidate) is
// grown, range by range, until its range is maximal. If some set with the
// value has that maximal range, it is an extension; otherwise no extension
// has a range inside the maximal one, and later candidates must reach past
// it.
//
// Every step restarts from the root, so each search propagates its new floor
// before its first decision. Growing in the tree of the search that found the
// set instead keeps that search's early decisions, and on frameworks without
// a stable extension (a maximal range short of every argument) that search
// ran past 20 s on a hundred arguments, where these take milliseconds. The
// candidate grows without keeping the value: a growth that keeps it ends in a
// search that proves its range the largest with the value, and on
// small-world frameworks of a thousand arguments and more those proofs cost
// more than the extra candidates they save. The searches run on one thread:
// each is short, and which set a step meets decides the steps after it.
//
// The loop ends: each maximal range includes the range of a candidate that no
// earlier one includes (a candidate's range can equal an earlier maximal one
// only where a set with the value has that range), so no range is met twice.
template <class Model>
class RangeWitness {
 public:
  // base is the posted model; the searches run on copies of it, with options
  // for one thread.
  RangeWitness(Model& base, const Gecode::Search::Options& options)
      : base(base), options(options), failed(base.status() == Gecode::SS_FAILED) {
    this->options.clone = false;
  }

  // Whether some extension gives the argument at index the value (1 in, 0
  // out).
  bool exists(int index, int value) {
    if (failed) return false;
    const auto keep = [&](Model& m) { m.constrainArgument(index, value); };
    std::vector<ArgumentSet> ruledOut;
    while (true) {
      std::unique_ptr<Model> candidate = solve([&](Model& m) {
        keep(m);
        for (const ArgumentSet& r : ruledOut) m.postNotSubRangeOf(r);
      });
      if (!candidate) return false;
      ArgumentSet maximal = grown(candidate->orderingSet());
      if (solve([&](Model& m) {
            keep(m);
            m.postSupersetOf(maximal);
          }))
        return true;
      ruledOut.push_back(std::move(maximal));
    }
  }

  Gecode::Search::Statistics statistics() const { return stats; }

 private:
  // The first solution of the posted model with post applied, or null.
  template <class Post>
  std::unique_ptr<Model> solve(Post post) {
    std::unique_ptr<Model> root(static_cast<Model*>(base.clone()));
    post(*root);
    if (root->status() == Gecode::SS_FAILED) return nullptr;
    Gecode::DFS<Model> engine(root.release(), options);
    std::unique_ptr<Model> s(engine.next());
    stats += engine.statistics();
    return s;
  }

  // A range, grown by solutions whose range strictly includes it, until none
  // does.
  ArgumentSet grown(ArgumentSet range) {
    while (std::unique_ptr<Model> larger = solve([&](Model& m) { m.postStrictSupersetOf(range); }))
      range = larger->orderingSet();
    return range;
  }

  Model& base;
  Gecode::Search::Options options;
  const bool failed;
  Gecode::Search::Statistics stats;
};

}  // namespace AF
