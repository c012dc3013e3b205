// Credulous and sceptical questions about one argument under the
// conflict-free, admissible, complete, preferred and stable semantics,
// answered by clause-learning searches over the labelling clauses, where the
// constraint search learns nothing from one failure for the next.
#pragma once

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"

namespace AF {

// Whether clauseAccepted answers the task (TASK_CREDULOUS, TASK_SCEPTICAL)
// under the semantics of code.
bool clauseAnswers(int code, int task);

// Whether the argument at index is in some extension (credulous) or in every
// one (sceptical) of af under the semantics of code, for a code and task that
// clauseAnswers takes; adds the searches' counts to counts. Throws
// std::invalid_argument for any other code or task.
bool clauseAccepted(const DLFile& af, int code, int task, int index, ClauseSolver::Counts& counts);

}  // namespace AF
