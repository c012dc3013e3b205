/*
 * Posts the constraints that involve rangeSize, which the inherited constrain reads from each
 * solution.
 */
#pragma once

#include "models/RangeOrdered.hpp"

namespace AF {

// Complete sets ordered on their range.
class SemiStable : public RangeOrdered<SemiStable> {
 public:
  SemiStable(DLFile* af, Settings* s) : RangeOrdered(af, s, "semistable", EXT_SEMISTABLE) {}
  SemiStable(SemiStable& s) : RangeOrdered(s) {}

  void postSemantics() override {
    // postFullRangeOnly sets this flag before postModel calls here; post leaves it unchanged.
    if (onlyFullRange) {
      postFullRange(rangeSize);
      return;
    }
    postComplete();
    postRangeModel(rangeSize);
  }
};

}  // namespace AF
