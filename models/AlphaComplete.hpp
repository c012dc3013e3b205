#pragma once

#include "models/Extension.hpp"

namespace AF {

// Graded admissible sets that hold every argument they defend within gamma and
// could take within alpha.
class AlphaComplete : public Extension {
 public:
  AlphaComplete(DLFile* af, Settings* s) : Extension(af, s) {
    name = "complete";
    code = EXT_ALPHA_COMPLETE;
  }
  AlphaComplete(AlphaComplete& s) : Extension(s) {}
  Gecode::Space* copy() override { return new AlphaComplete(*this); }
  void postSemantics() override { postAlphaComplete(); }
};

}  // namespace AF
