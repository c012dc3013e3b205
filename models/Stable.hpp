#pragma once

#include "models/Extension.hpp"

namespace AF {

// Keeps the code of its settings: the driver builds it under code 2.
class Stable : public Extension {
 public:
  Stable(DLFile* af, Settings* s) : Extension(af, s) { name = "stable"; }
  Stable(Stable& s) : Extension(s) {}
  Gecode::Space* copy() override { return new Stable(*this); }
  void postSemantics() override { postStable(); }
};

}  // namespace AF
