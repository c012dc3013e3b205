/*
 * Plugs the alpha bound into the common search model; copy() must return this same class, since
 * Gecode searches on clones and calls their overrides.
 */
#pragma once

#include "models/Extension.hpp"

namespace AF {

// Sets whose cost stays within alpha.
class AlphaConflictFree : public Extension {
 public:
  AlphaConflictFree(DLFile* af, Settings* s) : Extension(af, s) {
    name = "conflictfree";
    code = EXT_ALPHA_CONFLICTFREE;
  }
  AlphaConflictFree(AlphaConflictFree& s) : Extension(s) {}
  Gecode::Space* copy() override { return new AlphaConflictFree(*this); }
  void postSemantics() override { postAlphaConflictFree(); }
};

}  // namespace AF
