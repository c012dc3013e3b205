#pragma once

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
