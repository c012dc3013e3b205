#pragma once

#include "models/Extension.hpp"

namespace AF {

// Complete sets searched by branch and bound: no solution is a subset of one
// returned before it. The maximal complete sets are the maximal admissible
// ones, and defence that forces its arguments in prunes far more than
// admissibility alone.
class Preferred : public Extension {
 public:
  Preferred(DLFile* af, Settings* s) : Extension(af, s) {
    name = "preferred";
    code = EXT_PREFERRED;
  }
  Preferred(Preferred& s) : Extension(s) {}
  Gecode::Space* copy() override { return new Preferred(*this); }
  void postSemantics() override { postComplete(); }
  void constrain(const Gecode::Space& best) override { notSubsetConstrain(static_cast<const Extension&>(best)); }
};

}  // namespace AF
