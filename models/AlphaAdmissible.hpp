#pragma once

#include "models/Extension.hpp"

namespace AF {

// Sets within alpha whose members are defended within gamma.
class AlphaAdmissible : public Extension {
 public:
  AlphaAdmissible(DLFile* af, Settings* s) : Extension(af, s) {
    name = "admissible";
    code = EXT_ALPHA_ADMISSIBLE;
  }
  AlphaAdmissible(AlphaAdmissible& s) : Extension(s) {}
  Gecode::Space* copy() override { return new AlphaAdmissible(*this); }
  void postSemantics() override { postAlphaAdmissible(); }
};

}  // namespace AF
