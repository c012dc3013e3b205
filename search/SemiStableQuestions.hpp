// Whether an argument is in some semi-stable extension, or in every one,
// asked of complete sets over a clause-learning search, without listing the
// extensions.
#pragma once

#include "framework/DLFile.hpp"
#include "search/ClauseSolver.hpp"

namespace AF {

// Whether the argument at index is in some semi-stable extension of af;
// adds the searches' counts to counts.
bool semiStableCredulous(const DLFile& af, int index, ClauseSolver::Counts& counts);
// Whether the argument at index is in every semi-stable extension of af;
// adds the searches' counts to counts.
bool semiStableSceptical(const DLFile& af, int index, ClauseSolver::Counts& counts);

}  // namespace AF
