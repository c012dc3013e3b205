/*
 * Searches admissible sets that also hold every argument they defend, so unattacked arguments are
 * forced in from the start.
 */
#pragma once

#include "models/Extension.hpp"

namespace AF {

class Complete : public Extension {
 public:
  Complete(DLFile* af, Settings* s) : Extension(af, s) {
    name = "complete";
    code = EXT_COMPLETE;
  }
  Complete(Complete& s) : Extension(s) {}
  Gecode::Space* copy() override { return new Complete(*this); }
  void postSemantics() override { postComplete(); }
};

}  // namespace AF
