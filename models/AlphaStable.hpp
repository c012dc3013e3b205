#pragma once

#include "models/Extension.hpp"

namespace AF {

// Graded admissible sets that attack every argument outside them, searched by
// branch and bound on membership as preferred is.
class AlphaStable : public Extension {
 public:
  AlphaStable(DLFile* af, Settings* s) : Extension(af, s) {
    name = "stable";
    code = EXT_ALPHA_STABLE;
  }
  AlphaStable(AlphaStable& s) : Extension(s) {}
  Gecode::Space* copy() override { return new AlphaStable(*this); }
  void postSemantics() override { postAlphaStable(); }
  void constrain(const Gecode::Space& best) override { notSubsetConstrain(static_cast<const Extension&>(best)); }
};

}  // namespace AF
