/*
 * Posts one of two models over rangeSize: full range only, or conflict-free sets.
 */
#pragma once

#include "models/RangeOrdered.hpp"

namespace AF {

// Conflict-free sets ordered on their range.
class Stage : public RangeOrdered<Stage> {
 public:
  Stage(DLFile* af, Settings* s) : RangeOrdered(af, s, "stage", EXT_STAGE) {}
  Stage(Stage& s) : RangeOrdered(s) {}

  void postSemantics() override {
    if (onlyFullRange) {
      postFullRange(rangeSize);
      return;
    }
    // No defence is required: in a three-cycle of attacks, one argument alone qualifies.
    postConflictFree();
    postRangeModel(rangeSize);
  }
};

}  // namespace AF
