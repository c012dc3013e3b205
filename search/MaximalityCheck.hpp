// Whether a solution of an ordering on set inclusion is an extension: no
// solution of the same model has an ordering key (members, or range) that
// strictly includes its key.
#pragma once

#include <gecode/search.hh>

#include <memory>
#include <mutex>
#include <set>

#include "models/Extension.hpp"
#include "search/SharedOrderingSearch.hpp"

namespace AF {

// Ranges proved maximal, shared by the checks of one search: another set
// with the same range needs no new proof.
class MaximalKeys {
 public:
  bool holds(const ArgumentSet& key) const {
    std::lock_guard<std::mutex> lock(guard);
    return keys.count(key) > 0;
  }
  void add(const ArgumentSet& key) {
    std::lock_guard<std::mutex> lock(guard);
    keys.insert(key);
  }

 private:
  mutable std::mutex guard;
  std::set<ArgumentSet> keys;
};

// Searches, from a copy of the posted model, for a solution whose key
// strictly includes the candidate's. The found lists prune these searches
// too: a maximal key is never strictly inside a found one, and a found set
// that includes the candidate is looked for before and after. A larger range
// is added to the found list and grown, by branch and bound in the same
// tree, until it is maximal, since the search it came from meets it or
// prunes with it; a larger member set is not (a
// found member set is excluded from the searches, and this one has yet to be
// reported by its own).
template <class Model>
class MaximalityCheck {
 public:
  enum Verdict { MAXIMAL, BEATEN, STOPPED };

  // base is the posted, propagated model without branching decisions; no
  // other thread may clone it meanwhile.
  MaximalityCheck(Model& base, MaximalKeys& known, Gecode::Search::Stop* stop, const Gecode::Search::Options& options)
      : base(static_cast<Model*>(base.clone())), known(known), stop(stop), options(options) {}

  Verdict check(const Model& candidate) {
    const ArgumentSet key = candidate.orderingSet();
    const std::size_t all = static_cast<std::size_t>(candidate.orderingKey().size());
    if (key.size() == all) return MAXIMAL;
    if (candidate.foundBeaten(&key)) return BEATEN;
    const bool range = candidate.usesRange();
    if (range && known.holds(key)) return MAXIMAL;
    ArgumentSet top = key;
    bool beaten = false;
    SharedOrderingSearch<Model> engine(static_cast<Model*>(base->clone()), options.c_d, stop, options, range);
    engine.raiseFloor(top);
    while (top.size() < all) {
      std::unique_ptr<Model> larger(engine.next());
      if (engine.stopped()) {
        stats += engine.statistics();
        return STOPPED;
      }
      if (!larger) break;
      beaten = true;
      if (!range) break;
      top = larger->orderingSet();
      engine.raiseFloor(top);
    }
    stats += engine.statistics();
    if (range) known.add(top);
    if (beaten || candidate.foundBeaten(&key)) return BEATEN;
    return MAXIMAL;
  }

  Gecode::Search::Statistics statistics() const { return stats; }
  void clearStatistics() { stats = Gecode::Search::Statistics(); }

 private:
  std::unique_ptr<Model> base;
  MaximalKeys& known;
  Gecode::Search::Stop* stop;
  const Gecode::Search::Options& options;
  Gecode::Search::Statistics stats;
};

// The search of a range-ordered code on one thread: a depth-first search
// that prunes with the found ranges, each solution checked for a maximal
// range.
template <class Model>
class RangeMaximalSearch {
 public:
  RangeMaximalSearch(Model* model, const Gecode::Search::Options& options) : options(options) {
    if (model->status() == Gecode::SS_FAILED) return;
    engine.reset(new SharedOrderingSearch<Model>(static_cast<Model*>(model->clone()), options.c_d, options.stop, options));
    checker.reset(new MaximalityCheck<Model>(*model, known, options.stop, options));
  }

  Model* next() {
    if (!engine) return nullptr;
    while (Model* s = engine->next()) {
      const typename MaximalityCheck<Model>::Verdict verdict = checker->check(*s);
      if (verdict == MaximalityCheck<Model>::MAXIMAL) return s;
      delete s;
      if (verdict == MaximalityCheck<Model>::STOPPED) {
        halted = true;
        break;
      }
    }
    return nullptr;
  }

  // Whether the search ended on its stop object rather than exhausted.
  bool stopped() const { return halted || (engine && engine->stopped()); }

  Gecode::Search::Statistics statistics() const {
    Gecode::Search::Statistics total;
    if (engine) {
      total = engine->statistics();
      total += checker->statistics();
    }
    return total;
  }

 private:
  const Gecode::Search::Options& options;
  MaximalKeys known;
  std::unique_ptr<SharedOrderingSearch<Model>> engine;
  std::unique_ptr<MaximalityCheck<Model>> checker;
  bool halted = false;
};

}  // namespace AF
