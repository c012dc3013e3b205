/*
 * Searches sets in which no member attacks another; self-attackers are forced out, but members
 * need no defence against outside attackers.
 */
#pragma once

#include "models/Extension.hpp"

namespace AF {

class ConflictFree : public Extension {
 public:
  ConflictFree(DLFile* af, Settings* s) : Extension(af, s) {
    name = "conflictfree";
    code = EXT_CONFLICTFREE;
  }
  ConflictFree(ConflictFree& s) : Extension(s) {}
  Gecode::Space* copy() override { return new ConflictFree(*this); }
  void postSemantics() override { postConflictFree(); }
};

}  // namespace AF
