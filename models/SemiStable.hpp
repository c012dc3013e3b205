#pragma once

#include "models/Extension.hpp"

namespace AF {

// Complete sets searched by branch and bound on their range: no range is a
// strict subset of one returned before it.
class SemiStable : public Extension {
 public:
  SemiStable(DLFile* af, Settings* s) : Extension(af, s) {
    name = "semistable";
    code = EXT_SEMISTABLE;
    rangeSize = Gecode::IntVar(*this, 0, numArgs);
    fullRange = false;
  }
  SemiStable(SemiStable& s) : Extension(s), fullRange(s.fullRange) { rangeSize.update(*this, s.rangeSize); }
  Gecode::Space* copy() override { return new SemiStable(*this); }

  void postSemantics() override {
    postComplete();
    postRangeModel(rangeSize);
  }
  void constrain(const Gecode::Space& best) override {
    const SemiStable& b = static_cast<const SemiStable&>(best);
    rangeConstrain(b, b.rangeSize.val(), rangeSize, fullRange);
  }

 protected:
  Gecode::IntVar rangeSize;
  bool fullRange;
};

}  // namespace AF
