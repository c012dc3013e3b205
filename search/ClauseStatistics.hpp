// The counts of the clause searches in the form the driver prints.
#pragma once

#include <gecode/search.hh>

#include "search/ClauseSolver.hpp"

namespace AF {

inline Gecode::Search::Statistics statisticsOf(const ClauseSolver::Counts& c) {
  Gecode::Search::Statistics s;
  s.fail = c.conflicts;
  // Each conflict learns a clause.
  s.nogood = c.conflicts;
  // Each search starts over from its assumptions, as a restart does.
  s.restart = c.searches;
  return s;
}

}  // namespace AF
