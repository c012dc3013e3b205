#pragma once

#include "models/Preferred.hpp"

namespace AF {

// The outer search of ideal: the preferred extensions, whose intersection the
// ideal routine takes.
class Ideal : public Preferred {
 public:
  Ideal(DLFile* af, Settings* s) : Preferred(af, s) {
    name = "ideal";
    code = EXT_IDEAL;
  }
  Ideal(Ideal& s) : Preferred(s) {}
  Gecode::Space* copy() override { return new Ideal(*this); }
};

}  // namespace AF
