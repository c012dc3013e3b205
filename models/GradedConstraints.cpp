// The graded conditions of conflict-free, admissible, complete and stable
// sets, on the costs that the cost model ties to the membership variables.
#include "models/Extension.hpp"

namespace AF {

using namespace Gecode;

void Extension::postAlphaConflictFree() {
  // Exact: the tolerance serves only the comparisons of derived costs.
  rel(*this, conflictCost, fuzzy() ? FRT_GQ : FRT_LQ, alphaVar);
}

void Extension::postAlphaAdmissible() {
  postAlphaConflictFree();
  for (int i = 0; i < numArgs; i++) rel(*this, !args[i] || gammaDefended[i]);
}

void Extension::postAlphaComplete() {
  postAlphaAdmissible();
  for (int i = 0; i < numArgs; i++) {
    const BoolExpr addable = !BoolExpr(atLeastAsGood(costWithArg[i], alphaVar));
    rel(*this, ((!gammaDefended[i]) || args[i]) || addable);
  }
}

void Extension::postAlphaStable() {
  postAlphaAdmissible();
  for (int i = 0; i < numArgs; i++) rel(*this, args[i] || alphaAttacked[i]);
}

}  // namespace AF
