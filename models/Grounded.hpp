#pragma once

#include <vector>

#include "framework/GroundedLabelling.hpp"
#include "models/ExtMinSetIncl.hpp"

namespace AF {

// Complete sets of strictly decreasing size: the last one is the least
// complete set.
class Grounded : public ExtMinSetIncl {
 public:
  Grounded(DLFile* af, Settings* s) : ExtMinSetIncl(af, s) {
    name = "grounded";
    code = EXT_GROUNDED;
  }
  Grounded(Grounded& s) : ExtMinSetIncl(s) {}
  Gecode::Space* copy() override { return new Grounded(*this); }

  void postSemantics() override {
    postComplete();
    Gecode::rel(*this, size == Gecode::sum(Gecode::BoolVarArgs(args)));
  }
  // Fixes the members of the grounded labelling in and what they attack out,
  // which holds in every complete set; with undecidedOut the undecided
  // arguments go out as well, leaving the search only to confirm the set.
  void fixLabelling(const std::vector<Label>& labels, bool undecidedOut) {
    for (int i = 0; i < numArgs; i++) {
      if (labels[i] == Label::IN)
        constrainArgument(i, 1);
      else if (labels[i] == Label::OUT || undecidedOut)
        constrainArgument(i, 0);
    }
  }
  void constrain(const Gecode::Space& best) override { smallerSizeConstrain(static_cast<const Grounded&>(best)); }

  void smallerSizeConstrain(const Grounded& best) {
    const int n = best.size.val();
    if (bound > n) {
      Gecode::rel(*this, size, Gecode::IRT_LE, n);
      bound = n;
    }
  }
};

}  // namespace AF
