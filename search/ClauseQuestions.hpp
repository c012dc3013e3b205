// Credulous and sceptical questions about one argument under the
// conflict-free, admissible, complete, preferred and stable semantics,
// answered by clause-learning searches over the labelling clauses, where the
// constraint search learns nothing from one failure for the next.
#pragma once

#include <optional>

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"

namespace AF {

// Whether the argument at index is in some extension (credulous) or in every
// one (sceptical) of af under the semantics of code (one of those above) for
// the task (credulous or sceptical); adds the searches' counts to counts.
// Throws std::invalid_argument for any other code or task.
bool clauseAccepted(const DLFile& af, int code, int task, int index, ClauseSolver::Counts& counts);

// Where af has a stable extension, whether some stable extension holds the
// argument at index (with) or lacks it; nothing where af has none. Adds the
// searches' counts to counts.
std::optional<bool> someStableIfAny(const DLFile& af, int index, bool with, ClauseSolver::Counts& counts);

// In how many preferred extensions of af the argument at index is: in
// none, in some but not all, or in all. Where it is in none, no admissible
// set holds it; adds the searches' counts to counts.
enum class Membership { NONE, SOME, ALL };
Membership preferredMembership(const DLFile& af, int index, ClauseSolver::Counts& counts);

}  // namespace AF
