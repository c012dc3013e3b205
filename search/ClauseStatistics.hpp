// The counts of the clause searches in the form the driver prints.
#pragma once

#include <gecode/search.hh>

#include "search/ClauseSolver.hpp"

namespace AF {

inline Gecode::Search::Statistics statisticsOf(const ClauseSolver::Counts& c) {
  Gecode::Search::Statistics s;
  s.node = c.decisions;
  s.fail = c.conflicts;
  // Each conflict learns a clause.
  s.nogood = c.conflicts;
  s.propagate = c.propagations;
  s.restart = c.restarts;
  s.depth = c.depth;
  return s;
}

}  // namespace AF
