#pragma once

#include "models/Extension.hpp"

namespace AF {

// Graded admissible sets searched by branch and bound: no solution is a subset
// of one returned before it.
class AlphaPreferred : public Extension {
 public:
  AlphaPreferred(DLFile* af, Settings* s) : Extension(af, s) {
    name = "preferred";
    code = EXT_ALPHA_PREFERRED;
  }
  AlphaPreferred(AlphaPreferred& s) : Extension(s) {}
  Gecode::Space* copy() override { return new AlphaPreferred(*this); }
  void postSemantics() override { postAlphaAdmissible(); }
  void constrain(const Gecode::Space& best) override { notSubsetConstrain(static_cast<const Extension&>(best)); }
};

}  // namespace AF
