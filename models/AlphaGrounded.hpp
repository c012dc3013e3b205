#pragma once

#include "models/Extension.hpp"

namespace AF {

// The outer search of graded grounded: every graded complete set, whose
// intersection the ideal-like routine takes.
class AlphaGrounded : public Extension {
 public:
  AlphaGrounded(DLFile* af, Settings* s) : Extension(af, s) {
    name = "grounded";
    code = EXT_ALPHA_GROUNDED;
  }
  AlphaGrounded(AlphaGrounded& s) : Extension(s) {}
  Gecode::Space* copy() override { return new AlphaGrounded(*this); }
  void postSemantics() override { postAlphaComplete(); }
};

}  // namespace AF
