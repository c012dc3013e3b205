// Depth-first search of one subproblem of an ordered search split over
// threads.
#pragma once

#include <gecode/search.hh>

#include <algorithm>
#include <memory>
#include <vector>

#include "models/Extension.hpp"

namespace AF {

// One branching decision: decision variable k of the model takes value, by
// the alternative of that number of its choice.
struct Decision {
  int variable;
  int value;
  int alternative;
};

// What a search that can hand part of its tree to an idle thread asks of
// its owner: whether some thread waits for work, and to take the subtree
// reached by a list of decisions from the root of the search.
class WorkRequest {
 public:
  virtual ~WorkRequest() = default;
  virtual bool wanted() const = 0;
  virtual void take(const std::vector<Decision>& decisions) = 0;
};

// A sequential depth-first search that, at every node, first posts the
// ordering's constraints for the sets found so far by every thread
// (Extension::constrainByFound). With the orderings on set inclusion that is
// branch and bound in which each thread prunes with the others' sets as soon
// as they are found, where Gecode::BAB posts them only when it meets a new
// solution of its own. A clone is kept every commitDistance levels; the nodes
// between are recomputed from it.
template <class Model>
class SharedOrderingSearch {
 public:
  // With record false the solutions are not added to the found lists (a
  // search that only asks whether some solution exists).
  SharedOrderingSearch(Model* space, unsigned int commitDistance, Gecode::Search::Stop* stop,
                       const Gecode::Search::Options& options, bool record = true)
      : current(space), distance(std::max(1u, commitDistance)), stop(stop), options(options), record(record) {}

  SharedOrderingSearch(const SharedOrderingSearch&) = delete;
  SharedOrderingSearch& operator=(const SharedOrderingSearch&) = delete;

  // The next solution, owned by the caller, or null when the subproblem is
  // exhausted or the search was stopped.
  Model* next() {
    while (true) {
      if (stop != nullptr && stop->stop(stats, options)) {
        halted = true;
        return nullptr;
      }
      if (!current && !backtrack()) return nullptr;
      current->constrainByFound();
      if (floorGeneration > currentGeneration) {
        current->postStrictSupersetOf(floor);
        currentGeneration = floorGeneration;
      }
      stats.node++;
      Gecode::StatusStatistics status;
      const Gecode::SpaceStatus result = current->status(status);
      stats.propagate += status.propagate;
      if (result == Gecode::SS_FAILED) {
        stats.fail++;
        current.reset();
      } else if (result == Gecode::SS_SOLVED) {
        if (record) current->addToFound();
        return current.release();
      } else {
        if (request != nullptr && request->wanted()) giveAway();
        Entry e;
        e.choice.reset(current->choice());
        e.alternatives = e.choice->alternatives();
        if (path.empty() || forceClone || path.size() - lastClone >= distance) {
          forceClone = false;
          e.clone.reset(static_cast<Model*>(current->clone()));
          e.generation = currentGeneration;
          lastClone = path.size();
        }
        path.push_back(std::move(e));
        current->commit(*path.back().choice, 0);
        stats.depth = std::max<unsigned long int>(stats.depth, path.size());
      }
    }
  }

  // From now on only solutions whose ordering key strictly includes key:
  // branch and bound towards a maximal key, in the same tree.
  void raiseFloor(const ArgumentSet& key) {
    floor = key;
    floorGeneration++;
  }

  Gecode::Search::Statistics statistics() const { return stats; }
  bool stopped() const { return halted; }

  // From now on the shallowest open alternative is handed to request when
  // it wants work; the owner keeps the subtrees left of it.
  void shareWith(WorkRequest* r) { request = r; }

 private:
  struct Entry {
    std::unique_ptr<Model> clone;  // the node before its choice, every few levels
    std::unique_ptr<const Gecode::Choice> choice;
    unsigned int generation = 0;  // of the floor the clone has posted
    unsigned int alternative = 0;
    unsigned int alternatives = 0;
  };

  // Makes current the next open alternative of the deepest choice; false when
  // none is left.
  bool backtrack() {
    while (!path.empty() && path.back().alternative + 1 >= path.back().alternatives) path.pop_back();
    if (path.empty()) return false;
    const std::size_t last = path.size() - 1;
    path[last].alternative++;
    std::size_t from = last;
    while (!path[from].clone) from--;
    lastClone = from;
    currentGeneration = path[from].generation;
    if (from == last && path[last].alternative + 1 == path[last].alternatives) {
      // The last alternative of a node with a clone takes the clone itself;
      // the nodes below then keep one of their own.
      current = std::move(path[last].clone);
      forceClone = true;
    } else {
      current.reset(static_cast<Model*>(path[from].clone->clone()));
    }
    for (std::size_t k = from; k <= last; k++) current->commit(*path[k].choice, path[k].alternative);
    return true;
  }

  // A branching on one decision variable: its index and the value of the
  // first alternative (the second is the other value).
  static bool decision(const Gecode::Choice& c, int& variable, int& value) {
    const auto* pv = dynamic_cast<const Gecode::PosValChoice<int>*>(&c);
    if (pv == nullptr || c.alternatives() != 2) return false;
    variable = pv->pos().pos;
    value = pv->val();
    return true;
  }

  // Hands the shallowest untried second alternative of the path over, and
  // drops it here. Every subtree still to be searched here lies left of it.
  void giveAway() {
    std::vector<Decision> decisions;
    for (Entry& e : path) {
      int variable = 0, value = 0;
      if (!decision(*e.choice, variable, value)) return;
      if (e.alternative == 0 && e.alternatives == 2) {
        decisions.push_back({variable, 1 - value, 1});
        e.alternatives = 1;
        request->take(decisions);
        return;
      }
      decisions.push_back({variable, e.alternative == 0 ? value : 1 - value, static_cast<int>(e.alternative)});
    }
  }

  std::unique_ptr<Model> current;
  std::vector<Entry> path;
  std::size_t lastClone = 0;
  bool forceClone = false;
  const std::size_t distance;
  Gecode::Search::Stop* stop;
  const Gecode::Search::Options& options;
  const bool record;
  WorkRequest* request = nullptr;
  ArgumentSet floor;
  unsigned int floorGeneration = 0;
  unsigned int currentGeneration = 0;  // of the floor current has posted
  Gecode::Search::Statistics stats;
  bool halted = false;
};

}  // namespace AF
