/*
 * Searches conflict-free sets that attack every attacker of their members; an argument whose
 * attacker is itself unattacked is ruled out at once.
 */
#pragma once

#include "models/Extension.hpp"

namespace AF {

class Admissible : public Extension {
 public:
  Admissible(DLFile* af, Settings* s) : Extension(af, s) {
    name = "admissible";
    code = EXT_ADMISSIBLE;
  }
  Admissible(Admissible& s) : Extension(s) {}
  Gecode::Space* copy() override { return new Admissible(*this); }
  void postSemantics() override { postAdmissible(); }
};

}  // namespace AF
