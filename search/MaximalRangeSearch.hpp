// Sets of a framework whose range no other set's range strictly includes
// (semi-stable extensions among the complete sets, stage extensions among
// the conflict-free ones), found one with a condition at a time by growing
// ranges over one clause-learning search.
#pragma once

#include <optional>
#include <vector>

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"
#include "search/LabellingClauses.hpp"
#include "search/LocalImprovement.hpp"

namespace AF {

// A candidate (a set of the kind where the condition holds) grows, range by
// range, to a range that no set with the condition strictly extends; then one
// search asks whether any set of the kind does. Where none does, the
// candidate's range is maximal and the candidate answers. Where one does, no
// set whose range lies inside the candidate's has a maximal range, and a
// clause rules those out for good: every set with a maximal range keeps
// satisfying every such clause, so the later questions stay sound. The larger
// set grows on, without the condition, to a maximal range; where no set with
// the condition has that range, a clause that holds for this question alone
// rules out every set whose range lies inside it. A maximal range among the
// sets left is then maximal among all: the question costs at most one
// candidate per maximal range, as listing the extensions and looking would.
//
// The loop ends: every candidate's range is ruled out before the next.
//
// Where some set of the kind is stable, the maximal ranges are those of the
// stable sets, and one search with every argument in the range answers.
class MaximalRangeSearch {
 public:
  // kind is LabellingClauses::COMPLETE (semi-stable) or CONFLICT_FREE
  // (stage).
  MaximalRangeSearch(const DLFile& af, LabellingClauses::Kind kind);

  // A set with a maximal range where condition holds, if any.
  std::optional<Flags> find(Literal condition);
  // Every set with a maximal range met so far, in the order met, including
  // those that find() answered with.
  const std::vector<Flags>& met() const { return maximal; }

  LabellingClauses& labelling() { return sets; }
  const ClauseSolver::Counts& counts() { return sets.solver().counts(); }

 private:
  // The last model, grown from: its members and its range.
  struct Growth {
    Flags members;
    Flags range;
    // Assumed, holds every argument of range in the range: each literal
    // made for a larger range implies the last one and the arguments new
    // to the range. One assumption in place of one an argument: with
    // hundreds of assumptions each conflict of a search decided them all
    // again, a growth over 2,000 arguments took 90 searches of 25 ms.
    Literal held = -1;
    Flags heldRange;
    std::vector<Literal> holds;
    // Switches on the clause asking for one more argument in the range;
    // negative while there is none.
    Literal more = -1;
  };

  std::optional<Flags> findWithoutStable(Literal condition);
  // The loop of findWithoutStable, under its guard.
  std::optional<Flags> climb(Literal condition);
  bool hasStable();
  // Takes the last model as the growth's set.
  void take(Growth& g);
  // The literal that holds g's range, made anew where it grew.
  Literal hold(Growth& g);
  // Grows g while a set with its range, one more argument and condition
  // (none where negative) exists. False where the whole framework is ranged.
  bool grow(Growth& g, Literal condition);
  // Whether a set has g's range, one more argument in its range and
  // condition (none where negative).
  bool beyond(Growth& g, Literal condition);
  // Drops g's clause for one more argument for good.
  void retire(Growth& g);
  // Drops every clause of g for good, at the end of its growth.
  void release(Growth& g);
  std::vector<Literal> outside(const Flags& range, std::vector<Literal> clause) const;
  void record(const Flags& members) { maximal.push_back(members); }

  LabellingClauses sets;
  const int arguments;
  std::vector<Flags> maximal;
  std::optional<bool> stable;
  // Holds while one question runs: the clauses it switches on rule out
  // maximal ranges, which only that question may pass over.
  Literal guard = -1;
};

}  // namespace AF
