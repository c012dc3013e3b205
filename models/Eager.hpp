#pragma once

#include "models/SemiStable.hpp"

namespace AF {

// The outer search of eager: the semi-stable extensions, whose intersection
// the ideal-like routine takes.
class Eager : public SemiStable {
 public:
  Eager(DLFile* af, Settings* s) : SemiStable(af, s) {
    name = "eager";
    code = EXT_EAGER;
  }
  Eager(Eager& s) : SemiStable(s) {}
  Gecode::Space* copy() override { return new Eager(*this); }
};

}  // namespace AF
