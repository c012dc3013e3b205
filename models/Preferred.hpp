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
  Preferred(Preferred& s) : Extension(s), stableOnly(s.stableOnly) {}
  Gecode::Space* copy() override { return new Preferred(*this); }
  void postSemantics() override {
    if (stableOnly)
      postStable();
    else
      postComplete();
  }
  void constrain(const Gecode::Space& best) override { notSubsetConstrain(static_cast<const Extension&>(best)); }

  // For a coherent framework, whose preferred extensions are its stable
  // ones: the model then posts the stable conditions, with the same
  // branching, and a depth-first search lists each extension once with
  // nothing to compare it with.
  void searchStableOnly() { stableOnly = true; }
  bool ordersByInclusion() const { return !stableOnly && Extension::ordersByInclusion(); }

 private:
  bool stableOnly = false;
};

}  // namespace AF
