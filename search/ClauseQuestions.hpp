// Credulous and sceptical questions about one argument under the
// conflict-free, admissible, complete, preferred and stable semantics,
// answered by clause-learning searches over the labelling clauses, where the
// constraint search learns nothing from one failure for the next.
#pragma once

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"

namespace AF {

// Whether the argument at index is in some extension (credulous) or in every
// one (sceptical) of af under the semantics of code (one of those above) for
// the task (credulous or sceptical); adds the searches' counts to counts.
// Throws std::invalid_argument for any other code or task.
bool clauseAccepted(const DLFile& af, int code, int task, int index, ClauseSolver::Counts& counts);

}  // namespace AF
