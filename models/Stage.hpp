#pragma once

#include "models/Extension.hpp"

namespace AF {

// Conflict-free sets searched by branch and bound on their range.
class Stage : public Extension {
 public:
  Stage(DLFile* af, Settings* s) : Extension(af, s) {
    name = "stage";
    code = EXT_STAGE;
    rangeSize = Gecode::IntVar(*this, 0, numArgs);
    fullRange = false;
  }
  Stage(Stage& s) : Extension(s), fullRange(s.fullRange) { rangeSize.update(*this, s.rangeSize); }
  Gecode::Space* copy() override { return new Stage(*this); }

  void postSemantics() override {
    postConflictFree();
    postRangeModel(rangeSize);
  }
  void constrain(const Gecode::Space& best) override {
    const Stage& b = static_cast<const Stage&>(best);
    rangeConstrain(b, b.rangeSize.val(), rangeSize, fullRange);
  }

 private:
  Gecode::IntVar rangeSize;
  bool fullRange;
};

}  // namespace AF
