// Whether an argument is in the ideal or the eager extension of a framework
// (one extension each, so a credulous and a sceptical question have the
// same answer), by clause-learning searches over the part of the framework
// that reaches the argument.
#pragma once

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"

namespace AF {

// Whether the argument at index is in the ideal extension of af: in the
// largest admissible set inside every preferred extension. Adds the
// searches' counts to counts.
bool idealContains(const DLFile& af, int index, ClauseSolver::Counts& counts);
// Whether the argument at index is in the eager extension of af: in the
// largest admissible set inside every semi-stable extension. Adds the
// searches' counts to counts.
bool eagerContains(const DLFile& af, int index, ClauseSolver::Counts& counts);

}  // namespace AF
